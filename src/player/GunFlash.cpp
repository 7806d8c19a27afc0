#include "player/GunFlash.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<GunFlash>("GunFlash")
                     .Field("lifetime", &GunFlash::lifetime)
                     .Op("TurnOff", &GunFlash::TurnOff);
}

void GunFlash::OnEnable() {
    CancelInvoke("TurnOff");
    Invoke("TurnOff", lifetime);
}

// A flash hidden early (its pool reset, the scene ending) must not carry an
// old timer into its next showing.
void GunFlash::OnDisable() { CancelInvoke("TurnOff"); }

void GunFlash::TurnOff() { gameObject().SetActive(false); }

}  // namespace vorlan
