/*
 * Finds the nearest 3D collider on the mask by testing the current world's registered colliders
 * one by one, each hit shortening the reach left for the next.
 */
#include "Physics3D.h"

#include <cmath>

#include "Collider3D.h"
#include "platform/core/Object.h"

namespace engine {

bool Physics3D::Raycast(const Ray3D& ray, float maxDistance, uint32_t layerMask, RaycastHit3D& hit) {
    hit = {};
    Ray3D r{ray.origin, ray.direction.Normalized()};
    // Written as a negation so that a NaN distance is turned away too; an infinite one passes and
    // is cut to 1e30.
    if (!math::IsFinite(r.origin) || r.direction == Vec3{} || !(maxDistance > 0)) return false;
    float best = std::isfinite(maxDistance) ? maxDistance : 1e30f;
    for (Collider3D* c : World::Current()->GetSubsystem<PhysicsWorld3D>().colliders()) {
        int layer = c->gameObject().layer();
        if (layer < 0 || layer > 31 || !((layerMask >> layer) & 1u)) continue;
        RaycastHit3D h;
        if (!c->Raycast(r, best, h)) continue;
        best = h.distance;
        h.collider = c;
        h.gameObject = &c->gameObject();
        hit = h;
    }
    return hit.collider != nullptr;
}

}  // namespace engine
