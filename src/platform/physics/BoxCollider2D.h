#pragma once
// An axis-aligned box (in its object's space) of the given size around the offset.
#include "Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    void BuildShapes(ShapeSink2D& sink) const override;
    uint64_t ShapeDigest() const override;
};

}  // namespace engine
