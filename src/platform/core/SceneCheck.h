#pragma once
// Checks a scene file without building it: every template, tag, layer,
// component type, field and object reference resolves, and the rules a game
// adds hold (what its levels must contain). Unlike loading, which stops at the
// first error, it lists every problem, one line each:
//   SCENE: "OBJECT/PATH": what is wrong
#include <functional>
#include <string>
#include <vector>

#include "TemplateSource.h"

namespace engine {

class ProjectSettings;

// The scene's objects as the checks see them: names, templates and the
// component types each will hold (its template's included).
struct CheckedObject {
    std::string path;   // names from the root, "Finish/Beacon"
    std::string name;
    std::string templ;  // for template instances
    std::vector<std::string> components;
    std::vector<CheckedObject> children;
    bool Has(const std::string& type) const;
};

// A rule appends problem lines ("\"PATH\": what", without the scene's name).
using SceneRule = std::function<void(const std::vector<CheckedObject>& roots, std::vector<std::string>& problems)>;
void AddSceneRule(SceneRule rule);

// Finds an object by path among `roots`, as references find it (null if none).
const CheckedObject* FindCheckedPath(const std::vector<CheckedObject>& roots, const std::string& path);
// The first object anywhere that holds a component of `type` (null if none).
const CheckedObject* FindWithComponent(const std::vector<CheckedObject>& roots, const std::string& type);

std::vector<std::string> CheckSceneText(const std::string& text, const std::string& file,
                                        TemplateSource& templates, const ProjectSettings& settings);

}  // namespace engine
