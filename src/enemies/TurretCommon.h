#pragma once
// Small pieces the turrets share: the angle toward the mech, the tumble
// spin, the wreck's shake and the cue that plays a rig's firing clip.
#include <cmath>
#include <numbers>

#include "common/GVars.h"
#include "platform/anim/Animator.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"

namespace vorlan::turret {

// Degrees from `from` toward `to` (0 = +x, counter-clockwise).
inline float AngleToward(engine::Vec3 from, engine::Vec3 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi_v<float>;
}

// Three whole numbers, each from -20 to 19.
inline engine::Vec3 DrawSpin() {
    return {static_cast<float>(engine::Random::Range(-20, 20)), static_cast<float>(engine::Random::Range(-20, 20)),
            static_cast<float>(engine::Random::Range(-20, 20))};
}

// A wreck hitting the floor: below 0.5 the shake rises, above it is reset.
inline void WreckShake(float amount) {
    if (GVars::trauma < 0.5f) GVars::trauma += amount;
    else GVars::trauma = amount;
}

// Plays the recoil of a rig part that has an animator with a "fire" trigger.
inline void FireCue(engine::Object* part) {
    if (!part) return;
    if (auto* a = part->GetComponent<engine::Animator>()) a->SetTrigger("fire");
}

inline float DistSq(engine::Vec3 a, engine::Vec3 b) {
    const engine::Vec3 d = a - b;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

}  // namespace vorlan::turret
