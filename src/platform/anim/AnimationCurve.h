#pragma once
// Keyframes of one animated property: up to four numbers per key, sampled
// with step, linear or smooth (ease in and out) interpolation between keys.
#include <array>
#include <cstdint>
#include <vector>

namespace engine {

enum class CurveInterpolation : uint8_t { Linear, Step, Smooth };

using CurveValue = std::array<float, 4>;

struct CurveKey {
    float time = 0;
    CurveValue value{};
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    AnimationCurve(int components, CurveInterpolation interp)
        : components_(components), interp_(interp) {}

    // Keeps the keys in time order; a key at an existing time goes after it.
    void AddKey(float time, const CurveValue& value);
    // Holds the first value before the first key and the last after the last.
    CurveValue Sample(float time) const;

    int components() const { return components_; }
    CurveInterpolation interpolation() const { return interp_; }
    const std::vector<CurveKey>& keys() const { return keys_; }
    bool empty() const { return keys_.empty(); }
    float endTime() const { return keys_.empty() ? 0.0f : keys_.back().time; }

private:
    int components_ = 1;
    CurveInterpolation interp_ = CurveInterpolation::Linear;
    std::vector<CurveKey> keys_;
};

}  // namespace engine
