/*
 * Implements the longer maths routines: hex colour parsing, quaternion construction and blending,
 * and scalar helpers for angles and smoothing. Degrees are turned into half-angle radians on the
 * way in and back to degrees on the way out. The rotation code leans on Normalized, which swaps
 * degenerate input for the identity, and the angle helpers all build on Repeat. Nothing here keeps
 * state; SmoothDamp hands its velocity back to the caller.
 */
#include "Math.h"

#include <cstring>

namespace engine {

// The output is written only after every digit has parsed, so a failure leaves it untouched.
// "#ff8000" has 6 digits and gives bytes 255, 128, 0; alpha keeps its preset 255, so the result is
// about (1, 0.502, 0, 1).
bool Color::FromHex(const char* hex, Color& out) {
    if (!hex || hex[0] != '#') return false;
    size_t n = std::strlen(hex + 1);
    if (n != 6 && n != 8) return false;
    unsigned v[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < n / 2; ++i) {
        unsigned byte = 0;
        for (int k = 0; k < 2; ++k) {
            char c = hex[1 + i * 2 + k];
            unsigned d;
            if (c >= '0' && c <= '9') d = static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') d = static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') d = static_cast<unsigned>(c - 'A' + 10);
            else return false;
            byte = byte * 16 + d;
        }
        v[i] = byte;
    }
    out = {v[0] / 255.0f, v[1] / 255.0f, v[2] / 255.0f, v[3] / 255.0f};
    return true;
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
    // Rotation applied Z first, then X, then Y: q = qy * qx * qz.
    auto axis = [](float deg, int i) {
        // A quaternion stores half the turn: 90 degrees about Y becomes sin 45 and cos 45, that is
        // (0, 0.707, 0, 0.707).
        float h = deg * kDeg2Rad * 0.5f;
        Quat q{0, 0, 0, std::cos(h)};
        float s = std::sin(h);
        (i == 0 ? q.x : i == 1 ? q.y : q.z) = s;
        return q;
    };
    return axis(yDeg, 1) * axis(xDeg, 0) * axis(zDeg, 2);
}

Vec3 Quat::EulerAngles() const {
    // Inverse of Euler() above (ZXY order).
    float sinX = 2.0f * (w * x - y * z);
    // Rounding can push the sine slightly past 1, where asin would return NaN.
    sinX = std::clamp(sinX, -1.0f, 1.0f);
    float ex, ey, ez;
    // With X at +90 or -90 degrees, Y and Z turn about the same line and can't be told apart. Z is
    // set to 0 and Y carries the whole turn.
    if (std::fabs(sinX) > 0.99999f) {
        ex = std::copysign(90.0f, sinX);
        ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRad2Deg;
        ez = 0;
    } else {
        ex = std::asin(sinX) * kRad2Deg;
        ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRad2Deg;
        ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRad2Deg;
    }
    // Brings an angle into [0, 360): -90 becomes 270, and -0.00001 becomes 0 rather than nearly
    // 360.
    auto wrap = [](float a) {
        a = std::fmod(a, 360.0f);
        if (a < 0) a += 360.0f;
        if (a >= 360.0f) a -= 360.0f;
        // Snap tiny negatives that wrapped to just below 360.
        if (360.0f - a < 1e-4f) a = 0;
        return a;
    };
    return {wrap(ex), wrap(ey), wrap(ez)};
}

Quat Quat::AngleAxis(float deg, Vec3 axis) {
    Vec3 a = axis.Normalized();
    float h = deg * kDeg2Rad * 0.5f;
    float s = std::sin(h);
    return {a.x * s, a.y * s, a.z * s, std::cos(h)};
}

Quat Quat::Normalized() const {
    float l = std::sqrt(x * x + y * y + z * z + w * w);
    if (l < 1e-12f || !std::isfinite(l)) return Identity();
    return {x / l, y / l, z / l, w / l};
}

// Rotates without building a matrix and expects a unit quaternion. For 90 degrees about Z and v =
// (1,0,0), t is (0,1.414,0), t * w adds (0,1,0) and the last cross product adds (-1,0,0), giving
// (0,1,0).
Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
    Vec3 f = from.Normalized(), t = to.Normalized();
    float d = Vec3::Dot(f, t);
    if (d >= 1.0f - 1e-6f) return Identity();
    // Opposite directions have no usable cross product, so a half turn about a perpendicular axis
    // is used. Crossing with X fails when f itself lies along X; Y then serves.
    if (d <= -1.0f + 1e-6f) {
        Vec3 axis = Vec3::Cross({1, 0, 0}, f);
        if (axis.SqrLength() < 1e-6f) axis = Vec3::Cross({0, 1, 0}, f);
        return AngleAxis(180.0f, axis);
    }
    Vec3 c = Vec3::Cross(f, t);
    // The cross product has length sin(a) and w is 1 + cos(a); normalising that pair yields the
    // half angle without trigonometry. A zero input vector gives d = 0 and no cross product, hence
    // the identity.
    return Quat{c.x, c.y, c.z, 1.0f + d}.Normalized();
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.Normalized();
    if (f.SqrLength() == 0) return Identity();
    Vec3 r = Vec3::Cross(up, f).Normalized();
    // When up is parallel to forward there is no sideways axis, so the shortest turn from +Z is
    // used instead.
    if (r.SqrLength() == 0) return FromToRotation({0, 0, 1}, f);
    Vec3 u = Vec3::Cross(f, r);
    // Rotation matrix columns r, u, f to quaternion.
    float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z,
          m22 = f.z;
    float tr = m00 + m11 + m22;
    Quat q;
    // Each branch divides by a root built from a large diagonal sum, which keeps s well away from
    // zero. The identity matrix has tr = 3, s = 4 and w = 1.
    if (tr > 0) {
        float s = std::sqrt(tr + 1.0f) * 2;
        q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
    } else if (m00 > m11 && m00 > m22) {
        float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
        q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
    } else if (m11 > m22) {
        float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
        q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
    } else {
        float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
        q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
    }
    return q.Normalized();
}

Quat Quat::Lerp(Quat a, Quat b, float t) {
    t = math::Clamp01(t);
    // A quaternion and its negative are the same rotation; flipping one makes the blend take the
    // shorter way round.
    if (Dot(a, b) < 0) b = {-b.x, -b.y, -b.z, -b.w};
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
                a.w + (b.w - a.w) * t}
        .Normalized();
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
    t = math::Clamp01(t);
    float d = Dot(a, b);
    if (d < 0) {
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    // For nearly equal rotations sin(th) approaches zero and the weights below would be unstable,
    // so the linear blend takes over.
    if (d > 0.9995f) return Lerp(a, b, t);
    float th = std::acos(std::clamp(d, -1.0f, 1.0f));
    float s = std::sin(th);
    float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
        .Normalized();
}

float Quat::Angle(Quat a, Quat b) {
    float d = std::min(std::fabs(Dot(a, b)), 1.0f);
    // Differences below about 0.16 degrees read as exactly 0. RotateTowards relies on this to land
    // on its target and to avoid dividing by zero.
    return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDeg) {
    float angle = Angle(from, to);
    if (angle == 0) return to;
    return Slerp(from, to, std::min(1.0f, maxDeg / angle));
}

namespace math {
float Repeat(float t, float length) {
    if (length <= 0) return 0;
    // Floor makes negative input wrap upwards: Repeat(-30, 360) is -30 + 360 = 330. The clamp
    // catches rounding at either end.
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}
float PingPong(float t, float length) {
    if (length <= 0) return 0;
    t = Repeat(t, length * 2);
    // Folds a double-length cycle into a triangle wave: PingPong(5, 3) gives 3 - |5 - 3| = 1.
    return length - std::fabs(t - length);
}
float DeltaAngle(float a, float b) {
    float d = Repeat(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
}
float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }
float MoveTowardsAngle(float cur, float target, float maxDelta) {
    float d = DeltaAngle(cur, target);
    if (-maxDelta < d && d < maxDelta) return target;
    return MoveTowards(cur, cur + d, maxDelta);
}
float SmoothDamp(float cur, float target, float& velocity, float smoothTime, float dt,
                 float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    if (dt <= 0) return cur;
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates e to the power -x; at x = 1 it gives 1 / 2.715 = 0.3683, against a true 0.3679.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = cur - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    target = cur - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float out = target + (change + temp) * exp;
    // Passing the real target counts as overshoot, so the value snaps to it and the velocity drops
    // to zero.
    if ((original - cur > 0) == (out > original)) {
        out = original;
        velocity = dt > 0 ? (out - original) / dt : 0;
    }
    return out;
}
Vec3 SmoothDamp(Vec3 cur, Vec3 target, Vec3& velocity, float smoothTime, float dt, float maxSpeed) {
    float inf = INFINITY;
    Vec3 out{SmoothDamp(cur.x, target.x, velocity.x, smoothTime, dt, inf),
             SmoothDamp(cur.y, target.y, velocity.y, smoothTime, dt, inf),
             SmoothDamp(cur.z, target.z, velocity.z, smoothTime, dt, inf)};
    // The axes are smoothed without a limit and the combined step is capped afterwards, so the cap
    // applies to the length of the move and keeps its direction. At maxSpeed 2 and dt 0.5 a step
    // is at most 1 unit.
    if (std::isfinite(maxSpeed)) {
        Vec3 step = out - cur;
        float maxStep = maxSpeed * dt;
        if (step.Length() > maxStep) out = cur + step.Normalized() * maxStep;
    }
    return out;
}
}  // namespace math

}  // namespace engine
