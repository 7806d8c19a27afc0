/*
 * Passes the circle to the sink unscaled, in the collider's own space, and adds the radius to the
 * base digest so that changing it is noticed.
 */
#include "CircleCollider2D.h"

#include "platform/core/Registry.h"

namespace engine {

void CircleCollider2D::BuildShapes(ShapeSink2D& sink) const { sink.AddCircle(offset, radius); }

uint64_t CircleCollider2D::ShapeDigest() const {
    return Mix(Collider2D::ShapeDigest(), &radius, sizeof radius);
}

namespace {
const auto reg = RegisterType<CircleCollider2D>("CircleCollider2D")
                     .Base<Collider2D>()
                     .Field("radius", &CircleCollider2D::radius);
}

}  // namespace engine
