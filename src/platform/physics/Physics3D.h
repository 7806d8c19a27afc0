#pragma once
// Picking: the nearest enabled 3D collider on the mask along a ray.
#include <cstdint>
#include <vector>

#include "Ray3D.h"
#include "platform/core/World.h"

namespace engine {

class Collider3D;

// The enabled pick targets of a World.
class PhysicsWorld3D : public Subsystem {
public:
    explicit PhysicsWorld3D(World&) {}
    void Add(Collider3D& c) { colliders_.push_back(&c); }
    void Remove(Collider3D& c) { std::erase(colliders_, &c); }
    const std::vector<Collider3D*>& colliders() const { return colliders_; }

private:
    std::vector<Collider3D*> colliders_;
};

class Physics3D {
public:
    static bool Raycast(const Ray3D& ray, float maxDistance, uint32_t layerMask, RaycastHit3D& hit);
    static bool Raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask, RaycastHit3D& hit) {
        return Raycast(Ray3D{origin, direction}, maxDistance, layerMask, hit);
    }
};

}  // namespace engine
