/*
 * Start schedules TurnOn by name, and TurnOn activates the child at index 0 or logs a warning if
 * there is none.
 */
#include "scenery/CreateWater.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"

namespace vorlan {

static const auto kCreateWaterType =
    engine::RegisterType<CreateWater>("CreateWater").Op("TurnOn", &CreateWater::TurnOn);

// The name has to match the Op registered above.
void CreateWater::Start() { Invoke("TurnOn", kDelay); }

void CreateWater::TurnOn() {
    if (engine::Transform* first = transform().GetChild(0)) first->gameObject().SetActive(true);
    else engine::log::Warn("CreateWater on \"", gameObject().name(), "\": no child to show");
}

}  // namespace vorlan
