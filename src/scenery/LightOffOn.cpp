/*
 * Start deactivates the object and schedules TurnOn to reactivate it.
 */
#include "scenery/LightOffOn.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"

namespace vorlan {

static const auto kLightOffOnType =
    engine::RegisterType<LightOffOn>("LightOffOn").Op("TurnOn", &LightOffOn::TurnOn);

void LightOffOn::Start() {
    gameObject().SetActive(false);
    // The object is already inactive here, so this relies on Invoke still firing for it.
    Invoke("TurnOn", kDelay);
}

void LightOffOn::TurnOn() { gameObject().SetActive(true); }

}  // namespace vorlan
