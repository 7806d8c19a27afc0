#pragma once
// What a collision notification tells each of the two objects. Seen from the
// receiver: `collider`, `gameObject` and `rigidbody` are the other side's,
// `otherCollider` is the receiver's own; normals point from the other side
// towards the receiver.
#include <span>

#include "platform/core/Math.h"

namespace engine {

class Collider2D;
class Object;
class Rigidbody2D;

struct ContactPoint2D {
    Vec2 point;
    Vec2 normal;
    float separation = 0;
};

struct Collision2D {
    Collider2D* collider = nullptr;
    Collider2D* otherCollider = nullptr;
    Object* gameObject = nullptr;
    Rigidbody2D* rigidbody = nullptr;  // null for a collider without its own body
    Vec2 relativeVelocity;             // the other's velocity minus the receiver's, at first touch
    ContactPoint2D points[2];
    int contactCount = 0;

    std::span<const ContactPoint2D> contacts() const {
        return {points, static_cast<size_t>(contactCount)};
    }
    // The first contact; a zero one when there is none (an exit).
    const ContactPoint2D& GetContact(int i) const {
        static const ContactPoint2D none;
        return i >= 0 && i < contactCount ? points[i] : none;
    }
};

}  // namespace engine
