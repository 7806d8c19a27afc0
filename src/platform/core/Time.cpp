/*
 * Reads and changes the current world's clocks; without a world, reads give defaults and writes
 * are dropped.
 */
#include "Time.h"

#include <algorithm>
#include <cmath>

#include "World.h"

namespace engine::Time {

const TimeState& State() {
    static const TimeState none;
    World* w = World::Current();
    return w ? w->time() : none;
}

void SetTimeScale(float s) {
    if (World* w = World::Current()) w->time().timeScale = std::isfinite(s) ? std::max(0.0f, s) : 1.0f;
}
void SetTargetFrameRate(int fps) {
    if (World* w = World::Current()) w->time().targetFrameRate = std::clamp(fps, 1, 1000);
}
// The lower bound keeps the step above zero, because the frame loop divides by it.
void SetFixedDeltaTime(float s) {
    if (World* w = World::Current())
        w->time().fixedDeltaTime = std::isfinite(s) ? std::clamp(s, 0.001f, 1.0f) : 0.02f;
}

}  // namespace engine::Time
