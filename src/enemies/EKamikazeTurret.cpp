/*
 * Runs a drone that chases the mech, lights a timed fuse near it and blows up, or drops as a wreck
 * once its health is gone. Update starts the chase and the fuse, which ends in a delayed call to
 * Explode; touching the player shortens that delay. HurtAction only marks the drone dead and lets
 * it fall, and the collision handler sets off the explosion on the floor. Either explosion parks
 * the drone far away and leaves TurnOff to deactivate it later.
 */
#include "enemies/EKamikazeTurret.h"

#include <cmath>

#include "common/GVars.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemyPools.h"
#include "enemies/PlayerLink.h"
#include "enemies/TurretCommon.h"
#include "enemies/WalkerLink.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace vorlan {

using engine::Vec3;

namespace {
// Invoke and CancelInvoke below refer to these operations by name, so the strings must stay in
// step with theirs.
const auto reg = engine::RegisterType<EKamikazeTurret>("EKamikazeTurret")
                     .Field("distanceToFollow", &EKamikazeTurret::distanceToFollow)
                     .Field("followSpeed", &EKamikazeTurret::followSpeed)
                     .Field("smallExplosion", &EKamikazeTurret::smallExplosion)
                     .Field("bigExplosion", &EKamikazeTurret::bigExplosion)
                     .Field("beepbeep", &EKamikazeTurret::beepbeep)
                     .Field("bulletDamage", &EKamikazeTurret::bulletDamage)
                     .Op("Explode", &EKamikazeTurret::Explode)
                     .Op("HurtAction", &EKamikazeTurret::HurtAction)
                     .Op("TurnOff", &EKamikazeTurret::TurnOff);

constexpr Vec3 kParked{10000, 10000, 10000};
}  // namespace

void EKamikazeTurret::Start() {
    if (engine::Transform* m = PlayerLink::Mech()) player = &m->gameObject();
    eh = GetComponent<EnemyHealth>();
    rb = GetComponent<engine::Rigidbody2D>();
    const auto& kids = transform().children();
    childy = kids.empty() ? nullptr : &kids.front()->gameObject();
}

// A missing health component counts as zero, so HurtAction then treats the drone as shot down.
int EKamikazeTurret::Health() const {
    const EnemyHealth* h = eh.get();
    return h ? h->health : 0;
}

void EKamikazeTurret::PlayClip(const std::string& clip, float volume) {
    if (clip.empty()) return;
    if (auto* a = GetComponent<engine::AudioSource>()) a->PlayOneShot(clip, volume);
}

// The warning glow follows what the drone is doing.
void EKamikazeTurret::Cue(const char* state) {
    if (auto* a = GetComponent<engine::Animator>()) a->SetBool(state, true);
}

void EKamikazeTurret::Update() {
    engine::Transform* m = PlayerLink::Mech();
    const Vec3 pos = transform().position();
    if (!dead && m) {
        const float distSq = turret::DistSq(m->position(), pos);
        // Squares are compared to save a root: at the default 5 units the limit is 25, so a mech
        // 4.5 units away (20.25) starts the chase but not yet the fuse, which needs less than 16.
        // The flag is not cleared again, so a mech that gets away is still followed.
        if (!isFollowing && distSq < distanceToFollow * distanceToFollow) {
            isFollowing = true;
            Cue("isFollowing");
        }
        if (isFollowing) {
            // Normalizing makes the pace independent of distance: at speed 3 and a 0.02 s frame
            // the step is 0.06 units.
            const Vec3 step = (m->position() - pos).Normalized() * (followSpeed * engine::Time::deltaTime());
            if (auto* body = rb.get()) body->MovePosition({pos.x + step.x, pos.y + step.y});
            else transform().SetPosition(pos + step);
        }
        // The flag lets the fuse be lit once; without it every frame within range would schedule
        // another Explode.
        if (distSq < kFuseDistanceSq && !goneOff) {
            goneOff = true;
            Cue("goneOff");
            PlayClip(beepbeep, 0.5f);
            Invoke("Explode", kFuseDelay);
        }
    }
    if (Health() <= 0) {
        transform().Rotate(rand * kTumble);
    } else if (engine::Object* model = childy.get(); model && m) {
        model->transform().SetEulerAngles({0, 0, turret::AngleToward(pos, m->position()) + 180});
    }
}

void EKamikazeTurret::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (!c.gameObject) return;
    if (c.gameObject->CompareTag("Player")) {
        goneOff = true;
        Cue("goneOff");
        // The half-second fuse may already be running. Dropping it first leaves just the short
        // one, so Explode does not run a second time.
        CancelInvoke("Explode");
        Invoke("Explode", kTouchDelay);
        WalkerLink::Burn(1, false, transform().position());
        return;
    }
    if (!dead || c.gameObject->layer() != engine::Layers::NameToLayer("Floor")) return;
    // The explosion is taken before anything changes. If none is available the wreck stays where
    // it is, and a later contact with the floor can try again.
    engine::Object* boom = EnemyPools::Take("NormalExplosionSansDecal");
    if (!boom) return;
    PlayClip(bigExplosion, 1);
    boom->transform().SetPosition(transform().position() - Vec3{0, 1, 0});
    boom->SetActive(true);
    transform().SetPosition(kParked);
    Invoke("TurnOff", kTurnOffDelay);
    GVars::trauma += kTrauma;
    WalkerLink::AddSpecial(kSpecialGain);
}

void EKamikazeTurret::Explode() {
    engine::Object* boom = EnemyPools::Take("NormalExplosionSansDecal");
    if (!boom) return;
    PlayClip(smallExplosion, 1);
    // The distance must be measured before the drone is parked, or the mech would be out of reach.
    // The limit is on the square: 1.9 units gives 3.61 and hurts, 2.1 gives 4.41 and does not.
    if (engine::Transform* m = PlayerLink::Mech();
        m && turret::DistSq(m->position(), transform().position()) < kBlastDistanceSq && PlayerLink::mechApplyDamage)
        PlayerLink::mechApplyDamage(bulletDamage);
    boom->transform().SetPosition(transform().position());
    boom->SetActive(true);
    transform().SetPosition(kParked);
    Invoke("TurnOff", kTurnOffDelay);
    GVars::trauma += kTrauma;
}

void EKamikazeTurret::HurtAction() {
    // Hits that leave some health do nothing here, and the dead flag keeps a further hit from
    // drawing a new spin.
    if (dead || Health() > 0) return;
    if (auto* body = rb.get()) body->gravityScale = kFallGravity;
    rand = turret::DrawSpin();
    dead = true;
}

void EKamikazeTurret::TurnOff() { gameObject().SetActive(false); }

}  // namespace vorlan
