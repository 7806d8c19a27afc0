/*
 * Steers a flying gun around the mech, fires pooled bullets and turns the flier into a falling
 * wreck when its health is gone. OnEnable finds the components and starts two timers: ChooseSide
 * repeats, while Shoot schedules its own successor. FixedUpdate and Update go by the health left,
 * the collision code by `dead`. KnockbackAction passes damage on to the health component;
 * HurtAction switches to the wreck, which tumbles until it meets the floor, explodes and is turned
 * off.
 */
#include "enemies/EFlyingTurret.h"

#include <cmath>

#include "enemies/EnemyBullet.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemyPools.h"
#include "enemies/PlayerLink.h"
#include "enemies/TurretCommon.h"
#include "enemies/WalkerLink.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace vorlan {

using engine::Vec3;

namespace {
const auto reg = engine::RegisterType<EFlyingTurret>("EFlyingTurret")
                     .Field("dir", &EFlyingTurret::dir)
                     .Field("desiredPos", &EFlyingTurret::desiredPos)
                     .Field("flyForce", &EFlyingTurret::flyForce)
                     .Field("knockBackForce", &EFlyingTurret::knockBackForce)
                     .Field("smokePS", &EFlyingTurret::smokePS)
                     .Field("gunEnd", &EFlyingTurret::gunEnd)
                     .Field("explosion", &EFlyingTurret::explosion)
                     .Field("shutDown", &EFlyingTurret::shutDown)
                     .Field("shoot", &EFlyingTurret::shoot)
                     .Field("bulletSpeed", &EFlyingTurret::bulletSpeed)
                     .Field("bulletDamage", &EFlyingTurret::bulletDamage)
                     .Field("timeToStartShooting", &EFlyingTurret::timeToStartShooting)
                     .Field("shootRepeat", &EFlyingTurret::shootRepeat)
                     .Op("ChooseSide", &EFlyingTurret::ChooseSide)
                     .Op("Shoot", &EFlyingTurret::Shoot)
                     .Op("KnockbackAction", &EFlyingTurret::KnockbackAction)
                     .Op("HurtAction", &EFlyingTurret::HurtAction)
                     .Op("TurnOff", &EFlyingTurret::TurnOff);

constexpr float kSideMin = 3, kSideMax = 4;
}  // namespace

void EFlyingTurret::OnEnable() {
    if (!gameObject().activeInHierarchy()) return;
    // A shot still pending from an earlier activation would start a second chain beside the new
    // one and double the rate of fire.
    CancelInvoke("Shoot");
    const auto& kids = transform().children();
    // The first child serves as the gun: Update aims it, and the crash hides it.
    childy = kids.empty() ? nullptr : &kids.front()->gameObject();
    eh = GetComponent<EnemyHealth>();
    rb = GetComponent<engine::Rigidbody2D>();
    if (engine::Transform* m = PlayerLink::Mech()) player = &m->gameObject();
    // The delay and the interval are drawn separately, and the interval then holds: 3.2 and 3.7
    // give choices at 3.2, 6.9 and 10.6 seconds.
    const float first = engine::Random::Range(kSideMin, kSideMax);
    InvokeRepeating("ChooseSide", first, engine::Random::Range(kSideMin, kSideMax));
    Invoke("Shoot", timeToStartShooting);
}

// A missing health component counts as no health, which stops steering and aiming.
int EFlyingTurret::Health() const {
    const EnemyHealth* h = eh.get();
    return h ? h->health : 0;
}

void EFlyingTurret::PlayClip(const std::string& clip, float volume) {
    if (clip.empty()) return;
    if (auto* a = GetComponent<engine::AudioSource>()) a->PlayOneShot(clip, volume);
}

// The draw is 0 or 1, so the same side can come up several times running.
void EFlyingTurret::ChooseSide() { dir = engine::Random::Range(0, 2) == 0 ? 1 : -1; }

void EFlyingTurret::FixedUpdate() {
    engine::Transform* m = PlayerLink::Mech();
    engine::Rigidbody2D* body = rb.get();
    if (Health() <= 0 || !m || !body) return;
    const float t = engine::Time::time();
    // The target point sways by 1 unit each way, in about 1.6 seconds along x and 1.8 along y. The
    // unequal periods keep the flier from tracing the same loop each time.
    Vec3 offset{desiredPos.x + std::sin(4 * t), desiredPos.y + std::cos(3.5f * t), 0};
    // On the other side the point moves 2 right and 3 down: a `desiredPos` of (4, 5) becomes (6,
    // 2) before the sway.
    if (dir != 1) offset += Vec3{2, -3, 0};
    const Vec3 to = m->position() + offset - transform().position();
    // Works like a spring, pulling harder the farther the flier is from its point: with `flyForce`
    // 2, a gap of (3, -1) gives a force of (6, -2).
    body->AddForce({to.x * flyForce, to.y * flyForce});
}

void EFlyingTurret::Update() {
    if (Health() > 0) {
        engine::Object* gun = childy.get();
        engine::Transform* m = PlayerLink::Mech();
        // The gun is turned half a circle from the line of fire: when the shot's angle is 30, the
        // gun stands at 210.
        if (gun && m)
            gun->transform().SetEulerAngles({0, 0, turret::AngleToward(transform().position(), m->position()) + 180});
    } else {
        transform().Rotate(rand * kTumble);
    }
}

void EFlyingTurret::Shoot() {
    // Returning here also ends the chain, as the next shot is scheduled at the bottom; OnEnable
    // starts a new one.
    if (!gameObject().activeInHierarchy()) return;
    engine::Transform* m = PlayerLink::Mech();
    const Vec3 pos = transform().position();
    // Without a `gunEnd` the shot leaves from the flier's own position. The angle is measured from
    // the flier's position in either case, not from the muzzle.
    engine::Transform* muzzle = gunEnd ? &gunEnd->transform() : &transform();
    if (m) {
        PlayClip(shoot, 0.52f);
        const float angle = turret::AngleToward(pos, m->position());
        if (engine::Object* flash = EnemyPools::Take("MuzzlePistol")) {
            flash->transform().SetPosition(muzzle->position());
            flash->transform().SetEulerAngles({0, 0, angle});
            flash->SetActive(true);
        }
        turret::FireCue(childy.get());
        if (engine::Object* shot = EnemyPools::Take("EnemyBulletRed")) {
            shot->transform().SetPosition(muzzle->position());
            // The bullet comes from a pool, so its values are written before it is activated;
            // otherwise it could wake with those of an earlier shot.
            if (auto* b = shot->GetComponent<EnemyBullet>()) {
                b->angle = angle;
                b->speed = bulletSpeed * 2;
                b->damage = bulletDamage;
            }
            shot->SetActive(true);
        }
    }
    // The chain goes on only while the flier is alive and the mech is present with health left.
    // The two parts of `shootRepeat` bound the random wait.
    if (!dead && m && WalkerLink::Health() > 0) Invoke("Shoot", engine::Random::Range(shootRepeat.x, shootRepeat.y));
}

void EFlyingTurret::KnockbackAction(engine::Value arg) {
    // Expects the source's position first and the damage second; a shorter list is ignored, damage
    // included.
    const auto& list = arg.AsList();
    if (list.size() < 2) return;
    const Vec3 from = list[0].AsVec3();
    const int damage = list[1].AsInt();
    if (auto* body = rb.get()) {
        // The push isn't normalised, so it grows with distance as well as damage: `knockBackForce`
        // 0.5, damage 10 and a source 3 to the left give 3 * 0.5 * 2 = 3 toward +x.
        const Vec3 push = (transform().position() - from) * (knockBackForce * (damage * 0.2f));
        body->AddForce({push.x, push.y}, engine::ForceMode2D::Impulse);
    }
    if (auto* h = eh.get()) h->ApplyDamage(damage);
}

void EFlyingTurret::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (!c.gameObject) return;
    // While alive, only contact with the player counts, and ramming costs both sides health. Once
    // `dead`, only the floor matters.
    if (!dead) {
        if (!c.gameObject->CompareTag("Player")) return;
        if (PlayerLink::mechApplyDamage) PlayerLink::mechApplyDamage(kContactDamage);
        WalkerLink::Burn(1, true, transform().position());
        if (auto* h = eh.get()) h->ApplyKnockback(c.gameObject->transform().position(), kRamSelfDamage);
        return;
    }
    if (crashed_ || c.gameObject->layer() != engine::Layers::NameToLayer("Floor")) return;
    PlayClip(explosion, 1);
    engine::Object* boom = EnemyPools::Take("NormalExplosion");
    WalkerLink::AddSpecial(kSpecialGain);
    if (!boom) return;
    // From here on, further floor contacts of the same wreck are ignored.
    crashed_ = true;
    const engine::Vec2 p = c.GetContact(0).point;
    boom->transform().SetPosition({p.x, p.y, 0});
    boom->SetActive(true);
    const auto& kids = transform().children();
    if (!kids.empty()) kids.front()->gameObject().SetActive(false);
    if (auto* col = GetComponent<engine::CircleCollider2D>()) col->SetEnabled(false);
    Invoke("TurnOff", kTurnOffDelay);
    turret::WreckShake(kTrauma);
}

void EFlyingTurret::HurtAction() {
    if (dead || Health() > 0) return;
    PlayClip(shutDown, 0.17f);
    // Shoot doesn't test `dead` before firing, so a shot already scheduled would still leave the
    // wreck.
    CancelInvoke("Shoot");
    if (engine::Object* smoke = smokePS.get()) smoke->SetActive(true);
    // FixedUpdate has stopped steering at zero health, so gravity alone now brings the wreck down.
    if (auto* body = rb.get()) body->gravityScale = kFallGravity;
    rand = turret::DrawSpin();
    dead = true;
}

void EFlyingTurret::TurnOff() { gameObject().SetActive(false); }

}  // namespace vorlan
