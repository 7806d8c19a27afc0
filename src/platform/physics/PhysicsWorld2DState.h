#pragma once
// Inside of PhysicsWorld2D, shared by the physics layer's own files only.
#include <box2d/box2d.h>

#include <vector>

#include "ContactFilter2D.h"
#include "ContactTracker2D.h"
#include "PhysicsSettings2D.h"

namespace engine {

class World;
class Collider2D;
class Rigidbody2D;
class PhysicsWorld2D;

struct PhysicsWorld2DState {
    explicit PhysicsWorld2DState(World& w, PhysicsWorld2D& owner);
    World& world;
    PhysicsWorld2D& owner;
    PhysicsSettings2D settings;
    b2World b2;
    ContactFilter2D filter;
    ContactTracker2D tracker;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<Collider2D*> pending;
    // Reused lists for bodies coming and going (pooled shots do it every
    // frame), so steady play allocates nothing.
    std::vector<Collider2D*> scratchBelow, scratchHeld;
    float lastDt = 0.02f;
};

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(const b2Vec2& v) { return {v.x, v.y}; }

}  // namespace engine
