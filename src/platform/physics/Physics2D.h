#pragma once
// Queries and settings of the current world's 2D physics, as game code calls
// them. Queries see the colliders as of the last step (SyncTransforms brings
// code moves in earlier), honour a layer mask, and include triggers when the
// setting "queriesHitTriggers" says so. Rays that start inside a collider do
// not hit it.
#include <vector>

#include "PhysicsTypes2D.h"

namespace engine {

class Collider2D;
class PhysicsWorld2D;

class Physics2D {
public:
    static PhysicsWorld2D& World();

    // The nearest hit; no hit gives no collider and a zero normal.
    static RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = kInfiniteCast,
                                uint32_t layerMask = kAllLayers);
    // Every hit, nearest first.
    static std::vector<RaycastHit2D> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfiniteCast,
                                                uint32_t layerMask = kAllLayers);
    // Sweeps a circle (a box) along the direction. A shape that starts in
    // contact hits at fraction 0 with the normal against the direction.
    static RaycastHit2D CircleCast(Vec2 origin, float radius, Vec2 direction, float distance = kInfiniteCast,
                                   uint32_t layerMask = kAllLayers);
    static RaycastHit2D BoxCast(Vec2 origin, Vec2 size, float angleDeg, Vec2 direction,
                                float distance = kInfiniteCast, uint32_t layerMask = kAllLayers);

    static Collider2D* OverlapPoint(Vec2 point, uint32_t layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapPointAll(Vec2 point, uint32_t layerMask = kAllLayers);
    static Collider2D* OverlapCircle(Vec2 centre, float radius, uint32_t layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapCircleAll(Vec2 centre, float radius, uint32_t layerMask = kAllLayers);
    static Collider2D* OverlapBox(Vec2 centre, Vec2 size, float angleDeg, uint32_t layerMask = kAllLayers);
    static std::vector<Collider2D*> OverlapBoxAll(Vec2 centre, Vec2 size, float angleDeg,
                                                  uint32_t layerMask = kAllLayers);

    static void IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore = true);
    static bool GetIgnoreCollision(const Collider2D* a, const Collider2D* b);
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    static uint32_t GetLayerCollisionMask(int layer);
    static Vec2 gravity();
    static void SetGravity(Vec2 g);
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool on);
    static void SyncTransforms();
};

}  // namespace engine
