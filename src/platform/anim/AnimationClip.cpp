/*
 * Maps an unwrapped state time into a clip's own range, by clamping or by wrapping.
 */
#include "AnimationClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

float AnimationClip::LocalTime(double stateTime, bool looping) const {
    if (!(length > 0)) return 0;
    if (!looping) return static_cast<float>(std::clamp(stateTime, 0.0, double(length)));
    double t = std::fmod(stateTime, double(length));
    // Backward play: with length 2, time -0.5 gives 1.5.
    if (t < 0) t += length;
    return static_cast<float>(t);
}

}  // namespace engine
