/*
 * Sends the outline's points and flags to a shape sink, shifted by the collider's offset, and
 * mixes that same data into the base class's digest.
 */
#include "EdgeCollider2D.h"

#include "platform/core/Registry.h"


namespace engine {

void EdgeCollider2D::BuildShapes(ShapeSink2D& sink) const {
    int n = static_cast<int>(points.size());
    // Without an offset the stored points go to the sink uncopied; otherwise a shifted copy is
    // used, leaving the stored points as they were.
    if (offset == Vec2{}) return sink.AddEdges(points.data(), n, loop, oneSided);
    std::vector<Vec2> moved(points);
    for (Vec2& p : moved) p += offset;
    sink.AddEdges(moved.data(), n, loop, oneSided);
}

uint64_t EdgeCollider2D::ShapeDigest() const {
    uint64_t h = Mix(Collider2D::ShapeDigest(), points.data(), points.size() * sizeof(Vec2));
    bool flags[2] = {loop, oneSided};
    return Mix(h, flags, sizeof flags);
}

namespace {
const auto reg = RegisterType<EdgeCollider2D>("EdgeCollider2D")
                     .Base<Collider2D>()
                     .Field("points", &EdgeCollider2D::points)
                     .Field("loop", &EdgeCollider2D::loop)
                     .Field("oneSided", &EdgeCollider2D::oneSided);
}

}  // namespace engine
