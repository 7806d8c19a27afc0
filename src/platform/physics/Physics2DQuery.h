#pragma once
// The queries behind Physics2D, on one physics world.
#include <box2d/box2d.h>

#include <vector>

#include "PhysicsTypes2D.h"

namespace engine {

struct PhysicsWorld2DState;

class Physics2DQuery {
public:
    static void Ray(PhysicsWorld2DState& w, Vec2 origin, Vec2 dir, float distance, uint32_t mask, bool all,
                    std::vector<RaycastHit2D>& out);
    static RaycastHit2D Cast(PhysicsWorld2DState& w, const b2Shape& shape, Vec2 origin, float angle, Vec2 dir,
                             float distance, uint32_t mask);
    static void Overlap(PhysicsWorld2DState& w, const b2Shape& shape, Vec2 centre, float angle, uint32_t mask,
                        bool all, std::vector<Collider2D*>& out);
    static void Point(PhysicsWorld2DState& w, Vec2 p, uint32_t mask, bool all, std::vector<Collider2D*>& out);
    // The collider of a fixture if the mask and the trigger setting let it count.
    static Collider2D* Accept(const PhysicsWorld2DState& w, b2Fixture* f, uint32_t mask);
};

}  // namespace engine
