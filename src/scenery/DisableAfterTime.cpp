/*
 * Start schedules Disable by its registered name, and Disable deactivates the whole object rather
 * than just this component.
 */
#include "scenery/DisableAfterTime.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"

namespace vorlan {

static const auto kDisableAfterTimeType = engine::RegisterType<DisableAfterTime>("DisableAfterTime")
                                              .Field("timeToDisable", &DisableAfterTime::timeToDisable)
                                              .Op("Disable", &DisableAfterTime::Disable);

// Read once here: changing timeToDisable afterwards does not move the scheduled call.
void DisableAfterTime::Start() { Invoke("Disable", timeToDisable); }

void DisableAfterTime::Disable() { gameObject().SetActive(false); }

}  // namespace vorlan
