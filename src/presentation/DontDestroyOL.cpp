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
    started_ = true;
    world().DontDestroyOnLoad(&gameObject());
    // One that is already on its way out (the title's removal) does not count.
    std::vector<DontDestroyOL*> all;
    world().FindObjectsOfType(all);
    for (DontDestroyOL* other : all)
        if (other != this && !other->killSelf) {
            world().Destroy(&gameObject());
            return;
        }
}

void DontDestroyOL::Update() {
    if (!killSelf) return;
    if (auto* s = aS.get()) s->volume = engine::math::Lerp(s->volume, 0, 2 * engine::Time::deltaTime());
}

void DontDestroyOL::OnSceneLoaded(const std::string& sceneName) {
    // The load that made this object is where its music starts, not a scene
    // it was carried into: the title's own music must not remove itself.
    if (killSelf || !started_) return;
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
