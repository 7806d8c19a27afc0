#pragma once
// The pieces of a broken crate: each gets a fresh 3D body, is thrown by one
// explosion from just west of the crate, spun at random and shrunk away.
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace vorlan {

struct Fractures {
    static constexpr float kForce = 15;
    static constexpr float kRadius = 4;
    static constexpr float kUpward = 3;
    static constexpr float kSpin = 3;
    static constexpr float kCentreWest = 1;  // the blast sits this far to -x

    static void Break(const std::vector<engine::ObjectRef>& pieces, engine::Vec3 crate);
};

// A random vector with each component in -1..1.
engine::Vec3 RandomUnitCube();

}  // namespace vorlan
