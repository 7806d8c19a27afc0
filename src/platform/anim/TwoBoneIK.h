#pragma once
// Two-bone reach (shoulder, elbow, hand) for arms. The elbow bends in the
// plane of the arm's current pose, so an animated bend keeps its side; a
// straight arm bends around `bendAxis`. Out-of-reach targets stretch the
// arm straight towards them.
#include "platform/core/Math.h"

namespace engine {

class Transform;

struct TwoBoneIKPose {
    Vec3 elbow;
    Vec3 hand;
    bool reached = false;  // false when the target was out of reach (clamped)
};

class TwoBoneIK {
public:
    // World-space solve on positions only.
    static TwoBoneIKPose Solve(Vec3 shoulder, Vec3 elbow, Vec3 hand, Vec3 target,
                               Vec3 bendAxis = {0, 0, 1});
    // Rotates the upper and lower bones so the hand moves towards the target;
    // weight 0 leaves the pose, 1 reaches fully. Returns Solve's `reached`.
    static bool Apply(Transform& upper, Transform& lower, const Transform& hand, Vec3 target,
                      float weight, Vec3 bendAxis = {0, 0, 1});
};

}  // namespace engine
