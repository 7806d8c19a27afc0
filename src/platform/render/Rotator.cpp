/*
 * Rebuilds the z angle on each update from the angle stored in `Start`, the accumulated spin and a
 * swing computed from world time.
 */
#include "Rotator.h"

#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace engine {

namespace {
const auto reg = RegisterType<Rotator>("Rotator")
                     .Field("degreesPerSecond", &Rotator::degreesPerSecond)
                     .Field("swingDegrees", &Rotator::swingDegrees)
                     .Field("swingPeriod", &Rotator::swingPeriod)
                     .Field("phase", &Rotator::phase);
}

void Rotator::Start() { startAngle_ = transform().localEulerAngles().z; }

void Rotator::Update() {
    spun_ += degreesPerSecond * world().time().deltaTime;
    float t = static_cast<float>(world().time().time);
    // With swingDegrees 10, swingPeriod 2 and phase 0, t = 0.5 gives sin(pi/2), so +10 degrees. A
    // period of 0 or less turns the swing off and avoids the division.
    float swing = swingPeriod > 0 ? swingDegrees * std::sin(2 * kPi * (t / swingPeriod + phase)) : 0;
    Vec3 e = transform().localEulerAngles();
    transform().SetLocalEulerAngles({e.x, e.y, startAngle_ + spun_ + swing});
}

}  // namespace engine
