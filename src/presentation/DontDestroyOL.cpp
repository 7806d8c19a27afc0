#include "presentation/DontDestroyOL.h"

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace vorlan {

static const auto kDontDestroyOLType = engine::RegisterType<DontDestroyOL>("DontDestroyOL")
                                           .Field("killSelf", &DontDestroyOL::killSelf)
                                           .Field("aS", &DontDestroyOL::aS)
                                           .Op("Destroy", &DontDestroyOL::Destroy);

void DontDestroyOL::Awake() { aS = gameObject().GetComponent<engine::AudioSource>(); }

void DontDestroyOL::Start() {
    world().DontDestroyOnLoad(&gameObject());
    std::vector<DontDestroyOL*> all;
    world().FindObjectsOfType(all);
    if (all.size() > 1) world().Destroy(&gameObject());
}

void DontDestroyOL::Update() {
    if (!killSelf) return;
    if (auto* s = aS.get()) s->volume = engine::math::Lerp(s->volume, 0, 2 * engine::Time::deltaTime());
}

void DontDestroyOL::OnSceneLoaded(const std::string& sceneName) {
    if (killSelf) return;
    if (sceneName == "LoadingScreen") {
        killSelf = true;
        Invoke("Destroy", kLoadingScreenLinger);
    } else if (sceneName == "Title") {
        killSelf = true;
        Invoke("Destroy", 0);
    }
}

void DontDestroyOL::Destroy() { world().Destroy(&gameObject()); }

}  // namespace vorlan
