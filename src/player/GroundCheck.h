#pragma once
// The mech's ground rays and the slope ray under it, as plain queries so the
// controller, its states and the camera ask the same thing.
#include <cstdint>

#include "platform/core/Math.h"

namespace vorlan::ground {

// Three short rays below the feet (x - 0.4, x, x + 0.4, in that order) from
// y - 1.85, 0.23 long. Ground is a hit whose normal leans right by less than
// 0.7; a slope leaning the other way always counts.
bool FeetOnGround(engine::Vec2 centre, uint32_t floorMask);

// The horizontal part of the floor normal 3 units below the centre; 0 when
// nothing is hit.
float SlopeNormalX(engine::Vec2 centre, uint32_t floorMask);

}  // namespace vorlan::ground
