/*
 * Moves the camera rig once per physics step by easing its position toward a target chosen from
 * three cases: locked on a point of interest, midway between that point and the mech, or on the
 * mech alone. In the last case the height comes from a separate follow point, which rises with the
 * mech, keeps its height or snaps to the floor found by a circle cast. Awake places the rig
 * without easing and schedules StartHit. FixedUpdate first adopts a mech that registered late,
 * then picks the case.
 */
#include "presentation/CameraControl.h"

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "presentation/CameraPlayer.h"

namespace vorlan {

static const auto kCameraControlType =
    engine::RegisterType<CameraControl>("CameraControl")
        .Field("followY", &CameraControl::followY)
        .Field("followOnYWhenGrounded", &CameraControl::followOnYWhenGrounded)
        .Field("xSpeed", &CameraControl::xSpeed)
        .Field("ySpeed", &CameraControl::ySpeed)
        .Field("offset", &CameraControl::offset)
        .Field("zDistance", static_cast<float CameraControl::*>(&CameraControl::zDistance))
        .Field("player", &CameraControl::player)
        .Field("playerTransform", &CameraControl::playerTransform)
        .Field("followTransform", &CameraControl::followTransform)
        .Field("objectOfInterest", static_cast<engine::ObjectRef CameraControl::*>(&CameraControl::objectOfInterest))
        .Field("floorMask", &CameraControl::floorMask)
        .Field("hitPoint", &CameraControl::hitPoint)
        .Field("stuck", static_cast<bool CameraControl::*>(&CameraControl::stuck))
        .Field("stickyDistance", static_cast<float CameraControl::*>(&CameraControl::stickyDistance))
        .Op("StartHit", &CameraControl::StartHit);

namespace {
// Half the standing height: the follow point rests where the mech's centre would.
float HalfHeight(engine::Object& p) {
    auto* col = p.GetComponent<engine::CapsuleCollider2D>();
    // Without a capsule the follow point rests on the floor itself.
    return col ? col->size.y * 0.5f : 0.0f;
}
}  // namespace

void CameraControl::Awake() {
    if (CameraPlayer::mech) floorMask = CameraPlayer::floorMask;
    engine::log::Info("SHOULD ONLY BE ONE");
    // A rig placed on its own in a level has no editor link to the mech.
    if (!player) player = CameraPlayer::mech;

    engine::Transform& t = transform();
    if (auto* p = player.get()) {
        t.SetPosition({p->transform().position().x + offset.x, t.position().y, zDistance});
    }
    if (auto* f = followTransform.get()) {
        engine::Vec3 pos = t.position();
        t.SetPosition({pos.x, f->transform().position().y + offset.y, pos.z});
    }
    if (CameraPlayer::mech) playerTransform = CameraPlayer::mech;
    Invoke("StartHit", kStartHitDelay);
}

void CameraControl::AdoptGlobalPlayer() {
    // The mech may be created after the rig (a rig placed in the scene before
    // the level start): take it the first step it exists.
    if (player || !CameraPlayer::mech) return;
    // The three are set together because the ground test reads player, Followed prefers
    // playerTransform and the floor cast needs the mask. Once player is set, the guard above ends
    // later calls early.
    player = CameraPlayer::mech;
    playerTransform = CameraPlayer::mech;
    floorMask = CameraPlayer::floorMask;
}

// The global mech comes before the editor-set player, so the two may differ: this one is framed,
// while the ground test and body height use player.
engine::Object* CameraControl::Followed() const {
    if (auto* p = playerTransform.get()) return p;
    return player.get();
}

// Casts a circle straight down and sets the follow point half a body height above the contact:
// floor at y 3 and a capsule 2 tall give y 4. With no player, follow point or floor it returns
// false and changes nothing.
bool CameraControl::PutFollowOnFloor(engine::Vec2 from, float radius) {
    auto* p = player.get();
    auto* f = followTransform.get();
    if (!p || !f) return false;
    engine::RaycastHit2D hit =
        engine::Physics2D::CircleCast(from, radius, {0, -1}, engine::kInfiniteCast, floorMask);
    if (!hit) return false;
    f->transform().SetPosition({hit.point.x, hit.point.y + HalfHeight(*p), 0});
    hitPoint = {hit.point.x, hit.point.y, 0};
    return true;
}

void CameraControl::StartHit() {
    auto* p = player.get();
    if (!p) return;
    engine::Vec3 at = p->transform().position();
    engine::Vec3 keep = hitPoint;
    PutFollowOnFloor({at.x + kFollowLead, at.y}, kStartHitRadius);
    hitPoint = keep;  // only the grounded snap records its floor point
}

void CameraControl::Blend(engine::Vec3 target, float rate) {
    engine::Transform& t = transform();
    // Each call closes a share of the remaining gap: a step of 0.02 at rate 6 gives 0.12, so a gap
    // of 10 shrinks to 8.8.
    t.SetPosition(engine::Vec3::Lerp(t.position(), target, engine::Time::deltaTime() * rate));
}

void CameraControl::FixedUpdate() {
    AdoptGlobalPlayer();
    auto* interest = objectOfInterest.get();
    // The lock outranks the other cases; without a point of interest the rig just stands still.
    if (stuck) {
        if (interest) FollowSticky(*interest);
        return;
    }
    auto* p = Followed();
    if (!p) return;
    if (!interest) FollowPlayer(*p);
    else FollowWithInterest(*p, *interest);
}

void CameraControl::FollowPlayer(engine::Object& p) {
    engine::Vec3 at = p.transform().position();
    auto* f = followTransform.get();
    if (f) {
        engine::Transform& ft = f->transform();
        if (followY) {
            ft.SetPosition(at + engine::Vec3{kFollowLead, 0, 0});
        } else {
            engine::Vec3 fp = ft.position();
            ft.SetPosition({at.x + kFollowLead, fp.y, fp.z});
        }
    }
    if (followOnYWhenGrounded) {
        auto* g = player.get();
        // Runs after the follow point was moved above, so a floor hit replaces the height set
        // there, even with followY on.
        if (g && CameraPlayer::Grounded(*g)) PutFollowOnFloor({at.x + kFollowLead, at.y}, kSnapRadius);
    }
    engine::Vec3 cam = transform().position();
    Blend({at.x + offset.x, cam.y, zDistance}, xSpeed);
    if (f) {
        // Read again after the first blend, so that this one keeps the new x and z and eases only
        // the height. The older position would pull x and z part of the way back.
        cam = transform().position();
        Blend({cam.x, f->transform().position().y + offset.y, cam.z}, ySpeed);
    }
}

void CameraControl::FollowWithInterest(engine::Object& p, engine::Object& interest) {
    engine::Vec3 a = p.transform().position();
    engine::Vec3 b = interest.transform().position();
    // Aims at the midpoint, without the offset: a mech at x 2 and a point at x 10 give 6. The
    // default xSpeed of 6 becomes a rate of 3.6.
    Blend({(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, zDistance}, xSpeed * kInterestRate);
}

void CameraControl::FollowSticky(engine::Object& interest) {
    engine::Vec3 o = interest.transform().position();
    Blend({o.x, o.y, stickyDistance}, kStickyRate);
}

}  // namespace vorlan
