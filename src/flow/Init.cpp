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
    if (world().activeSceneName() == "Init" || world().activeSceneName().empty()) {
        int next = world().activeSceneBuildIndex() < 0 ? 1 : world().activeSceneBuildIndex() + 1;
        switching_ = true;
        if (!world().LoadScene(next)) Stop();
    }
}

// The switch happens at the end of the first frame; still here at the next
// means it failed (the loader has logged why).
void Init::Update() {
    if (switching_ && ++framesWaited_ > 1 && world().activeSceneName() == "Init") Stop();
}

void Init::Stop() {
    switching_ = false;
    engine::log::Error("cannot start: the first scene after \"Init\" did not load");
    world().RequestQuit(1);
}

void Init::OnSceneLoaded(const std::string& sceneName) {
    if (sceneName != "Init") switching_ = false;
    engine::log::Debug("scene loaded: ", sceneName);
}

}  // namespace vorlan
