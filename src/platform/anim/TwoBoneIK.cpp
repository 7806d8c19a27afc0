#include "TwoBoneIK.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Transform.h"

namespace engine {

TwoBoneIKPose TwoBoneIK::Solve(Vec3 shoulder, Vec3 elbow, Vec3 hand, Vec3 target, Vec3 bendAxis) {
    float a = Vec3::Distance(shoulder, elbow);
    float b = Vec3::Distance(elbow, hand);
    TwoBoneIKPose out{elbow, hand, false};
    if (a < 1e-6f || b < 1e-6f || !math::IsFinite(target)) return out;
    Vec3 toTarget = target - shoulder;
    Vec3 dir = toTarget.Normalized();
    if (dir.SqrLength() == 0) dir = (hand - shoulder).Normalized();
    if (dir.SqrLength() == 0) dir = (elbow - shoulder).Normalized();
    float dist = toTarget.Length();
    float minReach = std::fabs(a - b), maxReach = a + b;
    out.reached = dist >= minReach - 1e-4f && dist <= maxReach + 1e-4f;
    float d = std::clamp(dist, minReach + 1e-5f, maxReach - 1e-5f);
    // Bend plane from the current pose; a straight arm falls back to the axis.
    Vec3 n = Vec3::Cross(hand - shoulder, elbow - shoulder);
    if (n.SqrLength() < 1e-10f) n = bendAxis;
    n = n.Normalized();
    if (n.SqrLength() == 0) n = {0, 0, 1};
    float cosA = std::clamp((a * a + d * d - b * b) / (2 * a * d), -1.0f, 1.0f);
    float angle = std::acos(cosA) * kRad2Deg;
    out.elbow = shoulder + (Quat::AngleAxis(angle, n) * dir) * a;
    Vec3 reachPoint = shoulder + dir * d;
    out.hand = out.elbow + (reachPoint - out.elbow).Normalized() * b;
    return out;
}

namespace {
float SignOf(float v) { return v < 0 ? -1.0f : 1.0f; }

// Turns `bone` so that `child` swings by the world rotation `turn` about the
// bone. Under a mirrored parent (a rig flipped by a negative scale) the local
// rotation that does this is the mirror image; the one that lands the child
// closer to where it should be is kept.
void TurnInWorld(Transform& bone, const Transform& child, Quat turn) {
    Vec3 pivot = bone.position(), before = child.position();
    Vec3 want = pivot + turn * (before - pivot);
    Quat parentRot = bone.parent() ? bone.parent()->rotation() : Quat::Identity();
    Quat start = bone.localRotation();
    Quat local = parentRot.Inverse() * turn * parentRot;
    bone.SetLocalRotation(local * start);
    float plain = Vec3::Distance(child.position(), want);
    if (plain < 1e-5f * (1 + Vec3::Distance(want, pivot))) return;
    Vec3 ps = bone.parent() ? bone.parent()->lossyScale() : Vec3{1, 1, 1};
    Vec3 m{SignOf(ps.x), SignOf(ps.y), SignOf(ps.z)};
    float det = m.x * m.y * m.z;
    Quat mirrored{det * m.x * local.x, det * m.y * local.y, det * m.z * local.z, local.w};
    bone.SetLocalRotation(mirrored * start);
    if (Vec3::Distance(child.position(), want) > plain) bone.SetLocalRotation(local * start);
}
}  // namespace

bool TwoBoneIK::Apply(Transform& upper, Transform& lower, const Transform& hand, Vec3 target,
                      float weight, Vec3 bendAxis) {
    weight = std::isfinite(weight) ? std::clamp(weight, 0.0f, 1.0f) : 0.0f;
    Vec3 s = upper.position(), e = lower.position(), h = hand.position();
    TwoBoneIKPose pose = Solve(s, e, h, target, bendAxis);
    if (weight <= 0) return pose.reached;
    TurnInWorld(upper, lower, Quat::Slerp(Quat::Identity(), Quat::FromToRotation(e - s, pose.elbow - s), weight));
    Vec3 e2 = lower.position(), h2 = hand.position();
    TurnInWorld(lower, hand, Quat::Slerp(Quat::Identity(), Quat::FromToRotation(h2 - e2, pose.hand - pose.elbow), weight));
    return pose.reached;
}

}  // namespace engine
