#pragma once
// Pick targets for 3D rays: spheres and boxes that follow their transform.
// They take no part in any simulation.
#include "Ray3D.h"
#include "platform/core/Component.h"

namespace engine {

class Collider3D : public Component {
public:
    Vec3 center;
    // Nearest hit of a normalised ray within maxDistance, in world units.
    virtual bool Raycast(const Ray3D& ray, float maxDistance, RaycastHit3D& hit) const = 0;
    void OnEnable() override;
    void OnDisable() override;
};

class SphereCollider3D : public Collider3D {
public:
    float radius = 0.5f;
    bool Raycast(const Ray3D& ray, float maxDistance, RaycastHit3D& hit) const override;
};

class BoxCollider3D : public Collider3D {
public:
    Vec3 size{1, 1, 1};
    bool Raycast(const Ray3D& ray, float maxDistance, RaycastHit3D& hit) const override;
};

}  // namespace engine
