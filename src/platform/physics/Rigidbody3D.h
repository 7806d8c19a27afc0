#pragma once
// A light 3D body for debris: our own integrator (gravity, drag, spin), a
// floor from a ground plane and/or the level's 2D colliders on a layer mask,
// and removal after a lifetime. Pieces do not collide with each other.
#include <cstdint>

#include "NotCopied.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

enum class ForceMode3D { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 3 };

class Rigidbody3D : public Component {
public:
    Vec3 velocity;
    Vec3 angularVelocity;  // degrees per second about each axis
    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    float radius = 0.25f;  // how far the piece keeps from the floor
    float bounciness = 0.3f;
    float friction = 0.4f;  // share of sliding speed lost per bounce
    bool useGroundPlane = false;
    float groundY = 0;
    uint32_t groundMask = 0;  // 2D layers that act as floor; 0: none
    float lifetime = -1;      // seconds until the object is destroyed; < 0 keeps it

    void AddForce(Vec3 force, ForceMode3D mode = ForceMode3D::Force);
    // Falls off linearly to zero at the radius; the upward modifier lowers the
    // centre used for the direction, so pieces are thrown upwards.
    void AddExplosionForce(float force, Vec3 centre, float radius, float upwardsModifier = 0,
                           ForceMode3D mode = ForceMode3D::Force);
    void AddTorque(Vec3 torque, ForceMode3D mode = ForceMode3D::Force);
    float age() const { return s_->age; }

    void OnEnable() override;
    void FixedUpdate() override;

private:
    struct State {
        Vec3 force, torque;
        float age = 0;
    };
    NotCopied<State> s_;
    float Inertia() const;
    bool Usable(Vec3 v, const char* what) const;
    void Integrate(float dt);
    void Floor(Vec3 from, Vec3& pos);
};

}  // namespace engine
