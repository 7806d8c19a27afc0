/*
 * Registers the empty component under its name and adds no behaviour.
 */
#include "scenery/WaterCulling.h"

#include "platform/core/Registry.h"

namespace vorlan {

static const auto kWaterCullingType = engine::RegisterType<WaterCulling>("WaterCulling");

}  // namespace vorlan
