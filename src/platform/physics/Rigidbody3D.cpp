/*
 * Integrates debris by hand, without a physics engine's body. Forces and accelerations gather in
 * the state until the next FixedUpdate, while impulses and velocity changes act at once. Each tick
 * applies gravity, forces and drag to the velocities, moves the piece, corrects it against the
 * floor and then writes the transform once. Age advances on each tick and ends the object when its
 * lifetime is reached.
 */
#include "Rigidbody3D.h"

#include <cmath>

#include "Physics2D.h"
#include "PhysicsWorld2D.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"

namespace engine {

// A solid sphere's inertia: mass 1 and radius 0.25 give 0.025. The lower bound keeps divisions
// finite at radius 0.
float Rigidbody3D::Inertia() const { return std::fmax(0.4f * mass * radius * radius, 1e-6f); }

bool Rigidbody3D::Usable(Vec3 v, const char* what) const {
    // The squared length limit means a length below 1e9. Mass is checked as well because the
    // callers divide by it or scale with it.
    if (math::IsFinite(v) && v.SqrLength() < 1e18f && std::isfinite(mass) && mass > 0) return true;
    log::Warn("physics: Rigidbody3D on '", gameObject().name(), "': ", what, " is not usable; ignored");
    return false;
}

void Rigidbody3D::AddForce(Vec3 f, ForceMode3D mode) {
    if (!Usable(f, "force")) return;
    switch (mode) {
        case ForceMode3D::Force: s_->force += f; break;
        // Multiplied by mass here because Integrate divides by it again.
        case ForceMode3D::Acceleration: s_->force += f * mass; break;
        case ForceMode3D::Impulse: velocity += f / mass; break;
        case ForceMode3D::VelocityChange: velocity += f; break;
    }
}

void Rigidbody3D::AddExplosionForce(float force, Vec3 centre, float range, float upwards, ForceMode3D mode) {
    Vec3 p = transform().position();
    float dist = Vec3::Distance(p, centre);
    // Written as a negated comparison so that a NaN range is refused too.
    if (!std::isfinite(force) || !(range > 0) || dist >= range) return;
    Vec3 dir = (p - (centre - Vec3{0, upwards, 0})).Normalized();
    // A piece right at the lowered centre has no direction of its own and goes straight up.
    if (dir == Vec3{}) dir = {0, 1, 0};
    // With force 100 and range 4, a piece 1 away gets 75.
    AddForce(dir * (force * (1 - dist / range)), mode);
}

void Rigidbody3D::AddTorque(Vec3 t, ForceMode3D mode) {
    if (!Usable(t, "torque")) return;
    switch (mode) {
        case ForceMode3D::Force: s_->torque += t; break;
        case ForceMode3D::Acceleration: s_->torque += t * Inertia(); break;
        // Torque works in radians while angularVelocity is in degrees, hence the conversion.
        case ForceMode3D::Impulse: angularVelocity += t / Inertia() * kRad2Deg; break;
        case ForceMode3D::VelocityChange: angularVelocity += t * kRad2Deg; break;
    }
}

void Rigidbody3D::OnEnable() {
    // Forces gathered before a deactivation do not carry over.
    s_->force = s_->torque = {};
}

void Rigidbody3D::FixedUpdate() {
    float dt = world().time().fixedDeltaTime;
    if (!isKinematic) Integrate(dt);
    // Kinematic pieces skip the motion but still age and expire.
    s_->age += dt;
    if (lifetime >= 0 && s_->age >= lifetime && !gameObject().destroyRequested()) world().Destroy(&gameObject());
}

void Rigidbody3D::Integrate(float dt) {
    Vec3 g = useGravity ? Vec3{world().GetSubsystem<PhysicsWorld2D>().gravity(), 0} : Vec3{};
    velocity += (g + s_->force / mass) * dt;
    angularVelocity += s_->torque / Inertia() * kRad2Deg * dt;
    s_->force = s_->torque = {};
    // Dividing instead of subtracting keeps strong drag from reversing the motion: drag 2 at dt
    // 0.02 leaves about 96%. Negative drag counts as 0.
    velocity *= 1 / (1 + std::fmax(drag, 0.0f) * dt);
    angularVelocity *= 1 / (1 + std::fmax(angularDrag, 0.0f) * dt);
    // A mass of 0 ends up here, since the division above then yields a non-finite value.
    if (!math::IsFinite(velocity) || !math::IsFinite(angularVelocity)) {
        log::Warn("physics: Rigidbody3D on '", gameObject().name(), "': motion became non-finite; stopped");
        velocity = angularVelocity = {};
    }
    Transform& t = transform();
    Vec3 from = t.position();
    Vec3 pos = from + velocity * dt;
    Floor(from, pos);
    // Degrees turned this tick, about the axis angularVelocity points along.
    float spin = angularVelocity.Length() * dt;
    Quat rot = spin > 1e-6f ? Quat::AngleAxis(spin, angularVelocity) * t.rotation() : t.rotation();
    t.SetPositionAndRotation(pos, rot);
}

void Rigidbody3D::Floor(Vec3 from, Vec3& pos) {
    auto bounce = [this](Vec3 n) {
        // Negative when moving into the surface; a piece already leaving it keeps its velocity.
        // With the default friction and bounciness, (2, -5) on flat ground becomes (1.2, 1.5).
        float vn = Vec3::Dot(velocity, n);
        if (vn >= 0) return;
        Vec3 tangent = velocity - n * vn;
        velocity = tangent * (1 - math::Clamp01(friction)) - n * (vn * bounciness);
        angularVelocity *= 1 - math::Clamp01(friction);
    };
    if (useGroundPlane && pos.y - radius < groundY) {
        pos.y = groundY + radius;
        bounce({0, 1, 0});
    }
    if (groundMask == 0) return;
    Vec2 move = (pos - from).xy();
    float len = move.Length();
    // A piece that is not moving in the plane looks straight down, so it still finds the floor
    // beneath it.
    Vec2 dir = len > 1e-6f ? move / len : Vec2{0, -1};
    // The ray starts at the old centre and reaches one radius further than the move, so the
    // piece's edge is what meets the surface.
    RaycastHit2D hit = Physics2D::Raycast(from.xy(), dir, len + radius, groundMask);
    if (!hit) return;
    Vec2 rest = hit.point + hit.normal * radius;
    pos = {rest.x, rest.y, pos.z};
    bounce({hit.normal, 0});
}

namespace {
const bool enums = [] {
    // These numbers must stay equal to the values in ForceMode3D.
    RegisterEnum<ForceMode3D>({{"Force", 0}, {"Impulse", 1}, {"VelocityChange", 2}, {"Acceleration", 3}});
    return true;
}();
const auto reg = RegisterType<Rigidbody3D>("Rigidbody3D")
                     .Field("velocity", &Rigidbody3D::velocity)
                     .Field("angularVelocity", &Rigidbody3D::angularVelocity)
                     .Field("mass", &Rigidbody3D::mass)
                     .Field("drag", &Rigidbody3D::drag)
                     .Field("angularDrag", &Rigidbody3D::angularDrag)
                     .Field("useGravity", &Rigidbody3D::useGravity)
                     .Field("isKinematic", &Rigidbody3D::isKinematic)
                     .Field("radius", &Rigidbody3D::radius)
                     .Field("bounciness", &Rigidbody3D::bounciness)
                     .Field("friction", &Rigidbody3D::friction)
                     .Field("useGroundPlane", &Rigidbody3D::useGroundPlane)
                     .Field("groundY", &Rigidbody3D::groundY)
                     .Field("groundMask", &Rigidbody3D::groundMask)
                     .Field("lifetime", &Rigidbody3D::lifetime);
}  // namespace

}  // namespace engine
