/*
 * Registers TurnOffUI by name, with no fields or operations.
 */
#include "scenery/TurnOffUI.h"

#include "platform/core/Registry.h"

namespace vorlan {

static const auto kTurnOffUIType = engine::RegisterType<TurnOffUI>("TurnOffUI");

}  // namespace vorlan
