/*
 * Gives the sink a single box and folds the size into the base digest, so that a changed size
 * shows up as a changed shape.
 */
#include "BoxCollider2D.h"

#include "platform/core/Registry.h"

namespace engine {

void BoxCollider2D::BuildShapes(ShapeSink2D& sink) const { sink.AddBox(offset, size); }

uint64_t BoxCollider2D::ShapeDigest() const { return Mix(Collider2D::ShapeDigest(), &size, sizeof size); }

namespace {
const auto reg = RegisterType<BoxCollider2D>("BoxCollider2D")
                     .Base<Collider2D>()
                     .Field("size", &BoxCollider2D::size);
}

}  // namespace engine
