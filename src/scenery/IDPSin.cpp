/*
 * Start saves the centre, and Update works out the place on the circle from game time alone.
 */
#include "scenery/IDPSin.h"

#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace vorlan {

static const auto kIDPSinType = engine::RegisterType<IDPSin>("IDPSin").Field("startPos", &IDPSin::startPos);

void IDPSin::Start() { startPos = transform().position(); }

void IDPSin::Update() {
    float t = engine::Time::time();
    // At t = 0 the offset is (0, 2), above the centre; z is forced to 0.
    transform().SetPosition({startPos.x + kRadius * std::sin(t), startPos.y + kRadius * std::cos(t), 0});
}

}  // namespace vorlan
