// What every level scene holds (docs/levels.md), checked on load with --dev
// and over the shipped scenes in test_assets. A scene is a level when it has
// a level start (a MainSetter).
#include <string>

#include "platform/core/SceneCheck.h"

namespace vorlan {

namespace {

struct Needed {
    const char* name;       // at the top of the scene
    const char* component;  // the one that makes it what it is; null: the name is enough
};

constexpr Needed kEveryLevel[] = {
    {"GlobalVariables", "GlobalVariables"},
    {"SoundFX", "SoundFX"},
    {"Music", "MusicManager"},
    {"EventSystem", "EventSystem"},
    {"Canvas", "Canvas"},
    {"ControlsCanvas", "Canvas"},
    {"BulletPool", "BulletPooler"},
    {"Spawn", nullptr},
    {"LevelStart", "MainSetter"},
    {"West Wall", "BoxCollider2D"},
    {"East Wall", "BoxCollider2D"},
};

// Made from templates whose objects go by other names: found by what they hold.
struct NeededPart {
    const char* templ;
    const char* component;
};
constexpr NeededPart kEveryLevelPart[] = {{"MainCamera", "CameraControl"}, {"Fader", "Fader"}};

const bool levelChecks = [] {
    engine::AddSceneRule([](const std::vector<engine::CheckedObject>& roots, std::vector<std::string>& problems) {
        if (!engine::FindWithComponent(roots, "MainSetter")) return;
        for (const Needed& n : kEveryLevel) {
            const engine::CheckedObject* o = engine::FindCheckedPath(roots, n.name);
            std::string name = std::string("\"") + n.name + "\"";
            if (!o) problems.push_back(name + ": missing (every level holds one at the top)");
            else if (n.component && !o->Has(n.component))
                problems.push_back(name + ": has no " + n.component);
        }
        for (const NeededPart& n : kEveryLevelPart)
            if (!engine::FindWithComponent(roots, n.component))
                problems.push_back(std::string("\"") + n.templ + "\": missing (no object holds a " + n.component + ")");
        // The training ends at its last tutorial marker.
        if (!engine::FindWithComponent(roots, "FinishLevel") && !engine::FindWithComponent(roots, "SceneLink") &&
            !engine::FindWithComponent(roots, "AdvanceTutorial"))
            problems.push_back("\"Finish\": missing (a level needs a FinishLevel, a SceneLink or tutorial markers to end it)");
    });
    return true;
}();

}  // namespace

}  // namespace vorlan
