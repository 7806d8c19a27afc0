#pragma once
// A simple polygon; concave or large outlines are cut into convex pieces.
#include <vector>

#include "Collider2D.h"

namespace engine {

class PolygonCollider2D : public Collider2D {
public:
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    void BuildShapes(ShapeSink2D& sink) const override;
    uint64_t ShapeDigest() const override;
};

}  // namespace engine
