#pragma once
// A circle around the offset; a non-uniform scale takes the larger axis.
#include "Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    void BuildShapes(ShapeSink2D& sink) const override;
    uint64_t ShapeDigest() const override;
};

}  // namespace engine
