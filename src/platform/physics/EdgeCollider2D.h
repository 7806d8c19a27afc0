#pragma once
// A line of segments, for ground outlines.
#include <vector>

#include "Collider2D.h"

namespace engine {

class EdgeCollider2D : public Collider2D {
public:
    std::vector<Vec2> points{{-0.5f, 0.0f}, {0.5f, 0.0f}};
    bool loop = false;
    // One-sided lines are smooth (no snags at joints) and block only from the
    // right of their direction: trace ground tops from right to left.
    bool oneSided = false;
    void BuildShapes(ShapeSink2D& sink) const override;
    uint64_t ShapeDigest() const override;
};

}  // namespace engine
