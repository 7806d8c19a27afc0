/*
 * Tests rays against spheres and boxes placed by their transforms. Enabling a collider adds it to
 * PhysicsWorld3D and disabling removes it. Both Raycast methods solve for a distance along the ray
 * and write `hit` only on success; they rely on a direction of unit length, so that the ray
 * parameter is a world distance.
 */
#include "Collider3D.h"

#include <cmath>

#include "Physics3D.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"

namespace engine {
namespace {
float MaxAbs(Vec3 v) { return std::fmax(std::fabs(v.x), std::fmax(std::fabs(v.y), std::fabs(v.z))); }

float Axis(Vec3 v, int i) { return i == 0 ? v.x : i == 1 ? v.y : v.z; }
}  // namespace

void Collider3D::OnEnable() { world().GetSubsystem<PhysicsWorld3D>().Add(*this); }
void Collider3D::OnDisable() { world().GetSubsystem<PhysicsWorld3D>().Remove(*this); }

bool SphereCollider3D::Raycast(const Ray3D& ray, float maxDistance, RaycastHit3D& hit) const {
    Vec3 c = transform().TransformPoint(center);
    // A sphere stays a sphere under uneven scale: the largest absolute axis sets its radius.
    float r = radius * MaxAbs(transform().lossyScale());
    Vec3 m = ray.origin - c;
    float b = Vec3::Dot(m, ray.direction);
    float k = Vec3::Dot(m, m) - r * r;
    if (k > 0 && b > 0) return false;  // outside and pointing away
    // With a unit direction the quadratic reduces to t = -b - sqrt(b*b - k). From 5 units before a
    // unit sphere, b = -5 and k = 24, so disc = 1 and t = 4. A start inside gives a negative t,
    // which is clamped to 0.
    float disc = b * b - k;
    if (disc < 0) return false;
    float t = std::fmax(-b - std::sqrt(disc), 0.0f);
    if (t > maxDistance) return false;
    hit.point = ray.origin + ray.direction * t;
    hit.normal = (hit.point - c).Normalized();
    hit.distance = t;
    return true;
}

bool BoxCollider3D::Raycast(const Ray3D& ray, float maxDistance, RaycastHit3D& hit) const {
    // Slabs in the box's own space; the ray parameter is the same in both spaces.
    Vec3 scale = transform().lossyScale();
    // The divisions below need a non-zero scale on every axis.
    if (scale.x == 0 || scale.y == 0 || scale.z == 0) return false;
    Quat inv = transform().rotation().Inverse();
    Vec3 o = inv * (ray.origin - transform().position());
    Vec3 d = inv * ray.direction;
    o = {o.x / scale.x - center.x, o.y / scale.y - center.y, o.z / scale.z - center.z};
    // `d` is deliberately not normalised again; that keeps t equal to the world distance.
    d = {d.x / scale.x, d.y / scale.y, d.z / scale.z};
    Vec3 half = size * 0.5f;
    float tmin = 0, tmax = maxDistance;
    int axis = -1;
    float sign = 0;
    for (int i = 0; i < 3; ++i) {
        float oi = Axis(o, i), di = Axis(d, i), hi = std::fabs(Axis(half, i));
        // A ray parallel to this slab can't cross its faces, so it misses unless it starts between
        // them; dividing would blow up.
        if (std::fabs(di) < 1e-12f) {
            if (oi < -hi || oi > hi) return false;
            continue;
        }
        float t1 = (-hi - oi) / di, t2 = (hi - oi) / di;
        float s = -1;
        if (t1 > t2) std::swap(t1, t2), s = 1;
        // The latest entry into a slab is the entry into the box, and its axis gives the face.
        // `tmax` starts at maxDistance, so a box beyond it fails the check below.
        if (t1 > tmin) tmin = t1, axis = i, sign = s;
        tmax = std::fmin(tmax, t2);
        if (tmin > tmax) return false;
    }
    Vec3 local{axis == 0 ? sign : 0, axis == 1 ? sign : 0, axis == 2 ? sign : 0};
    hit.point = ray.origin + ray.direction * tmin;
    // No axis means that the ray started inside the box: the hit is at the origin, facing back
    // along the ray.
    hit.normal = axis < 0 ? -ray.direction : (transform().rotation() * local).Normalized();
    hit.distance = tmin;
    return true;
}

namespace {
const auto reg3 = RegisterType<Collider3D>("Collider3D").Field("center", &Collider3D::center);
const auto regS = RegisterType<SphereCollider3D>("SphereCollider3D")
                      .Base<Collider3D>()
                      .Field("radius", &SphereCollider3D::radius);
const auto regB = RegisterType<BoxCollider3D>("BoxCollider3D").Base<Collider3D>().Field("size", &BoxCollider3D::size);
}  // namespace

}  // namespace engine
