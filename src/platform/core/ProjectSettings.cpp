/*
 * Reads project settings from JSON and answers lookups on scenes, layers and tags. LoadFile
 * fetches the text and LoadText checks it section by section, filling a fresh object that replaces
 * the current one only if everything is valid. Absent sections keep their defaults. The parsed
 * document is kept as well, so Section can hand out parts that aren't interpreted here.
 */
#include "ProjectSettings.h"

#include <nlohmann/json.hpp>

#include "Log.h"
#include "Scene.h"

namespace engine {

ProjectSettings::ProjectSettings() {
    layerNames[0] = "Default";
    tags = {"Untagged", "MainCamera"};
}

bool ProjectSettings::LoadFile(const std::string& path, std::string& error) {
    std::string text;
    if (!ReadTextFile(path, text, error)) return false;
    return LoadText(text, path, error);
}

bool ProjectSettings::LoadText(const std::string& text, const std::string& file, std::string& error) {
    nlohmann::json j;
    try {
        j = nlohmann::json::parse(text);
    } catch (const std::exception& e) {
        error = file + ": " + e.what();
        return false;
    }
    if (!j.is_object()) {
        error = file + ": the settings must be a JSON object";
        return false;
    }
    // Sets the error and returns false, so a check can report and leave in one statement.
    auto fail = [&](const std::string& where, const std::string& what) {
        error = file + ": " + where + ": " + what;
        return false;
    };
    // Starts from the defaults, not from the current values: a failed load changes nothing, and a
    // good one drops whatever was loaded before.
    ProjectSettings out;
    if (j.contains("buildList")) {
        if (!j["buildList"].is_array()) return fail("buildList", "expected an array of scene names");
        for (auto& s : j["buildList"]) {
            if (!s.is_string()) return fail("buildList", "expected an array of scene names");
            out.buildList.push_back(s.get<std::string>());
        }
    }
    if (j.contains("tags")) {
        if (!j["tags"].is_array()) return fail("tags", "expected an array of names");
        for (auto& s : j["tags"]) {
            if (!s.is_string()) return fail("tags", "expected an array of names");
            // Names are added to the built-in tags, and repeats are dropped.
            if (!out.HasTag(s.get<std::string>())) out.tags.push_back(s.get<std::string>());
        }
    }
    if (j.contains("layers")) {
        if (!j["layers"].is_object()) return fail("layers", "expected {\"<number>\": \"<name>\"}");
        for (auto& [k, v] : j["layers"].items()) {
            int n = -1;
            try {
                size_t used = 0;
                n = std::stoi(k, &used);
                // stoi stops at the first character that isn't a digit: "12x" gives 12 with 2 of 3
                // characters used, and is refused. Text without a number, or one too large, throws
                // and ends up as -1 too.
                if (used != k.size()) n = -1;
            } catch (...) {
                n = -1;
            }
            if (n < 0 || n > 31 || !v.is_string())
                return fail("layers." + k, "layer numbers are 0..31 with a name");
            out.layerNames[static_cast<size_t>(n)] = v.get<std::string>();
        }
    }
    if (j.contains("time")) {
        const auto& t = j["time"];
        if (!t.is_object()) return fail("time", "expected an object");
        // A missing key counts as success and leaves v at its default. A wrong type or a value
        // outside lo..hi sets the error, and the chain of calls below stops there.
        auto num = [&](const char* key, double lo, double hi, double& v) {
            if (!t.contains(key)) return true;
            if (!t[key].is_number() || t[key].get<double>() < lo || t[key].get<double>() > hi) {
                error = file + ": time." + key + ": expected a number in " + std::to_string(lo) + ".." +
                        std::to_string(hi);
                return false;
            }
            v = t[key].get<double>();
            return true;
        };
        double fixed = out.fixedDeltaTime, maxd = out.maximumDeltaTime, fps = out.targetFrameRate;
        if (!num("fixedDeltaTime", 0.001, 1, fixed) || !num("maximumDeltaTime", 0.001, 10, maxd) ||
            !num("targetFrameRate", 1, 1000, fps))
            return false;
        out.fixedDeltaTime = static_cast<float>(fixed);
        out.maximumDeltaTime = static_cast<float>(maxd);
        // The fraction is cut off, so 59.9 becomes 59; the lower limit of 1 keeps the result above
        // zero.
        out.targetFrameRate = static_cast<int>(fps);
    }
    // Moving empties j, so this has to follow the last read from it.
    out.raw_ = std::make_shared<const nlohmann::json>(std::move(j));
    *this = std::move(out);
    return true;
}

int ProjectSettings::BuildIndexOf(std::string_view scene) const {
    for (size_t i = 0; i < buildList.size(); ++i)
        if (buildList[i] == scene) return static_cast<int>(i);
    return -1;
}

int ProjectSettings::NameToLayer(std::string_view name) const {
    // An empty name would otherwise match the first layer whose name is empty.
    if (name.empty()) return -1;
    for (size_t i = 0; i < layerNames.size(); ++i)
        if (layerNames[i] == name) return static_cast<int>(i);
    return -1;
}

const std::string& ProjectSettings::LayerToName(int layer) const {
    // Returned by reference, so the empty result must outlive the call.
    static const std::string none;
    if (layer < 0 || layer > 31) return none;
    return layerNames[static_cast<size_t>(layer)];
}

uint32_t ProjectSettings::GetMask(std::initializer_list<std::string_view> names) const {
    uint32_t m = 0;
    for (auto n : names) {
        int l = NameToLayer(n);
        // Each layer sets the bit of its number: layers 0 and 3 give 1 | 8 = 9. Unknown names are
        // skipped and add nothing.
        if (l >= 0) m |= 1u << l;
    }
    return m;
}

bool ProjectSettings::HasTag(std::string_view tag) const {
    for (auto& t : tags)
        if (t == tag) return true;
    return false;
}

// Gives a JSON null when nothing is loaded or the section is absent, so callers needn't test a
// pointer. Other results point into the kept document, which a later successful load replaces;
// don't hold the reference across one.
const nlohmann::json& ProjectSettings::Section(std::string_view name) const {
    static const nlohmann::json null;
    if (!raw_ || !raw_->is_object()) return null;
    auto it = raw_->find(std::string(name));
    return it == raw_->end() ? null : *it;
}

}  // namespace engine
