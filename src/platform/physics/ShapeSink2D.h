#pragma once
// Receives a collider's shapes in the collider's own space (unscaled); the
// physics layer scales and places them on the body, and refuses degenerate ones.
#include "platform/core/Math.h"

namespace engine {

class ShapeSink2D {
public:
    virtual ~ShapeSink2D() = default;
    virtual void AddCircle(Vec2 centre, float radius) = 0;
    // Any simple polygon: concave ones are split, large ones cut into pieces.
    virtual void AddPolygon(const Vec2* points, int count) = 0;
    virtual void AddBox(Vec2 centre, Vec2 size) = 0;
    // An open line of segments, or a closed loop; two-sided unless oneSided.
    virtual void AddEdges(const Vec2* points, int count, bool loop, bool oneSided) = 0;
};

}  // namespace engine
