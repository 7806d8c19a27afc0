#include "flow/SceneFlow.h"

#include <string>

#include "common/GVars.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<ResetScene>("ResetScene");

// Pause is per scene: whatever way a scene was left (a pause-menu button
// pressed with Escape in one frame, a load while paused), the next one starts
// with time running, or its loaders and fades, which wait on game time, never come.
const bool timeRunsInEveryScene = [] {
    engine::World::AddSceneStartHook([](engine::World& w) {
        GVars::paused = false;
        w.time().timeScale = 1;
    });
    return true;
}();

// The position in this table is the "LevelLoad" number, so reordering it changes what stored
// numbers load.
constexpr std::string_view kLevelLoadScenes[kLevelLoadCount] = {
    scenes::Caran, scenes::Voex, scenes::LavaLevel, scenes::FlyScene, scenes::TrainingRoom};
}  // namespace

std::optional<std::string_view> LevelLoadScene(int levelLoad) {
    if (levelLoad < 0 || levelLoad >= kLevelLoadCount) return std::nullopt;
    return kLevelLoadScenes[levelLoad];
}

bool LoadNextInBuildList(engine::World& world) {
    int here = world.activeSceneBuildIndex();
    // Without this stop an index of -1 would become 0 below and load the first scene.
    if (here < 0) {
        engine::log::Warn("scene \"", world.activeSceneName(), "\" is not in the build list; no next scene");
        return false;
    }
    return world.LoadScene(here + 1);
}

void ResetScene::Update() {
    if (engine::Input::GetKeyDown(engine::Key::R)) world().LoadScene(std::string(world().activeSceneName()));
}

}  // namespace vorlan
