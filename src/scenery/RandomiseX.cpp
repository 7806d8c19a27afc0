/*
 * Start places the object at once and then leaves the repeats to a timer that calls Rand by name.
 */
#include "scenery/RandomiseX.h"

#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"

namespace vorlan {

static const auto kRandomiseXType =
    engine::RegisterType<RandomiseX>("RandomiseX").Field("vec", &RandomiseX::vec).Op("Rand", &RandomiseX::Rand);

void RandomiseX::Start() {
    Rand();
    // The first delay is a full period because the call above already covers the start.
    InvokeRepeating("Rand", kPeriod, kPeriod);
}

void RandomiseX::Rand() {
    float x = engine::Random::Range(vec.x, vec.y);
    transform().SetPosition({x, transform().position().y, 0});
}

}  // namespace vorlan
