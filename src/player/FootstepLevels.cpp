#include "player/FootstepLevels.h"

namespace vorlan {
namespace {

struct SceneSteps {
    std::string_view scene;
    FootstepType type;
};

constexpr SceneSteps kScenes[] = {
    {"Caran", FootstepType::snow},             // ice planet
    {"Playground", FootstepType::snow},        // built from the Caran pieces
    {"TrainingRoom", FootstepType::concrete},  // metal floor plates
    {"Voex", FootstepType::snow},              // the soft crunch reads as sand; the sand puffs do the rest
    {"LavaLevel", FootstepType::concrete},     // basalt
    {"Space Scene", FootstepType::concrete},   // the stronghold's decks
    {"FlyScene", FootstepType::none},          // in the ship, no feet
};

}  // namespace

FootstepType FootstepTypeForScene(std::string_view sceneName) {
    for (const SceneSteps& s : kScenes)
        if (s.scene == sceneName) return s.type;
    return FootstepType::snow;
}

}  // namespace vorlan
