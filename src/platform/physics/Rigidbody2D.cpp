/*
 * Turns calls on the component into work on its Box2D body, in one of two ways. Velocities,
 * impulses and teleports reach the body at once, while forces, torques and moves wait in the
 * shared state s_ until Rigidbody2DSync::PreStep uses them. Setters go through Guard first, so a
 * bad number or a missing body makes the call do nothing; without a body the getters fall back to
 * zero, or to the transform for the position. Angles are degrees on this side and radians in
 * Box2D, and are converted on the way through.
 */
#include "Rigidbody2D.h"

#include <box2d/b2_body.h>

#include "PhysicsWorld2D.h"
#include "Rigidbody2DSync.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"

namespace engine {
namespace {
b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
}  // namespace

// True means the number is usable and a body exists, so callers may use s_->body without another
// check. A missing body is refused without a warning; NaN, infinity or a size of 1e9 and more is
// logged. Single numbers come in as {w, 0}.
bool Rigidbody2D::Guard(Vec2 v, const char* what) const {
    if (math::IsFinite(v) && std::fabs(v.x) < 1e9f && std::fabs(v.y) < 1e9f) return s_->body != nullptr;
    log::Warn("physics: Rigidbody2D on '", gameObject().name(), "': ", what, " (", v.x, ", ", v.y,
              ") is not a usable number; ignored");
    return false;
}

Vec2 Rigidbody2D::velocity() const {
    if (!s_->body) return {};
    b2Vec2 v = s_->body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (Guard(v, "velocity")) s_->body->SetLinearVelocity(B2(v));
}

float Rigidbody2D::angularVelocity() const { return s_->body ? s_->body->GetAngularVelocity() * kRad2Deg : 0; }

void Rigidbody2D::SetAngularVelocity(float w) {
    if (Guard({w, 0}, "angular velocity")) s_->body->SetAngularVelocity(w * kDeg2Rad);
}

Vec2 Rigidbody2D::position() const {
    if (!s_->body) return transform().position().xy();
    b2Vec2 p = s_->body->GetPosition();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const { return s_->body ? s_->body->GetAngle() * kRad2Deg : 0; }

void Rigidbody2D::SetPosition(Vec2 p) {
    if (!Guard(p, "position")) return;
    Vec3 old = transform().position();
    // The transform is written first, keeping its z; SyncData then sees the new change count and
    // carries the pose to the body.
    transform().SetPosition({p.x, p.y, old.z});
    Rigidbody2DSync::SyncData(*this);
}

void Rigidbody2D::SetRotation(float deg) {
    if (!Guard({deg, 0}, "rotation")) return;
    // Here the body leads and WritePose turns the transform after it, so a tilt about x or y is
    // kept.
    s_->body->SetTransform(s_->body->GetPosition(), deg * kDeg2Rad);
    Rigidbody2DSync::WritePose(*this);
}

void Rigidbody2D::MovePosition(Vec2 p) {
    if (!Guard(p, "move target")) return;
    // The target is absolute, so a second call before the step replaces the first, whereas forces
    // add up.
    s_->hasMove = true;
    s_->moveTarget = p;
}

void Rigidbody2D::MoveRotation(float deg) {
    if (!Guard({deg, 0}, "move rotation")) return;
    s_->hasMoveRotation = true;
    s_->moveRotationTarget = deg * kDeg2Rad;
}

// An impulse acts at once, so field changes made just before it (a held body
// let go, a new mass) are put in force first, not at the next step.
void Rigidbody2D::ApplyPendingFields() {
    // For a dynamic body whose mass was just raised from 1 to 4, an impulse of 8 then changes the
    // speed by 2 instead of 8.
    if (s_->body) Rigidbody2DSync::ApplyFields(*this);
}

void Rigidbody2D::AddForce(Vec2 f, ForceMode2D mode) {
    if (!Guard(f, "force")) return;
    if (mode == ForceMode2D::Impulse) {
        ApplyPendingFields();
        s_->body->ApplyLinearImpulseToCenter(B2(f), true);
        return;
    }
    s_->force += f;
    s_->hasForce = true;
}

void Rigidbody2D::AddForceAtPosition(Vec2 f, Vec2 at, ForceMode2D mode) {
    if (!Guard(f, "force") || !Guard(at, "force position")) return;
    if (mode == ForceMode2D::Impulse) {
        ApplyPendingFields();
        s_->body->ApplyLinearImpulse(B2(f), B2(at), true);
        return;
    }
    // A force off the centre is the same force at the centre plus a torque.
    b2Vec2 c = s_->body->GetWorldCenter();
    s_->force += f;
    // The arm runs from the centre of mass, not the body's origin: a force of (0, 3) applied 2 to
    // the right of it adds a torque of 6.
    s_->torque += Vec2::Cross(at - Vec2{c.x, c.y}, f);
    s_->hasForce = true;
}

void Rigidbody2D::AddTorque(float t, ForceMode2D mode) {
    if (!Guard({t, 0}, "torque")) return;
    if (mode == ForceMode2D::Impulse) {
        ApplyPendingFields();
        s_->body->ApplyAngularImpulse(t, true);
        return;
    }
    s_->torque += t;
    s_->hasForce = true;
}

void Rigidbody2D::WakeUp() {
    if (s_->body) s_->body->SetAwake(true);
}

bool Rigidbody2D::IsAwake() const { return s_->body && s_->body->IsAwake(); }

void Rigidbody2D::OnEnable() {
    s_->phys = &world().GetSubsystem<PhysicsWorld2D>();
    s_->phys->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    // The world pointer doubles as the enabled mark: once it is null, a second call does nothing.
    if (s_->phys) s_->phys->RemoveBody(*this);
    s_->phys = nullptr;
}

namespace {
// Runs during static initialization, for its side effect. The constraint values are bits:
// FreezePosition is 1 + 2 = 3 and FreezeAll is 3 + 4 = 7, which is what lets HasFlag test one axis
// at a time.
const bool enums = [] {
    RegisterEnum<RigidbodyType2D>({{"Dynamic", 0}, {"Kinematic", 1}, {"Static", 2}});
    RegisterEnum<RigidbodyConstraints2D>({{"None", 0},
                                          {"FreezePositionX", 1},
                                          {"FreezePositionY", 2},
                                          {"FreezePosition", 3},
                                          {"FreezeRotation", 4},
                                          {"FreezeRotationAndPositionX", 5},
                                          {"FreezeRotationAndPositionY", 6},
                                          {"FreezeAll", 7}});
    RegisterEnum<CollisionDetectionMode2D>({{"Discrete", 0}, {"Continuous", 1}});
    RegisterEnum<RigidbodyInterpolation2D>({{"None", 0}, {"Interpolate", 1}});
    return true;
}();
const auto reg = RegisterType<Rigidbody2D>("Rigidbody2D")
                     .Field("bodyType", &Rigidbody2D::bodyType)
                     .Field("mass", &Rigidbody2D::mass)
                     .Field("drag", &Rigidbody2D::drag)
                     .Field("angularDrag", &Rigidbody2D::angularDrag)
                     .Field("gravityScale", &Rigidbody2D::gravityScale)
                     .Field("constraints", &Rigidbody2D::constraints)
                     .Field("simulated", &Rigidbody2D::simulated)
                     .Field("collisionDetectionMode", &Rigidbody2D::collisionDetectionMode)
                     .Field("interpolation", &Rigidbody2D::interpolation)
                     .Op("WakeUp", &Rigidbody2D::WakeUp);
}  // namespace

}  // namespace engine
