/*
 * Keeps keys sorted by time on insertion, so that sampling can find the pair around a time by
 * binary search and blend between them.
 */
#include "AnimationCurve.h"

#include <algorithm>

namespace engine {

void AnimationCurve::AddKey(float time, const CurveValue& value) {
    auto at = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const CurveKey& k) { return t < k.time; });
    keys_.insert(at, CurveKey{time, value});
}

CurveValue AnimationCurve::Sample(float time) const {
    if (keys_.empty()) return {};
    if (time <= keys_.front().time) return keys_.front().value;
    if (time >= keys_.back().time) return keys_.back().value;
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const CurveKey& k) { return t < k.time; });
    // A finite time that gets here lies strictly between the first and last keys, so next has a
    // key before it.
    const CurveKey& b = *next;
    const CurveKey& a = *(next - 1);
    if (interp_ == CurveInterpolation::Step) return a.value;
    float span = b.time - a.time;
    float u = span > 0 ? (time - a.time) / span : 1.0f;
    // Eases in and out: a u of 0.25 becomes 0.0625 * 2.5, about 0.156.
    if (interp_ == CurveInterpolation::Smooth) u = u * u * (3.0f - 2.0f * u);
    CurveValue out{};
    for (int i = 0; i < 4; ++i) out[i] = a.value[i] + (b.value[i] - a.value[i]) * u;
    return out;
}

}  // namespace engine
