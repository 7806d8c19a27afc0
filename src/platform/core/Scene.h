#pragma once
// Scene and object-template files (JSON), parsed into descriptions that the
// world builds objects from. Format (docs/data-formats.md):
//
//   {"name": "Init", "objects": [ OBJECT, ... ]}             scenes
//   OBJECT                                                   templates
//   OBJECT = {"name": "Spawn", "id": "spawn", "tag": "Respawn", "layer": "Floor",
//             "active": true, "keep": false,
//             "position": [x, y, z], "rotation": [ex, ey, ez] or ez, "scale": [x, y, z] or s,
//             "components": [{"type": "Spinner", "enabled": true, "speed": 3,
//                             "target": {"ref": "other-id"}}],
//             "children": [ OBJECT, ... ]}
//   or an instance: {"template": "Grunt", "id": ..., "name": ..., "position": ...,
//             "overrides": {"EnemyHealth": {"maxHealth": 5}},
//             "components": [...added to the instance's root...], "children": [...]}
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Math.h"
#include "TemplateSource.h"

namespace engine {

struct TypeInfo;
struct FieldInfo;
class Component;
class ObjectTemplate;

struct ComponentDesc {
    const TypeInfo* type = nullptr;
    bool enabled = true;
    nlohmann::json fields;  // object of field name -> value
    std::string where;      // "file: path" for messages
    // Templates only: the component with every field but its references read
    // once, copied for each instance; the references are read per instance,
    // as they point into it.
    std::shared_ptr<const Component> prototype;
    std::vector<std::pair<const FieldInfo*, nlohmann::json>> refFields;
};

struct ObjectDesc {
    std::string name = "Object";
    std::string id;
    std::optional<std::string> tag;
    std::optional<int> layer;
    std::optional<bool> active;
    bool keep = false;
    std::optional<Vec3> position;
    std::optional<Vec3> euler;
    std::optional<Vec3> scale;
    std::shared_ptr<const ObjectTemplate> templ;  // set for template instances
    std::vector<ComponentDesc> components;        // for instances: overrides
    std::vector<ComponentDesc> added;             // instances only: components added to its root
    std::vector<ObjectDesc> children;
    std::string where;
};

class ObjectTemplate {
public:
    std::string name;
    std::string file;
    ObjectDesc root;
};

struct SceneDesc {
    std::string name;
    std::string file;
    std::vector<ObjectDesc> roots;
};


// Parsing checks syntax, object keys, component types and field names; the
// values themselves are checked when built. Errors name the file and place.
class ProjectSettings;
bool ParseSceneText(const std::string& text, const std::string& file, TemplateSource& templates,
                    const ProjectSettings& settings, SceneDesc& out, std::string& error);
bool ParseTemplateText(const std::string& text, const std::string& file,
                       TemplateSource& templates, const ProjectSettings& settings,
                       ObjectTemplate& out, std::string& error);
// Files larger than this are refused as damaged.
inline constexpr size_t kMaxDataFileBytes = 64u << 20;
bool ReadTextFile(const std::string& path, std::string& out, std::string& error);

}  // namespace engine
