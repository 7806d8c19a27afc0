/*
 * Prepares the store at startup and moves on to the next scene.
 */
#include "flow/Init.h"

#include "flow/StoredProgress.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<Init>("Init");
}

void Init::Awake() {
    ApplyFirstLaunchDefaults();
    world().DontDestroyOnLoad(&gameObject());
    // Any other starting scene stays open. Build index 0 leads to scene 1, and so does a negative
    // index.
    if (world().activeSceneName() == "Init" || world().activeSceneName().empty())
        world().LoadScene(world().activeSceneBuildIndex() < 0 ? 1 : world().activeSceneBuildIndex() + 1);
}

void Init::OnSceneLoaded(const std::string& sceneName) { engine::log::Debug("scene loaded: ", sceneName); }

}  // namespace vorlan
