#pragma once
// A ray in the scene and what a 3D pick found.
#include "platform/core/Math.h"

namespace engine {

class Collider3D;
class Object;

struct Ray3D {
    Vec3 origin;
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + direction.Normalized() * distance; }
};

struct RaycastHit3D {
    Collider3D* collider = nullptr;
    Object* gameObject = nullptr;
    Vec3 point;
    Vec3 normal;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
