/*
 * Hands the outline, shifted by the collider's offset, to the shape sink, and mixes the points
 * into the shape digest.
 */
#include "PolygonCollider2D.h"

#include "platform/core/Registry.h"


namespace engine {

void PolygonCollider2D::BuildShapes(ShapeSink2D& sink) const {
    // With no offset the stored points go straight to the sink, which spares the copy.
    if (offset == Vec2{}) return sink.AddPolygon(points.data(), static_cast<int>(points.size()));
    std::vector<Vec2> moved(points);
    for (Vec2& p : moved) p += offset;
    sink.AddPolygon(moved.data(), static_cast<int>(moved.size()));
}

uint64_t PolygonCollider2D::ShapeDigest() const {
    return Mix(Collider2D::ShapeDigest(), points.data(), points.size() * sizeof(Vec2));
}

namespace {
const auto reg = RegisterType<PolygonCollider2D>("PolygonCollider2D")
                     .Base<Collider2D>()
                     .Field("points", &PolygonCollider2D::points);
}

}  // namespace engine
