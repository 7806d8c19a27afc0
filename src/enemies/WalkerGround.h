#pragma once
// The ground test every walker shares: it says whether the enemy can keep
// walking (floor under its centre and under both sides, no wall either way).
#include <cstdint>

#include "platform/core/Math.h"

namespace vorlan::walker {

// Half the spread of the three downward rays.
inline constexpr float kFootSpread = 0.4f;

// Rays of length `dist` against `floorMask`, in order, the first that decides
// wins: down from the centre, down from +x and from −x (a miss → false), then
// toward +x (a hit → false) and toward −x (true when it misses).
bool IsGrounded(engine::Vec3 pos, uint32_t floorMask, float dist);

// One ray straight down of `rayLength`: true unless it meets a surface facing
// exactly up. A miss counts as a slope (its normal is zero).
bool OnSlope(engine::Vec3 pos, uint32_t floorMask, float rayLength);

}  // namespace vorlan::walker
