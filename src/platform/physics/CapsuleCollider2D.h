#pragma once
// A capsule made of a box between two circles, standing or lying.
#include "Collider2D.h"

namespace engine {

class CapsuleCollider2D : public Collider2D {
public:
    Vec2 size{0.5f, 1.0f};  // full width and height
    CapsuleDirection2D direction = CapsuleDirection2D::Vertical;
    void BuildShapes(ShapeSink2D& sink) const override;
    uint64_t ShapeDigest() const override;
};

}  // namespace engine
