/*
 * Holds what the 2D colliders share: registration with the physics world while enabled, point
 * tests over the built fixtures, and the base digest that derived colliders extend with their own
 * data.
 */
#include "Collider2D.h"

#include <box2d/b2_fixture.h>

#include <cstring>

#include "PhysicsWorld2D.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"

namespace engine {

// FNV-1a over raw bytes; passing the previous result as `h` chains several fields, and their order
// matters.
uint64_t Collider2D::Mix(uint64_t h, const void* data, size_t bytes) {
    auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

uint64_t Collider2D::ShapeDigest() const {
    uint64_t h = Mix(14695981039346656037ull, &offset, sizeof offset);
    h = Mix(h, &isTrigger, sizeof isTrigger);
    // Hashes the characters, not the string object, whose bytes hold pointers.
    return Mix(h, sharedMaterial.data(), sharedMaterial.size());
}

bool Collider2D::OverlapPoint(Vec2 p) const {
    for (b2Fixture* f : s_->fixtures)
        if (f->TestPoint({p.x, p.y})) return true;
    return false;
}

void Collider2D::OnEnable() {
    s_->phys = &world().GetSubsystem<PhysicsWorld2D>();
    s_->phys->AddCollider(*this);
}

void Collider2D::OnDisable() {
    // The null check makes a repeated disable harmless.
    if (s_->phys) s_->phys->RemoveCollider(*this);
    s_->phys = nullptr;
}

namespace {
const auto reg = RegisterType<Collider2D>("Collider2D")
                     .Field("offset", &Collider2D::offset)
                     .Field("isTrigger", &Collider2D::isTrigger)
                     .Field("sharedMaterial", &Collider2D::sharedMaterial);
}

}  // namespace engine
