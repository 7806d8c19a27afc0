#pragma once
// A 2D rigid body. The public fields are data (scene files set them); changes
// made by code land at the next physics step. Velocities, forces and moves go
// through the operations. The body exists while the component is enabled on
// an active object, and starts at rest each time it appears.
#include <vector>

#include "NotCopied.h"
#include "PhysicsTypes2D.h"
#include "platform/core/Component.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld2D;

class Rigidbody2D : public Component {
public:
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    float mass = 1;
    float drag = 0;            // linear damping
    float angularDrag = 0.05f;
    float gravityScale = 1;
    RigidbodyConstraints2D constraints = RigidbodyConstraints2D::None;
    bool simulated = true;
    CollisionDetectionMode2D collisionDetectionMode = CollisionDetectionMode2D::Discrete;
    RigidbodyInterpolation2D interpolation = RigidbodyInterpolation2D::None;

    Vec2 velocity() const;
    void SetVelocity(Vec2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degPerSec);
    Vec2 position() const;  // of the body (the last step's result)
    float rotation() const; // degrees
    // Teleports body and transform at once.
    void SetPosition(Vec2 p);
    void SetRotation(float deg);
    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }

    // The body reaches the target during the next step (kinematic bodies
    // sweep there, so they push what is in the way).
    void MovePosition(Vec2 p);
    void MoveRotation(float deg);

    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    void WakeUp();
    bool IsAwake() const;

    void OnEnable() override;
    void OnDisable() override;

    // ---- for the physics layer
    b2Body* body() const { return s_->body; }
    const std::vector<Collider2D*>& attachedColliders() const { return s_->attached; }

private:
    void ApplyPendingFields();
    friend class PhysicsWorld2D;
    friend class Rigidbody2DSync;
    friend class Collider2D;
    friend class ColliderAttach2D;
    struct Applied {
        RigidbodyType2D bodyType{};
        float mass = -1, drag = -1, angularDrag = -1, gravityScale = -1;
        RigidbodyConstraints2D constraints{};
        bool simulated = true, bullet = false;
    };
    struct State {
        PhysicsWorld2D* phys = nullptr;
        b2Body* body = nullptr;
        int index = -1;  // in the world's list
        std::vector<Collider2D*> attached;
        Applied applied;
        Vec2 force;
        float torque = 0;
        bool hasForce = false;
        bool hasMove = false, hasMoveRotation = false;
        Vec2 moveTarget;
        float moveRotationTarget = 0;
        Vec2 savedVelocity;
        float savedAngular = 0;
        Vec2 preStepPosition;
        uint32_t knownTransformCount = 0;
        bool massDirty = true;
    };
    NotCopied<State> s_;
    bool Guard(Vec2 v, const char* what) const;
};

}  // namespace engine
