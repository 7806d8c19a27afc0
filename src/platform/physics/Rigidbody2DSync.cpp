/*
 * Keeps three copies of a body's data in agreement: the component's fields, the Box2D body and the
 * transform. Going in, ApplyFields compares the fields with s.applied, and SyncData compares the
 * transform's change count with the last one known, so what did not change is left alone. Around a
 * step, PreStep turns queued moves and forces into velocities and Box2D forces, and PostStep
 * undoes the borrowed velocities, holds frozen axes and calls WritePose. Apart from Destroy, these
 * methods use s.body unchecked, so Create must have run.
 */
#include "Rigidbody2DSync.h"

#include <cmath>

#include "ColliderAttach2D.h"
#include "PhysicsWorld2D.h"
#include "PhysicsWorld2DState.h"
#include "Rigidbody2D.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace engine {
namespace {
b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        default: return b2_dynamicBody;
    }
}

// Writes the default back into the component's own field, so one bad value is reported once and
// not at each sync. A drag of -2 becomes 0, while a gravityScale of -2 stays, since negative
// values are allowed there.
void Repair(float& v, float def, bool allowNegative, const Rigidbody2D& rb, const char* name) {
    if (std::isfinite(v) && (allowNegative || v >= 0) && std::fabs(v) < 1e9f) return;
    log::Warn("physics: Rigidbody2D on '", rb.gameObject().name(), "': ", name, " ", v, " is not usable; ", def,
              " used");
    v = def;
}

// Gives the shortest turn, from -pi to pi: 350 degrees comes out as -10.
float WrapAngle(float a) { return std::remainder(a, 2 * kPi); }
}  // namespace

void Rigidbody2DSync::Create(PhysicsWorld2DState& w, Rigidbody2D& rb) {
    auto& s = rb.s_.v;
    BodyPose2D pose = ColliderAttach2D::PoseOf(rb.transform());
    if (!math::IsFinite(pose.position) || !std::isfinite(pose.angle)) {
        log::Warn("physics: Rigidbody2D on '", rb.gameObject().name(), "': position is not finite; origin used");
        pose = {};
    }
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.position = engine::ToB2(pose.position);
    def.angle = pose.angle;
    // The way back from a Box2D body to its component.
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    s.body = w.b2.CreateBody(&def);
    // The -1 in mass, drag and angularDrag cannot equal a repaired field, so ApplyFields sets all
    // three on the new body. Type and constraints instead start at what a fresh dynamic body
    // already has.
    s.applied = {};
    s.applied.bodyType = RigidbodyType2D::Dynamic;
    s.applied.constraints = RigidbodyConstraints2D::None;
    s.force = {};
    s.torque = 0;
    s.hasForce = s.hasMove = s.hasMoveRotation = false;
    // Creation has used this pose, so SyncData must not take it for a later move.
    s.knownTransformCount = rb.transform().changeCount();
    s.massDirty = true;
    ApplyFields(rb);
}

void Rigidbody2DSync::Destroy(PhysicsWorld2DState& w, Rigidbody2D& rb) {
    auto& s = rb.s_.v;
    if (s.body) w.b2.DestroyBody(s.body);
    // Box2D frees the body's fixtures with it. The null pointer makes Guard refuse later calls and
    // a second Destroy do nothing.
    s.body = nullptr;
}

void Rigidbody2DSync::RepairFields(Rigidbody2D& rb) {
    Repair(rb.drag, 0, false, rb, "drag");
    Repair(rb.angularDrag, 0.05f, false, rb, "angularDrag");
    Repair(rb.gravityScale, 1, true, rb, "gravityScale");
    Repair(rb.mass, 1, false, rb, "mass");
    // Zero passes Repair, but a dynamic body needs a positive mass, and ApplyMass divides and
    // scales by masses.
    if (rb.mass < 1e-4f) {
        log::Warn("physics: Rigidbody2D on '", rb.gameObject().name(), "': mass ", rb.mass, " too small; 0.0001 used");
        rb.mass = 1e-4f;
    }
}

// Repair comes first because NaN never equals itself and would count as a change on each call.
// Mass comes last because SetType and SetFixedRotation make Box2D recompute it from the shapes,
// which would undo the mass set here.
void Rigidbody2DSync::ApplyFields(Rigidbody2D& rb) {
    auto& s = rb.s_.v;
    auto& a = s.applied;
    b2Body* b = s.body;
    RepairFields(rb);
    if (a.bodyType != rb.bodyType) {
        b->SetType(ToB2(rb.bodyType));
        a.bodyType = rb.bodyType;
        s.massDirty = true;
    }
    if (a.drag != rb.drag) b->SetLinearDamping(a.drag = rb.drag);
    if (a.angularDrag != rb.angularDrag) b->SetAngularDamping(a.angularDrag = rb.angularDrag);
    if (a.gravityScale != rb.gravityScale) {
        b->SetGravityScale(a.gravityScale = rb.gravityScale);
        b->SetAwake(true);  // a body that slept weightless must feel its new weight
    }
    if (a.constraints != rb.constraints) {
        a.constraints = rb.constraints;
        b->SetFixedRotation(HasFlag(rb.constraints, RigidbodyConstraints2D::FreezeRotation));
        s.massDirty = true;  // Box2D resets the mass here
    }
    if (a.simulated != rb.simulated) b->SetEnabled(a.simulated = rb.simulated);
    bool bullet = rb.collisionDetectionMode == CollisionDetectionMode2D::Continuous;
    if (a.bullet != bullet) b->SetBullet(a.bullet = bullet);
    if (a.mass != rb.mass) {
        a.mass = rb.mass;
        s.massDirty = true;
    }
    if (s.massDirty) ApplyMass(rb);
}

void Rigidbody2DSync::ApplyMass(Rigidbody2D& rb) {
    auto& s = rb.s_.v;
    s.massDirty = false;
    b2Body* b = s.body;
    // Mass has no effect on static and kinematic bodies. A later change to dynamic sets massDirty
    // again, so nothing is lost by clearing it above.
    if (b->GetType() != b2_dynamicBody) return;
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    float m = rb.mass;
    if (md.mass > 0) {
        // Box2D gives and takes the inertia about the body's origin. The part about the centre of
        // mass scales with the mass, then the offset is added back: with shape mass 2, I 10 and a
        // centre 1 away, central is 8, and a mass of 4 gives 8 * 2 + 4 * 1 = 20.
        float cc = b2Dot(md.center, md.center);
        float central = md.I - md.mass * cc;
        md.I = central * (m / md.mass) + m * cc;
    } else {
        md.center.SetZero();
        md.I = m * 0.1f;  // a body without shapes still turns sensibly
    }
    md.mass = m;
    // With frozen rotation Box2D reports no central inertia, so shapes centred on the origin
    // arrive here with 0.
    if (md.I <= 0) md.I = m * 1e-3f;
    b->SetMassData(&md);
}

void Rigidbody2DSync::SyncData(Rigidbody2D& rb) {
    auto& s = rb.s_.v;
    ApplyFields(rb);
    if (s.knownTransformCount == rb.transform().changeCount()) return;
    // Noted before the pose is checked, so a non-finite place warns once per change of the
    // transform.
    s.knownTransformCount = rb.transform().changeCount();
    BodyPose2D pose = ColliderAttach2D::PoseOf(rb.transform());
    if (!math::IsFinite(pose.position) || !std::isfinite(pose.angle)) {
        log::Warn("physics: Rigidbody2D on '", rb.gameObject().name(), "': moved to a non-finite place; ignored");
        return;
    }
    b2Vec2 now = s.body->GetPosition();
    // A change that leaves x, y and angle alone, such as a move in z, does not disturb the body.
    if (now.x != pose.position.x || now.y != pose.position.y || s.body->GetAngle() != pose.angle)
        s.body->SetTransform(engine::ToB2(pose.position), pose.angle);
}

void Rigidbody2DSync::PreStep(Rigidbody2D& rb, float dt) {
    auto& s = rb.s_.v;
    b2Body* b = s.body;
    // Box2D caps a step's travel and turn; longer moves jump instead of sweeping.
    if (s.hasMove && Vec2::Distance(s.moveTarget, FromB2(b->GetPosition())) > 0.95f * b2_maxTranslation) {
        // With Box2D's usual cap of 2 units a step, a move of 3 jumps and one of 1.5 sweeps.
        // Clearing hasMove keeps PostStep from restoring a velocity that was never saved.
        b->SetTransform(engine::ToB2(s.moveTarget), b->GetAngle());
        s.hasMove = false;
    }
    if (s.hasMoveRotation && std::fabs(WrapAngle(s.moveRotationTarget - b->GetAngle())) > 0.95f * b2_maxRotation) {
        b->SetTransform(b->GetPosition(), s.moveRotationTarget);
        s.hasMoveRotation = false;
    }
    if (s.hasMove) {
        s.savedVelocity = FromB2(b->GetLinearVelocity());
        // The speed that covers the distance in exactly one step, so dt must not be 0: 0.5 units
        // in 0.02 s is 25 units per second.
        b->SetLinearVelocity(engine::ToB2((s.moveTarget - FromB2(b->GetPosition())) / dt));
        b->SetAwake(true);
    }
    if (s.hasMoveRotation) {
        s.savedAngular = b->GetAngularVelocity();
        b->SetAngularVelocity(WrapAngle(s.moveRotationTarget - b->GetAngle()) / dt);
        b->SetAwake(true);
    }
    // The sum counts for one step and is then emptied; a lasting push has to be added again each
    // step.
    if (s.hasForce) {
        b->ApplyForceToCenter(engine::ToB2(s.force), true);
        b->ApplyTorque(s.torque, true);
        s.force = {};
        s.torque = 0;
        s.hasForce = false;
    }
    // Taken after the jumps above, so PostStep holds a frozen axis at the place a jump put it.
    s.preStepPosition = FromB2(b->GetPosition());
    if (HasFlag(rb.constraints, RigidbodyConstraints2D::FreezePositionX) ||
        HasFlag(rb.constraints, RigidbodyConstraints2D::FreezePositionY)) {
        b2Vec2 v = b->GetLinearVelocity();
        if (HasFlag(rb.constraints, RigidbodyConstraints2D::FreezePositionX)) v.x = 0;
        if (HasFlag(rb.constraints, RigidbodyConstraints2D::FreezePositionY)) v.y = 0;
        b->SetLinearVelocity(v);
    }
}

void Rigidbody2DSync::PostStep(Rigidbody2D& rb) {
    auto& s = rb.s_.v;
    b2Body* b = s.body;
    if (b->GetType() == b2_staticBody || !b->IsEnabled()) return;
    bool fx = HasFlag(rb.constraints, RigidbodyConstraints2D::FreezePositionX);
    bool fy = HasFlag(rb.constraints, RigidbodyConstraints2D::FreezePositionY);
    if (fx || fy) {
        b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
        // Gravity and contacts can still push along a frozen axis during the step, after PreStep
        // cleared its speed, so position and speed are both put back.
        if (fx) p.x = s.preStepPosition.x, v.x = 0;
        if (fy) p.y = s.preStepPosition.y, v.y = 0;
        if (p != b->GetPosition()) b->SetTransform(p, b->GetAngle());
        b->SetLinearVelocity(v);
    }
    // The sweep's speed was borrowed for one step. Restoring the old one also drops what forces
    // and hits did to the speed meanwhile.
    if (s.hasMove) {
        b->SetLinearVelocity(engine::ToB2(s.savedVelocity));
        s.hasMove = false;
    }
    if (s.hasMoveRotation) {
        b->SetAngularVelocity(s.savedAngular);
        s.hasMoveRotation = false;
    }
    // Comes last so the transform receives the corrected position of frozen axes.
    WritePose(rb);
}

void Rigidbody2DSync::WritePose(Rigidbody2D& rb) {
    auto& s = rb.s_.v;
    b2Body* b = s.body;
    Transform& t = rb.transform();
    b2Vec2 p = b->GetPosition();
    Vec3 old = t.position();
    float turn = WrapAngle(b->GetAngle() - ColliderAttach2D::PoseOf(t).angle);
    bool turned = std::fabs(turn) > 1e-6f;
    // A resting body leaves the transform untouched, and with it the change count.
    if (!turned && old.x == p.x && old.y == p.y) return;
    // The difference in angle is applied in front of the present rotation, about the world's z, so
    // any tilt survives.
    Quat rot = turned ? Quat::AngleAxis(turn * kRad2Deg, {0, 0, 1}) * t.rotation() : t.rotation();
    t.SetPositionAndRotation({p.x, p.y, old.z}, rot);
    // Without this, SyncData would read our own write as a move made by code.
    s.knownTransformCount = t.changeCount();
}

}  // namespace engine
