#include "player/GunFlash.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/render/Light2D.h"

#include <algorithm>

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<GunFlash>("GunFlash")
                     .Field("lifetime", &GunFlash::lifetime)
                     .Field("lightFade", &GunFlash::lightFade)
                     .Op("TurnOff", &GunFlash::TurnOff);
}

void GunFlash::Awake() {
    light_ = GetComponent<engine::Light2D>();
    if (auto* l = light_.get()) lit_ = l->intensity;
}

void GunFlash::OnEnable() {
    CancelInvoke("TurnOff");
    Invoke("TurnOff", lifetime);
    shown_ = 0;
    if (auto* l = light_.get()) l->intensity = lit_;
}

void GunFlash::Update() {
    if (lightFade <= 0) return;
    engine::Light2D* l = light_.get();
    if (!l) return;
    shown_ += engine::Time::deltaTime();
    l->intensity = lit_ * std::max(0.0f, 1 - shown_ / lightFade);
}

// A flash hidden early (its pool reset, the scene ending) must not carry an
// old timer into its next showing.
void GunFlash::OnDisable() { CancelInvoke("TurnOff"); }

void GunFlash::TurnOff() { gameObject().SetActive(false); }

}  // namespace vorlan
