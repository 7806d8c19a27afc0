/*
 * Converts between world points and pixels or screen points by way of view space. ToView undoes
 * the camera's position and rotation, and PixelsPerUnit gives the scale at the resulting depth,
 * with zero telling callers that the point cannot be drawn. The inverse methods divide by the same
 * scale and rotate back.
 */
#include "ViewProjection.h"

namespace engine {

namespace {
float Focal(const ViewProjection& v) {
    // The clamp keeps the tangent away from zero and from its jump at 90 degrees. With height 720
    // and 60 degrees the result is about 623.5, so a unit at distance 10 covers some 62 pixels.
    float half = std::clamp(v.fieldOfView, 1.0f, 179.0f) * 0.5f * kDeg2Rad;
    return v.height * 0.5f / std::tan(half);
}
}  // namespace

float Affine2::Scale() const {
    return 0.5f * (std::sqrt(a * a + b * b) + std::sqrt(c * c + d * d));
}

Vec3 ViewProjection::ToView(Vec3 world) const { return rotation.Inverse() * (world - position); }

float ViewProjection::PixelsPerUnit(float distance) const {
    if (orthographic) return height * 0.5f / std::max(orthographicSize, 1e-4f);
    return distance > nearClip ? Focal(*this) / distance : 0.0f;
}

bool ViewProjection::WorldToPixel(Vec3 world, Vec2& pixel) const {
    Vec3 v = ToView(world);
    float k = PixelsPerUnit(v.z);
    if (k <= 0) return false;
    pixel = {width * 0.5f + v.x * k, height * 0.5f - v.y * k};
    return true;
}

Vec3 ViewProjection::WorldToScreenPoint(Vec3 world) const {
    Vec3 v = ToView(world);
    float k = PixelsPerUnit(std::fabs(v.z) > 1e-6f ? std::fabs(v.z) : 1e-6f);
    if (v.z < 0 && !orthographic) k = -k;  // behind: mirrored, as a projection does
    return {width * 0.5f + v.x * k, height * 0.5f + v.y * k, v.z};
}

Vec3 ViewProjection::ScreenToWorldPoint(Vec3 screen) const {
    float k = orthographic ? PixelsPerUnit(1) : Focal(*this) / std::max(screen.z, 1e-6f);
    // In perspective a point at or behind the camera has no usable spread, so the camera's
    // position stands in for it.
    if (!orthographic && screen.z <= 0) return position;
    Vec3 v{(screen.x - width * 0.5f) / k, (screen.y - height * 0.5f) / k, screen.z};
    return position + rotation * v;
}

Ray ViewProjection::ScreenPointToRay(Vec2 screen) const {
    if (orthographic) {
        // Orthographic rays are parallel: the origin moves with the screen point while the
        // direction stays fixed.
        Vec3 p = ScreenToWorldPoint({screen.x, screen.y, 0});
        return {p, (rotation * Vec3{0, 0, 1}).Normalized()};
    }
    float f = Focal(*this);
    Vec3 dir{(screen.x - width * 0.5f) / f, (screen.y - height * 0.5f) / f, 1};
    return {position, (rotation * dir).Normalized()};
}

Vec3 ViewProjection::ScreenToWorldOnPlane(Vec2 screen, float worldZ) const {
    Ray r = ScreenPointToRay(screen);
    // A ray parallel to the plane never meets it, and the division below would blow up.
    if (std::fabs(r.direction.z) < 1e-6f) return {r.origin.x, r.origin.y, worldZ};
    float t = (worldZ - r.origin.z) / r.direction.z;
    Vec3 p = r.GetPoint(t);
    p.z = worldZ;
    return p;
}

bool ViewProjection::FlatToPixels(Vec3 origin, Vec3 axisX, Vec3 axisY, Affine2& out) const {
    Vec3 o = ToView(origin);
    // One scale, taken at the origin's depth, serves the whole object, so a tilted object gets no
    // perspective within itself.
    float k = PixelsPerUnit(o.z);
    if (k <= 0) return false;
    Quat inv = rotation.Inverse();
    Vec3 ax = inv * axisX, ay = inv * axisY;
    out.a = ax.x * k;
    out.b = -ax.y * k;
    out.c = ay.x * k;
    out.d = -ay.y * k;
    out.tx = width * 0.5f + o.x * k;
    out.ty = height * 0.5f - o.y * k;
    return true;
}

}  // namespace engine
