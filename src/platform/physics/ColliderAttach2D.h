#pragma once
// Puts a collider's fixtures on the right body and keeps them in step with
// the collider's transform and data.
#include "Collider2D.h"

namespace engine {

struct PhysicsWorld2DState;
class Transform;

struct BodyPose2D {
    Vec2 position;
    float angle = 0;  // radians
};

class ColliderAttach2D {
public:
    static void Attach(PhysicsWorld2DState& w, Collider2D& c);
    // Drops fixtures and any own body; the collider stays registered.
    static void Detach(PhysicsWorld2DState& w, Collider2D& c);
    // Before a step: layer changes refilter, shape or placement changes rebuild.
    static void Sync(PhysicsWorld2DState& w, Collider2D& c);
    static BodyPose2D PoseOf(const Transform& t);

private:
    static Rigidbody2D* NearestBody(const Collider2D& c);
    static ShapeFrame2D FrameOn(const Collider2D& c, const BodyPose2D& body);
    static void Build(PhysicsWorld2DState& w, Collider2D& c);
    static void DestroyFixtures(Collider2D& c);
};

}  // namespace engine
