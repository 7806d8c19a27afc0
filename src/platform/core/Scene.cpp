/*
 * Turns scene and template JSON into descriptions, checking keys, tags, layers and component types
 * against the project settings and the type registry. Both text parsers build a ParseCtx and hand
 * each object to ParseObject, which recurses into children and asks the TemplateSource for
 * templates. The first problem stops the parse: it is written to the shared error string with the
 * file and the path inside it, and false travels back up. Output may then be partly filled, so
 * callers should use it only after true.
 */
#include "Scene.h"

#include <cmath>
#include <cstdio>
#include <set>

#include "ProjectSettings.h"
#include "Registry.h"

namespace engine {

using nlohmann::json;

bool ReadTextFile(const std::string& path, std::string& out, std::string& error) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = path + ": cannot open the file";
        return false;
    }
    // Cleared only once the file is open, so a failed open leaves the caller's text as it was.
    out.clear();
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) {
        out.append(buf, n);
        // Checked after each chunk, so an oversized file is given up at most one buffer past the
        // limit instead of being read whole.
        if (out.size() > kMaxDataFileBytes) {
            std::fclose(f);
            error = path + ": the file is larger than " + std::to_string(kMaxDataFileBytes >> 20) + " MiB";
            return false;
        }
    }
    // fread returns 0 both at the end of the file and on an error; ferror tells them apart and has
    // to be asked before fclose ends the stream.
    bool bad = std::ferror(f);
    std::fclose(f);
    if (bad) {
        error = path + ": read error";
        return false;
    }
    return true;
}

namespace {

// State shared by one parse. It holds references, so the file name, settings and error string must
// outlive it. Fail always returns false, which lets callers report and leave in one statement.
struct ParseCtx {
    const std::string& file;
    TemplateSource& templates;
    const ProjectSettings& settings;
    std::string& error;
    int depth = 0;
    bool Fail(const std::string& where, const std::string& what) {
        error = file + ": " + where + ": " + what;
        return false;
    }
};

// Reads a vector from a number or an array of two or three numbers. scalarIsZ picks both the
// meaning of a lone number and the default z: rotation 90 gives (0, 0, 90), while scale 2 gives
// (2, 2, 2) and scale [2, 3] gives (2, 3, 1). Returns false without touching out on a bad shape,
// leaving the message to the caller.
bool ReadVec(const json& j, Vec3& out, bool allowScalar, bool scalarIsZ) {
    if (allowScalar && j.is_number()) {
        double v = j.get<double>();
        if (!std::isfinite(v)) return false;
        float f = static_cast<float>(v);
        out = scalarIsZ ? Vec3{0, 0, f} : Vec3{f, f, f};
        return true;
    }
    if (!j.is_array() || (j.size() != 2 && j.size() != 3)) return false;
    float v[3] = {0, 0, scalarIsZ ? 0.0f : 1.0f};
    for (size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) return false;
        double d = j[i].get<double>();
        if (!std::isfinite(d)) return false;
        v[i] = static_cast<float>(d);
    }
    out = {v[0], v[1], v[2]};
    return true;
}

// Copies the fields as raw JSON after checking only that each name exists on the type or one of
// its bases; the values themselves are not checked against the field types here. With
// allowTypeKeys, "type" is skipped and "enabled" goes to the description instead of being looked
// up as a field.
bool ParseComponentFields(const json& fields, const TypeInfo& type, const std::string& where,
                          ParseCtx& ctx, ComponentDesc& out, bool allowTypeKeys) {
    out.type = &type;
    out.where = ctx.file + ": " + where;
    out.fields = json::object();
    for (auto& [k, v] : fields.items()) {
        if (allowTypeKeys && k == "type") continue;
        if (allowTypeKeys && k == "enabled") {
            if (!v.is_boolean()) return ctx.Fail(where, "\"enabled\" must be true or false");
            out.enabled = v.get<bool>();
            continue;
        }
        if (!type.FindField(k))
            return ctx.Fail(where, "component \"" + type.name + "\" has no field \"" + k + "\"");
        out.fields[k] = v;
    }
    return true;
}

// Fills one description and recurses for its children. Members are assigned only for keys that are
// present, so an omitted key leaves the description's initial value. The template is resolved
// first because the name, the target of "components" and the validity of "overrides" all depend on
// it.
bool ParseObject(const json& j, const std::string& where, ParseCtx& ctx, ObjectDesc& out) {
    static const std::set<std::string> keys = {"name",   "id",       "tag",   "layer",      "active",
                                               "keep",   "position", "rotation", "scale", "components",
                                               "children", "template", "overrides"};
    // The outermost object counts as depth 1, so 64 levels pass and the 65th fails, which bounds
    // the recursion on the call stack.
    if (++ctx.depth > 64) return ctx.Fail(where, "objects are nested too deeply");
    // Lowers the depth on every later return, so siblings start from the same depth and only
    // nesting adds up.
    struct DepthGuard {
        int& d;
        ~DepthGuard() { --d; }
    } guard{ctx.depth};
    if (!j.is_object()) return ctx.Fail(where, "an object must be a JSON object");
    // Rejecting unknown keys makes a misspelling such as "postion" an error instead of a silently
    // ignored setting.
    for (auto& [k, v] : j.items())
        if (!keys.count(k)) return ctx.Fail(where, "unknown key \"" + k + "\"");
    out.where = where;
    if (j.contains("template")) {
        if (!j["template"].is_string()) return ctx.Fail(where, "\"template\" must be a name");
        std::string terr;
        out.templ = ctx.templates.LoadTemplate(j["template"].get<std::string>(), terr);
        if (!out.templ) return ctx.Fail(where, terr);
        // The template root's name serves as the default; a "name" key below replaces it.
        out.name = out.templ->root.name;
    }
    if (j.contains("name")) {
        if (!j["name"].is_string()) return ctx.Fail(where, "\"name\" must be a string");
        out.name = j["name"].get<std::string>();
    }
    // Adds the name to the path for later messages and for the children, for example: objects[0]
    // "Player"/children[1].
    std::string here = where + " \"" + out.name + "\"";
    out.where = here;
    if (j.contains("id")) {
        if (!j["id"].is_string()) return ctx.Fail(here, "\"id\" must be a string");
        out.id = j["id"].get<std::string>();
    }
    if (j.contains("tag")) {
        if (!j["tag"].is_string()) return ctx.Fail(here, "\"tag\" must be a string");
        std::string tag = j["tag"].get<std::string>();
        if (!ctx.settings.HasTag(tag)) return ctx.Fail(here, "unknown tag \"" + tag + "\"");
        out.tag = tag;
    }
    if (j.contains("layer")) {
        const json& l = j["layer"];
        if (l.is_string()) {
            int n = ctx.settings.NameToLayer(l.get<std::string>());
            if (n < 0) return ctx.Fail(here, "unknown layer \"" + l.get<std::string>() + "\"");
            out.layer = n;
        } else if (l.is_number_integer() && l.get<int>() >= 0 && l.get<int>() <= 31) {
            out.layer = l.get<int>();
        } else {
            return ctx.Fail(here, "\"layer\" must be a layer name or a number 0..31");
        }
    }
    if (j.contains("active")) {
        if (!j["active"].is_boolean()) return ctx.Fail(here, "\"active\" must be true or false");
        out.active = j["active"].get<bool>();
    }
    if (j.contains("keep")) {
        if (!j["keep"].is_boolean()) return ctx.Fail(here, "\"keep\" must be true or false");
        out.keep = j["keep"].get<bool>();
    }
    Vec3 v;
    if (j.contains("position")) {
        if (!ReadVec(j["position"], v, false, true))
            return ctx.Fail(here, "\"position\" must be [x, y] or [x, y, z] of finite numbers");
        out.position = v;
    }
    if (j.contains("rotation")) {
        if (!ReadVec(j["rotation"], v, true, true))
            return ctx.Fail(here, "\"rotation\" must be degrees about z or [x, y, z] in degrees");
        out.euler = v;
    }
    if (j.contains("scale")) {
        if (!ReadVec(j["scale"], v, true, false))
            return ctx.Fail(here, "\"scale\" must be a number or [x, y(, z)]");
        out.scale = v;
    }
    if (j.contains("components")) {
        // On a template instance these are added to its root, next to the template's own.
        std::vector<ComponentDesc>& into = out.templ ? out.added : out.components;
        const json& cs = j["components"];
        if (!cs.is_array()) return ctx.Fail(here, "\"components\" must be an array");
        for (size_t i = 0; i < cs.size(); ++i) {
            std::string cw = here + ": components[" + std::to_string(i) + "]";
            const json& c = cs[i];
            if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                return ctx.Fail(cw, "a component needs a \"type\"");
            std::string tn = c["type"].get<std::string>();
            // Types must be registered before a scene is parsed, since an unregistered one is an
            // error here. A record may also lack a factory, as with abstract types or those
            // without a default constructor; these are refused below.
            TypeInfo* type = Registry::Get().Find(tn);
            if (!type) return ctx.Fail(cw, "unknown component type \"" + tn + "\"");
            if (!type->create) return ctx.Fail(cw, "component type \"" + tn + "\" cannot be created from data");
            ComponentDesc cd;
            if (!ParseComponentFields(c, *type, cw + " (" + tn + ")", ctx, cd, true)) return false;
            into.push_back(std::move(cd));
        }
    }
    // An override is keyed by component type name and changes fields of the template's components.
    // It is stored in out.components, which is otherwise empty on a template instance because the
    // instance's own components went to out.added.
    if (j.contains("overrides")) {
        if (!out.templ) return ctx.Fail(here, "\"overrides\" needs a \"template\"");
        const json& ov = j["overrides"];
        if (!ov.is_object()) return ctx.Fail(here, "\"overrides\" must map component types to fields");
        for (auto& [tn, fields] : ov.items()) {
            std::string cw = here + ": overrides." + tn;
            TypeInfo* type = Registry::Get().Find(tn);
            if (!type) return ctx.Fail(cw, "unknown component type \"" + tn + "\"");
            if (!fields.is_object()) return ctx.Fail(cw, "expected an object of fields");
            ComponentDesc cd;
            if (!ParseComponentFields(fields, *type, cw, ctx, cd, true)) return false;
            out.components.push_back(std::move(cd));
        }
    }
    if (j.contains("children")) {
        const json& ch = j["children"];
        if (!ch.is_array()) return ctx.Fail(here, "\"children\" must be an array");
        for (size_t i = 0; i < ch.size(); ++i) {
            ObjectDesc d;
            if (!ParseObject(ch[i], here + "/children[" + std::to_string(i) + "]", ctx, d)) return false;
            out.children.push_back(std::move(d));
        }
    }
    return true;
}

// json::parse throws on malformed text; the exception is turned into an error message here so that
// callers deal only with a bool.
bool ParseJson(const std::string& text, const std::string& file, json& out, std::string& error) {
    try {
        out = json::parse(text);
        return true;
    } catch (const std::exception& e) {
        error = file + ": " + e.what();
        return false;
    }
}

}  // namespace

bool ParseSceneText(const std::string& text, const std::string& file, TemplateSource& templates,
                    const ProjectSettings& settings, SceneDesc& out, std::string& error) {
    json j;
    if (!ParseJson(text, file, j, error)) return false;
    ParseCtx ctx{file, templates, settings, error};
    if (!j.is_object()) return ctx.Fail("top level", "a scene must be a JSON object");
    for (auto& [k, v] : j.items())
        if (k != "name" && k != "objects") return ctx.Fail("top level", "unknown key \"" + k + "\"");
    if (!j.contains("name") || !j["name"].is_string()) return ctx.Fail("top level", "a scene needs a \"name\"");
    out.name = j["name"].get<std::string>();
    out.file = file;
    // Drops roots from an earlier use of the same description, so parsing into it again does not
    // append.
    out.roots.clear();
    if (j.contains("objects")) {
        const json& objs = j["objects"];
        if (!objs.is_array()) return ctx.Fail("objects", "expected an array");
        out.roots.reserve(objs.size());
        for (size_t i = 0; i < objs.size(); ++i) {
            ObjectDesc d;
            if (!ParseObject(objs[i], "objects[" + std::to_string(i) + "]", ctx, d)) return false;
            out.roots.push_back(std::move(d));
        }
    }
    return true;
}

bool ParseTemplateText(const std::string& text, const std::string& file, TemplateSource& templates,
                       const ProjectSettings& settings, ObjectTemplate& out, std::string& error) {
    json j;
    if (!ParseJson(text, file, j, error)) return false;
    ParseCtx ctx{file, templates, settings, error};
    out.file = file;
    // The whole document is the root object, without the "name" and "objects" wrapper of a scene.
    // Nested templates are loaded through the same TemplateSource.
    return ParseObject(j, "root", ctx, out.root);
}

}  // namespace engine
