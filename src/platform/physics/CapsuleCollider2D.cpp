/*
 * Splits a capsule into one box and two end circles, or a single circle when no straight part is
 * left. Both size and direction go into the digest, since either one changes the shapes.
 */
#include "CapsuleCollider2D.h"

#include <cmath>

#include "platform/core/Registry.h"

namespace engine {

void CapsuleCollider2D::BuildShapes(ShapeSink2D& sink) const {
    bool vertical = direction == CapsuleDirection2D::Vertical;
    float across = vertical ? size.x : size.y;
    float along = vertical ? size.y : size.x;
    float r = across * 0.5f;
    // The round ends take half of `across` each: an upright 0.5 by 1 capsule gets a 0.5 by 0.5 box
    // and circles of radius 0.25 at 0.25 above and below the offset.
    float body = along - across;  // length of the straight part
    if (!(body > 1e-4f)) {        // short capsules are circles (also catches NaN)
        // The larger side sets the radius, so an upright capsule of size 2 by 1 becomes a circle
        // of radius 1.
        sink.AddCircle(offset, std::fmax(across, along) * 0.5f);
        return;
    }
    Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
    sink.AddBox(offset, vertical ? Vec2{across, body} : Vec2{body, across});
    sink.AddCircle(offset + axis * (body * 0.5f), r);
    sink.AddCircle(offset - axis * (body * 0.5f), r);
}

uint64_t CapsuleCollider2D::ShapeDigest() const {
    uint64_t h = Mix(Collider2D::ShapeDigest(), &size, sizeof size);
    return Mix(h, &direction, sizeof direction);
}

namespace {
const bool enums = [] {
    RegisterEnum<CapsuleDirection2D>({{"Vertical", 0}, {"Horizontal", 1}});
    return true;
}();
const auto reg = RegisterType<CapsuleCollider2D>("CapsuleCollider2D")
                     .Base<Collider2D>()
                     .Field("size", &CapsuleCollider2D::size)
                     .Field("direction", &CapsuleCollider2D::direction);
}

}  // namespace engine
