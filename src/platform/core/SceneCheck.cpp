/*
 * Reads a scene's JSON and gathers the problems in it as lines of text, without building any
 * object. CheckSceneText parses the text and has a Checker walk the entries of "objects"; the walk
 * tests names against the registry and the project settings while it fills a tree of
 * CheckedObject, a map of ids and a list of references. References are resolved only after the
 * whole walk, since an object may name one that comes later. Then the registered rules look over
 * the finished tree, and each line gets the scene's name in front.
 */
#include "SceneCheck.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <utility>

#include "ProjectSettings.h"
#include "Registry.h"
#include "Scene.h"

namespace engine {

using nlohmann::json;

namespace {

// The list is created on first use, so a rule can be added even while static objects of other
// files are still being set up.
std::vector<SceneRule>& Rules() {
    static std::vector<SceneRule> rules;
    return rules;
}

std::string Quoted(const std::string& s) { return "\"" + s + "\""; }

// A template's own objects, as they will be built under an instance.
void CollectTemplate(const ObjectDesc& d, CheckedObject& out) {
    // The inner template is read first and its lists replace those of `out`, so they come ahead of
    // what the instance adds. A template root with component A and child X, given an added B and a
    // child Y, yields components A, B and children X, Y. For an instance `d.components` is not
    // read.
    if (d.templ) {
        CheckedObject inner;
        CollectTemplate(d.templ->root, inner);
        out.components = std::move(inner.components);
        out.children = std::move(inner.children);
        for (const ComponentDesc& c : d.added) out.components.push_back(c.type->name);
    } else {
        for (const ComponentDesc& c : d.components) out.components.push_back(c.type->name);
    }
    for (const ObjectDesc& ch : d.children) {
        CheckedObject& c = out.children.emplace_back();
        c.name = ch.name;
        c.path = out.path + "/" + ch.name;
        if (ch.templ) c.templ = ch.templ->name;
        CollectTemplate(ch, c);
    }
}

// Paths made by CollectTemplate hang from a path that is still empty, so a child reads "/Beacon".
// Once the top object's path is known, this rewrites the ones below it from the top down, here to
// "Finish/Beacon".
void FixPaths(CheckedObject& o) {
    for (CheckedObject& c : o.children) {
        c.path = o.path + "/" + c.name;
        FixPaths(c);
    }
}

// Reading a field for the checks: references are left to FindRefs; a missing
// template is noted and read past, so every one in a list is found.
class CheckContext : public FieldContext {
public:
    explicit CheckContext(TemplateSource& templates) : templates_(templates) {}
    std::vector<std::pair<std::string, std::string>> missing;  // name, why (each name once)

    void DeferRef(std::string, std::function<void(Object*)>) override {}
    std::shared_ptr<const ObjectTemplate> FindTemplate(std::string_view name, std::string& error) override {
        std::string why;
        if (auto t = templates_.LoadTemplate(std::string(name), why)) return t;
        bool seen = false;
        for (const auto& m : missing) seen = seen || m.first == name;
        if (!seen) missing.emplace_back(std::string(name), why);
        error.clear();
        // One empty template, kept for the whole run, answers for all missing names. It is not
        // null, and the error is cleared, so a field's setter sees a successful lookup and goes on
        // to the next entry.
        static const auto standIn = std::make_shared<const ObjectTemplate>();
        return standIn;
    }

private:
    TemplateSource& templates_;
};

// The state of one check. `templates` and `settings` are held by reference and must outlive it.
// `ids` and `refs` are complete only after the last root has been walked, which is why Walk never
// looks up a reference itself.
struct Checker {
    TemplateSource& templates;
    const ProjectSettings& settings;
    std::vector<std::string> problems;
    std::unordered_map<std::string, std::string> ids;  // id -> path
    struct PendingRef {
        std::string from, where, id;
    };
    std::vector<PendingRef> refs;

    void Problem(const std::string& path, const std::string& what) { problems.push_back(Quoted(path) + ": " + what); }

    // Every {"ref": "..."} in a field's value, arrays and nested objects too.
    void FindRefs(const json& v, const std::string& path, const std::string& where) {
        if (v.is_object()) {
            // Only an object whose single key is "ref" with a string value counts. {"ref": "Door",
            // "x": 1} is searched like any other object, and its plain strings record nothing.
            if (v.size() == 1 && v.contains("ref") && v["ref"].is_string()) {
                refs.push_back({path, where, v["ref"].get<std::string>()});
                return;
            }
            for (const json& e : v) FindRefs(e, path, where);
        } else if (v.is_array()) {
            for (const json& e : v) FindRefs(e, path, where);
        }
    }

    void Fields(const json& fields, const TypeInfo& type, const std::string& path, const std::string& where) {
        for (auto& [k, v] : fields.items()) {
            // These two keys belong to the component entry itself, so they are not looked up among
            // the type's fields.
            if (k == "type" || k == "enabled") continue;
            const FieldInfo* f = type.FindField(k);
            if (!f) {
                Problem(path, where + ": " + type.name + " has no field " + Quoted(k));
                continue;
            }
            std::string fw = where + "." + k;
            ReadField(*f, type, v, path, fw);
            FindRefs(v, path, fw);
        }
    }

    // Reads a field as the load would, into a scratch component, so templates
    // named anywhere inside it (records, lists of records) are seen: each
    // missing one is a line saying where it is named.
    void ReadField(const FieldInfo& f, const TypeInfo& type, const json& v, const std::string& path,
                   const std::string& fw) {
        // A type that cannot be created gets no trial read; its fields are still checked by name
        // and searched for references in Fields.
        if (!type.create) return;
        std::unique_ptr<Component> scratch = type.create();
        if (!scratch) return;
        CheckContext ctx(templates);
        std::string err;
        const bool read = f.set(*scratch, v, ctx, err);
        for (const auto& [name, why] : ctx.missing) {
            std::vector<std::string> at;
            // The context knows only the missing name, so the value is searched again for the
            // places that hold it. If no string in it equals the name, one empty suffix still
            // gives a line for the field as a whole.
            NamedAt(v, name, "", at);
            if (at.empty()) at.push_back("");
            for (const std::string& a : at)
                Problem(path, fw + a + ": the template " + Quoted(name) + " does not load: " + why);
        }
        // When a template was missing, a failed read adds no line of its own, because the failure
        // may only follow from the gap already reported.
        if (!read && ctx.missing.empty()) Problem(path, fw + ": " + err);
    }

    // Where in a field's value the string `name` stands: "", "[1].objectToPool"...
    static void NamedAt(const json& v, const std::string& name, const std::string& at, std::vector<std::string>& out) {
        // Each equal string is a hit, whatever its key means; the keys themselves are not
        // compared. Searching {"a": ["X", "Y"]} for "Y" gives ".a[1]".
        if (v.is_string()) {
            if (v.get<std::string>() == name) out.push_back(at);
        } else if (v.is_array()) {
            for (size_t i = 0; i < v.size(); ++i) NamedAt(v[i], name, at + "[" + std::to_string(i) + "]", out);
        } else if (v.is_object()) {
            for (auto& [k, e] : v.items()) NamedAt(e, name, at + "." + k, out);
        }
    }

    // As the build finds them: a template component of the type or one derived from it.
    static bool Overridable(const CheckedObject& o, size_t count, const TypeInfo& type) {
        // Only the first `count` components are looked at, the ones the template brought. Each is
        // followed up its chain of bases, so an override for a base type accepts a derived
        // component. A name the registry does not know gives null and ends its inner loop at once.
        for (size_t i = 0; i < count; ++i)
            for (const TypeInfo* t = Registry::Get().Find(o.components[i]); t; t = t->base)
                if (t == &type) return true;
        return false;
    }

    const TypeInfo* Type(const std::string& name, const std::string& path, const std::string& where) {
        const TypeInfo* t = Registry::Get().Find(name);
        if (!t) Problem(path, where + ": unknown component type " + Quoted(name));
        return t;
    }

    // Checks one object with its children and fills `out`. It returns false only if `j` is not a
    // JSON object, and the caller then leaves the entry out of the tree; other problems become
    // lines and the walk goes on. `where` serves just that first line, when no name is known yet.
    bool Walk(const json& j, const std::string& parent, const std::string& where, CheckedObject& out) {
        if (!j.is_object()) {
            problems.push_back(where + ": an object must be a JSON object");
            return false;
        }
        std::shared_ptr<const ObjectTemplate> templ;
        std::string err;
        if (j.contains("template")) {
            // A template given as something other than a string is looked up by its JSON text, so
            // 42 becomes "42". A failed load is reported further down, because the line needs the
            // object's path.
            out.templ = j["template"].is_string() ? j["template"].get<std::string>() : j["template"].dump();
            templ = templates.LoadTemplate(out.templ, err);
        }
        if (templ) CollectTemplate(templ->root, out);
        // Must be taken before the scene's own components are appended. With two from the template
        // and one from the scene, overrides may match the first two only.
        size_t ownComponents = out.components.size();  // what overrides may change
        // The name falls back in steps: the loaded template's root name, then "Object" if no
        // template was given, then the name of the template that failed to load. A "name" string
        // in the scene replaces any of these.
        out.name = templ ? templ->root.name : out.templ.empty() ? std::string("Object") : out.templ;
        if (j.contains("name") && j["name"].is_string()) out.name = j["name"].get<std::string>();
        out.path = parent.empty() ? out.name : parent + "/" + out.name;
        FixPaths(out);
        if (j.contains("template") && !templ)
            Problem(out.path, "the template " + Quoted(out.templ) + " does not load: " + err);
        const std::string& path = out.path;
        if (j.contains("id") && j["id"].is_string()) {
            std::string id = j["id"].get<std::string>();
            // The first object keeps the id in the map, and the line goes to the later one.
            if (!ids.emplace(id, path).second) Problem(path, "the id " + Quoted(id) + " is used twice");
        }
        if (j.contains("tag")) {
            std::string tag = j["tag"].is_string() ? j["tag"].get<std::string>() : j["tag"].dump();
            if (!settings.HasTag(tag)) Problem(path, "unknown tag " + Quoted(tag));
        }
        if (j.contains("layer")) {
            const json& l = j["layer"];
            // A string is looked up as a layer name. Otherwise only an integer from 0 to 31 will
            // do: 32 and 3.0 both fail, and an integer in range must also have a name in the
            // settings.
            if (l.is_string()) {
                if (settings.NameToLayer(l.get<std::string>()) < 0)
                    Problem(path, "unknown layer " + Quoted(l.get<std::string>()));
            } else if (!l.is_number_integer() || l.get<int>() < 0 || l.get<int>() > 31) {
                Problem(path, "the layer " + l.dump() + " is not a layer name or a number 0..31");
            } else if (settings.LayerToName(l.get<int>()).empty()) {
                Problem(path, "layer " + l.dump() + " has no name in the project settings");
            }
        }
        if (j.contains("components") && j["components"].is_array()) {
            const json& cs = j["components"];
            for (size_t i = 0; i < cs.size(); ++i) {
                std::string cw = "components[" + std::to_string(i) + "]";
                const json& c = cs[i];
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                    Problem(path, cw + ": a component needs a \"type\"");
                    continue;
                }
                std::string tn = c["type"].get<std::string>();
                // Recorded even if the type turns out to be unknown, so rules see the component
                // the scene asks for.
                out.components.push_back(tn);
                if (const TypeInfo* t = Type(tn, path, cw)) Fields(c, *t, path, cw + " (" + tn + ")");
            }
        }
        if (j.contains("overrides") && j["overrides"].is_object()) {
            for (auto& [tn, fields] : j["overrides"].items()) {
                std::string cw = "overrides." + tn;
                const TypeInfo* t = Type(tn, path, cw);
                if (!t) continue;
                // Needs a loaded template to compare with; one that failed to load already has its
                // own line.
                if (templ && !Overridable(out, ownComponents, *t)) Problem(path, cw + ": the template has no " + Quoted(tn) + " to override");
                if (fields.is_object()) Fields(fields, *t, path, cw);
            }
        }
        if (j.contains("children") && j["children"].is_array()) {
            const json& ch = j["children"];
            for (size_t i = 0; i < ch.size(); ++i) {
                CheckedObject c;
                if (Walk(ch[i], path, path + "/children[" + std::to_string(i) + "]", c))
                    out.children.push_back(std::move(c));
            }
        }
        return true;
    }
};

// Goes down one level per part and takes the first child of that name, without turning back: if
// two children are called "A", "A/B" looks for B in the first alone. An empty path or a trailing
// slash makes an empty part, which matches only a child with an empty name.
const CheckedObject* FindChild(const CheckedObject& o, const std::string& rest) {
    const CheckedObject* cur = &o;
    size_t start = 0;
    while (start <= rest.size()) {
        size_t slash = rest.find('/', start);
        std::string part = rest.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const CheckedObject* next = nullptr;
        for (const CheckedObject& c : cur->children)
            if (c.name == part) {
                next = &c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return cur;
}

// Depth first, an object before its children, so the topmost holder on a branch wins.
const CheckedObject* FindComponentIn(const CheckedObject& o, const std::string& type) {
    if (o.Has(type)) return &o;
    for (const CheckedObject& c : o.children)
        if (const CheckedObject* f = FindComponentIn(c, type)) return f;
    return nullptr;
}

}  // namespace

// Compares exact names; unlike Overridable, it does not accept a derived type for its base.
bool CheckedObject::Has(const std::string& type) const {
    for (const std::string& c : components)
        if (c == type) return true;
    return false;
}

void AddSceneRule(SceneRule rule) { Rules().push_back(std::move(rule)); }

const CheckedObject* FindCheckedPath(const std::vector<CheckedObject>& roots, const std::string& path) {
    // As the build does: the first part names a root, the rest its children.
    size_t slash = path.find('/');
    std::string first = path.substr(0, slash);
    // Roots that share a name are tried in turn, so a later one can still supply the rest of the
    // path. The pointer returned points into `roots` and is good only while that tree stays
    // unchanged.
    for (const CheckedObject& r : roots)
        if (r.name == first) {
            if (slash == std::string::npos) return &r;
            if (const CheckedObject* c = FindChild(r, path.substr(slash + 1))) return c;
        }
    return nullptr;
}

const CheckedObject* FindWithComponent(const std::vector<CheckedObject>& roots, const std::string& type) {
    for (const CheckedObject& r : roots)
        if (const CheckedObject* f = FindComponentIn(r, type)) return f;
    return nullptr;
}

std::vector<std::string> CheckSceneText(const std::string& text, const std::string& file,
                                        TemplateSource& templates, const ProjectSettings& settings) {
    std::string scene = file;
    // "scenes/Level1.json" becomes "Level1". The size test keeps a file called just ".json" from
    // ending up with an empty name.
    if (size_t s = scene.find_last_of('/'); s != std::string::npos) scene = scene.substr(s + 1);
    if (scene.size() > 5 && scene.ends_with(".json")) scene.resize(scene.size() - 5);
    json j;
    try {
        j = json::parse(text);
    } catch (const std::exception& e) {
        return {scene + ": " + file + ": " + e.what()};
    }
    // The values follow the order of Checker's fields, so moving a field there means changing this
    // line too.
    Checker c{templates, settings, {}, {}, {}};
    std::vector<CheckedObject> roots;
    if (!j.is_object() || !j.contains("objects") || !j["objects"].is_array()) {
        c.problems.push_back("top level: a scene needs an \"objects\" array");
    } else {
        const json& objs = j["objects"];
        for (size_t i = 0; i < objs.size(); ++i) {
            CheckedObject o;
            if (c.Walk(objs[i], "", "objects[" + std::to_string(i) + "]", o)) roots.push_back(std::move(o));
        }
        // A reference may be an id or a path of names from a root; either is enough.
        for (const auto& r : c.refs)
            if (!c.ids.count(r.id) && !FindCheckedPath(roots, r.id))
                c.Problem(r.from, r.where + ": the reference " + Quoted(r.id) + " names no object");
        // Rules run even if the walk found problems, so a rule must cope with a tree that lacks
        // objects or template parts.
        for (const SceneRule& rule : Rules()) rule(roots, c.problems);
    }
    // The scene's own name takes the place of the file's. The prefix is added last so that lines
    // from rules get it as well.
    if (j.is_object() && j.contains("name") && j["name"].is_string()) scene = j["name"].get<std::string>();
    for (std::string& p : c.problems) p = scene + ": " + p;
    return c.problems;
}

}  // namespace engine
