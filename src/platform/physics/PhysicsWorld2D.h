#pragma once
// The 2D physics world of a World: stepped by the fixed step. Each step moves
// bodies whose transforms code has changed, simulates, writes the poses back
// to the transforms, then delivers contact and trigger calls.
#include <memory>
#include <string_view>

#include "PhysicsMaterial2D.h"
#include "PhysicsSettings2D.h"
#include "platform/core/World.h"

class b2World;

namespace engine {

class Collider2D;
class Rigidbody2D;
struct PhysicsWorld2DState;

class PhysicsWorld2D : public Subsystem {
public:
    explicit PhysicsWorld2D(World& world);
    ~PhysicsWorld2D() override;

    void FixedStep(World& world) override;
    // One step of dt seconds (the fixed step calls this).
    void Step(float dt);
    // Re-reads the "physics" settings section (gravity, matrix, materials).
    void ReloadSettings();
    const PhysicsSettings2D& settings() const;

    Vec2 gravity() const;
    void SetGravity(Vec2 g);
    bool queriesHitTriggers() const;
    void SetQueriesHitTriggers(bool on);

    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;
    uint32_t GetLayerCollisionMask(int layer) const;
    // Holds until either collider is disabled or its object deactivated.
    void IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore = true);
    bool GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const;
    PhysicsMaterial2D Material(std::string_view name) const;

    // Brings bodies and colliders up to date with transforms and fields now
    // (the step does it by itself; queries right after code moves may want it).
    void SyncTransforms();
    size_t bodyCount() const;
    size_t touchingPairCount() const;

    // ---- for the physics components
    PhysicsWorld2DState& state() { return *state_; }
    World& world() const;
    void AddBody(Rigidbody2D& rb);
    void RemoveBody(Rigidbody2D& rb);
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    void MarkPending(Collider2D& c);
    // Attaches colliders waiting for a body (before a step or a query).
    void FlushPending();

private:
    std::unique_ptr<PhysicsWorld2DState> state_;
};

}  // namespace engine
