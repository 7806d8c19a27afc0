/*
 * Turns JSON art text into a VectorArt and keeps the results in one process-wide cache keyed by
 * name. Load looks in the cache first, then reads the file and hands its text to Parse, which
 * walks the top-level keys, has ShapeBuilder fill one mesh per part and finally creates the shared
 * materials. Register puts ready-made art in the same cache. Malformed JSON is logged rather than
 * thrown, so callers get an art object even if it has no parts. The generation counter tells
 * holders of part pointers when to look again.
 */
#include "VectorArt.h"

#include <cfloat>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "Material.h"
#include "ShapeBuilder.h"
#include "platform/core/Log.h"

namespace engine {

namespace {
using Json = nlohmann::json;

// std::less<> lets find take a string_view without building a string. The stored pointers are
// never null: Register turns null away and Load stores an object even on failure, so SetAssetRoot
// reads file through them unchecked.
struct ArtCache {
    std::string root = ".";
    std::map<std::string, std::shared_ptr<const VectorArt>, std::less<>> arts;
};
ArtCache& Cache() {
    static ArtCache c;
    return c;
}

void ComputeBounds(ArtPart& p) {
    Vec2 lo{FLT_MAX, FLT_MAX}, hi{-FLT_MAX, -FLT_MAX};
    for (Vec2 v : p.mesh.positions) {
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y)};
    }
    // Without this an empty mesh would keep the inverted FLT_MAX limits.
    if (p.mesh.positions.empty()) lo = hi = {};
    p.boundsMin = lo;
    p.boundsMax = hi;
}

void ParseMaterials(const Json& j, VectorArt& art, const std::string& file) {
    if (!j.is_object()) {
        log::Warn(file, ": \"materials\" must be an object of name -> properties; ignored");
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        ArtMaterial m;
        m.name = it.key();
        if (!it->is_object()) {
            log::Warn(file, ": materials.", m.name, " must be an object; skipped");
            continue;
        }
        for (auto p = it->begin(); p != it->end(); ++p) {
            Color c;
            Vec2 v;
            // A two-element array is kept out of colors even if ReadArtColor accepts it, so [0.5,
            // 0] goes on to ReadArtVec2.
            if (ReadArtColor(*p, c) && !(p->is_array() && p->size() == 2)) m.colors.emplace_back(p.key(), c);
            else if (ReadArtVec2(*p, v)) m.offsets.emplace_back(p.key(), v);
            else log::Warn(file, ": materials.", m.name, ".", p.key(), " is neither a colour nor an offset; ignored");
        }
        art.materials.push_back(std::move(m));
    }
}

void ParsePart(const std::string& name, const Json& j, VectorArt& art, const std::string& file) {
    std::string where = file + ": parts." + name;
    if (!j.is_object() || !j.contains("shapes") || !j["shapes"].is_array()) {
        log::Warn(where, ": a part needs a \"shapes\" list; part skipped");
        return;
    }
    for (auto it = j.begin(); it != j.end(); ++it)
        if (it.key() != "shapes") log::Warn(where, ": unknown property \"", it.key(), "\" ignored");
    ArtPart part;
    part.name = name;
    // Added before any shape is built, so channel index 0 already means "_Color" to the first
    // ShapeBuilder.
    part.channels.push_back("_Color");
    const Json& shapes = j["shapes"];
    for (size_t i = 0; i < shapes.size(); ++i)
        ShapeBuilder(part, where + ".shapes[" + std::to_string(i) + "]").Build(shapes[i]);
    // A part left without vertices is not stored, so FindPart returns null for its name.
    if (part.mesh.positions.empty()) {
        log::Warn(where, ": nothing left to draw; part skipped");
        return;
    }
    ComputeBounds(part);
    art.parts.push_back(std::move(part));
}

// Shared materials of this art, made the first time any art names them.
void RegisterMaterials(const VectorArt& art) {
    for (const ArtMaterial& m : art.materials) {
        // The first art to name a material sets its values; a later art, or the same one parsed
        // again, does not overwrite them.
        if (Material::FindShared(m.name)) continue;
        auto mat = Material::Shared(m.name);
        for (auto& [k, c] : m.colors) mat->SetColor(k, c);
        for (auto& [k, v] : m.offsets) mat->SetTextureOffset(k, v);
    }
    // Asks for the default material too, since "materials" need not describe it.
    Material::Shared(art.defaultMaterial);
}
}  // namespace

// The result points into parts, so it holds only while the art lives and parts is unchanged; keep
// the shared_ptr beside it.
const ArtPart* VectorArt::FindPart(std::string_view partName) const {
    for (const ArtPart& p : parts)
        if (p.name == partName) return &p;
    return nullptr;
}

std::shared_ptr<VectorArt> VectorArt::Parse(const std::string& text, const std::string& file,
                                             const std::string& name) {
    auto art = std::make_shared<VectorArt>();
    art->name = name;
    art->file = file;
    // Stands unless a string "material" key replaces it; a value of another type is reported as an
    // unknown property.
    art->defaultMaterial = name;
    // With exceptions off, bad JSON comes back as a discarded value, which the next line tests.
    Json j = Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        log::Warn(file, ": not a JSON object; the art is empty");
        return art;
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k == "parts") {
            if (!it->is_object()) log::Warn(file, ": \"parts\" must be an object of name -> part");
            else
                for (auto p = it->begin(); p != it->end(); ++p) ParsePart(p.key(), *p, *art, file);
        } else if (k == "materials") {
            ParseMaterials(*it, *art, file);
        } else if (k == "material" && it->is_string()) {
            art->defaultMaterial = it->get<std::string>();
        } else {
            log::Warn(file, ": unknown property \"", k, "\" ignored");
        }
    }
    if (!j.contains("parts")) log::Warn(file, ": no \"parts\"; the art is empty");
    RegisterMaterials(*art);
    return art;
}

namespace {
// Register and ClearCache move this each time, SetAssetRoot only when it dropped something. Load
// leaves it alone, because it adds a name without replacing cached art.
uint64_t generation = 0;
}
void VectorArt::SetAssetRoot(const std::string& root) {
    auto& c = Cache();
    if (c.root == root) return;
    // What was read from (or found missing in) the last folder is not this
    // folder's art; art made in code is kept.
    const std::string old = c.root + "/art/";
    bool dropped = false;
    for (auto it = c.arts.begin(); it != c.arts.end();) {
        // Load builds its paths from the same prefix: with root ".", a cached "./art/hero.json"
        // starts with "./art/" and is dropped. Anyone still holding that art keeps it alive
        // through the shared_ptr.
        if (it->second->file.starts_with(old)) {
            it = c.arts.erase(it);
            dropped = true;
        } else {
            ++it;
        }
    }
    c.root = root;
    if (dropped) ++generation;
}
uint64_t VectorArt::Generation() { return generation; }
// Also true after a failed Load, which caches an empty art under the name.
bool VectorArt::IsLoaded(std::string_view name) { return Cache().arts.find(name) != Cache().arts.end(); }
void VectorArt::ClearCache() {
    Cache().arts.clear();
    ++generation;
}
void VectorArt::Register(std::shared_ptr<const VectorArt> art) {
    if (!art) return;
    // std::move is only a cast, so art->name can still be read for the key; the assignment itself
    // empties the pointer.
    Cache().arts[art->name] = std::move(art);
    ++generation;
}

std::shared_ptr<const VectorArt> VectorArt::Load(std::string_view name) {
    auto& c = Cache();
    auto it = c.arts.find(name);
    if (it != c.arts.end()) return it->second;
    std::string file = c.root + "/art/" + std::string(name) + ".json";
    std::shared_ptr<VectorArt> art;
    std::ifstream in(file, std::ios::binary);
    if (name.empty() || name.find("..") != std::string_view::npos || !in) {
        log::Warn("render: art \"", name, "\" not found (", file, "); drawn as nothing");
        art = std::make_shared<VectorArt>();
        art->name = std::string(name);
        art->file = file;
    } else {
        std::stringstream ss;
        ss << in.rdbuf();
        art = Parse(ss.str(), file, std::string(name));
    }
    // Failures are cached as well, so a missing file is looked for and logged once, until its
    // entry is dropped.
    c.arts.emplace(std::string(name), art);
    return art;
}

}  // namespace engine
