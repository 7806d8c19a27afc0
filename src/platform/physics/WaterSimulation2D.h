#pragma once
// The physics of a 2D water body: the box collider on the same object is
// the water (its top edge the surface). Each physics step it lifts the
// dynamic bodies in it by the submerged share of their height, times
// `waterDensity`, times their weight (a density of 1 holds a body still,
// less lets it sink, more floats it), slows their rise and fall with
// `linearDrag` (sideways speed is left to whatever moves them), and
// sends "Splash" (world x, vertical speed, half width) to its own object
// when a body crosses in or out, for the surface's ripple to show.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {

class Rigidbody2D;

class WaterSimulation2D : public Component {
public:
    float waterDensity = 1;
    float linearDrag = 3;          // per second, at full depth
    float exitSplashScale = 0.5f;  // leaving splashes less than entering
    int layerMask = -1;            // layers whose bodies the water holds (-1: all)

    void SetWaterDensity(float d) { waterDensity = d; }
    // Submerged share (0..1) of a body's height as of the last step; 0 when outside.
    float SubmergedFraction(const Rigidbody2D& body) const;
    int bodiesInside() const { return static_cast<int>(inside_.size()); }

    void FixedUpdate() override;
    void OnDisable() override { inside_.clear(); }

private:
    struct Held {
        Ref<Rigidbody2D> body;
        float bottom, top, left, right;
    };
    bool Volume(Vec2& lo, Vec2& hi);
    void Gather(Vec2 lo, Vec2 hi);
    std::vector<Held> now_, inside_;
    std::string reported_;
};

}  // namespace engine
