/*
 * Flies a missile by its rigid body, homes it in after a delay and switches it off once its flight
 * is over. With isAnubis set it hunts the mech and hits by distance; otherwise it chases the
 * closest enemy and hits on collision. Awake gathers the components once, and OnEnable resets
 * health, collider, scale and timers for each new flight. spent_ marks a flight that has already
 * ended in a hit or been shot down, and Update, the collision handler and HurtAction all stop on
 * it.
 */
#include "player/PhoenixMissile.h"

#include "common/BulletPooler.h"
#include "common/GVars.h"
#include "enemies/EnemyHealth.h"
#include "enemies/PlayerLink.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/ShotImpact.h"

namespace vorlan {

using engine::Vec2;
using engine::Vec3;

namespace {
// The Op names match the strings passed to Invoke and CancelInvoke below; change them together.
const auto reg = engine::RegisterType<PhoenixMissile>("PhoenixMissile")
                     .Field("speed", &PhoenixMissile::speed)
                     .Field("turnSpeed", &PhoenixMissile::turnSpeed)
                     .Field("damage", &PhoenixMissile::damage)
                     .Field("isAnubis", &PhoenixMissile::isAnubis)
                     .Field("aS", &PhoenixMissile::aS)
                     .Field("smallExplosion2", &PhoenixMissile::smallExplosion2)
                     .Field("impact", &PhoenixMissile::impact)
                     .Field("boss", &PhoenixMissile::boss)
                     .Op("StartHoming", &PhoenixMissile::StartHoming)
                     .Op("ExplodeAfterTime", &PhoenixMissile::ExplodeAfterTime)
                     .Op("TurnOff", &PhoenixMissile::TurnOff)
                     .Op("HurtAction", &PhoenixMissile::HurtAction)
                     .Op("FiredBy", &PhoenixMissile::FiredBy);

// Far from the play area, so a spent missile is out of view while its sound plays.
constexpr Vec3 kParked{10000, 10000, 10000};


Vec2 Flat(Vec3 v) { return {v.x, v.y}; }
}  // namespace

void PhoenixMissile::Awake() {
    eh = GetComponent<EnemyHealth>();
    rb = GetComponent<engine::Rigidbody2D>();
    if (!aS) aS = GetComponent<engine::AudioSource>();
    // Has to be read before the first hit, which sets the scale to zero.
    restScale_ = transform().localScale();
    col = GetComponent<engine::CircleCollider2D>();
    if (engine::Transform* m = PlayerLink::Mech()) player = &m->gameObject();
    if (auto* body = rb.get()) body->AddForce(Flat(transform().forward()) * speed, engine::ForceMode2D::Impulse);
    Invoke("StartHoming", kHomingDelay);
    myImpact = shot_impact::Make(*this, impact);
}

// Timers left from the last flight are cancelled first; a pending TurnOff would otherwise switch
// the new flight off early.
void PhoenixMissile::OnEnable() {
    CancelInvoke("ExplodeAfterTime");
    CancelInvoke("TurnOff");
    spent_ = false;
    transform().SetLocalScale(restScale_);  // a hit left it at zero
    if (auto* h = eh.get()) {
        // HurtAction goes by this health, so a missile that was shot down must start full again.
        h->health = h->maxHealth;
        h->dead = false;
    }
    if (auto* c = col.get()) c->SetEnabled(true);
    homing = false;
    CancelInvoke("StartHoming");
    Invoke("StartHoming", kHomingDelay);
    if (isAnubis)
        if (engine::Object* b = boss.get(); b && rb)
            rb->AddForce(Flat(transform().position() - b->transform().position()) * kBossPush,
                         engine::ForceMode2D::Impulse);
    Invoke("ExplodeAfterTime", kLifetime);
}

// A flight that hits nothing therefore ends one second after kLifetime.
void PhoenixMissile::ExplodeAfterTime() { Invoke("TurnOff", 1); }

void PhoenixMissile::TurnOff() { gameObject().SetActive(false); }

// The missile's own health puts it among the live enemies: it must not chase itself.
EnemyHealth* PhoenixMissile::ClosestOtherEnemy() const {
    const Vec3 pos = transform().position();
    EnemyHealth* best = nullptr;
    float bestSq = 0;
    for (EnemyHealth* e : EnemyHealth::Pool) {
        // Other missiles of this type are skipped as well, so a salvo does not chase itself.
        if (e == eh.get() || e->gameObject().GetComponent<PhoenixMissile>()) continue;
        const Vec3 d = e->transform().position() - pos;
        const float sq = d.x * d.x + d.y * d.y + d.z * d.z;
        // Squared distances order the same as real ones: an offset of (3, 4) gives 25 and beats
        // (6, 0) with 36. On a tie the earlier entry stays, and an empty pool gives null.
        if (!best || sq < bestSq) {
            best = e;
            bestSq = sq;
        }
    }
    return best;
}

// Takes the missile out of play but leaves it active for turnOffAfter seconds, so its sound can
// finish. The position is lost here, so callers place their explosion first.
void PhoenixMissile::Park(float turnOffAfter) {
    if (auto* c = col.get()) c->SetEnabled(false);
    transform().SetPosition(kParked);
    if (auto* body = rb.get()) {
        body->SetPosition(Flat(kParked));
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
    Invoke("TurnOff", turnOffAfter);
}

void PhoenixMissile::HitMech() {
    // Set before the damage goes out, so a collision in the same frame cannot count the hit twice.
    spent_ = true;
    if (PlayerLink::mechApplyDamage) PlayerLink::mechApplyDamage(damage);
    if (engine::Object* boom = BulletPooler::Take("NormalExplosion")) {
        boom->transform().SetPosition(transform().position());
        boom->SetActive(true);
        GVars::trauma = GVars::trauma < 0.3f ? GVars::trauma + 0.1f : 0.3f;
    }
    if (auto* a = aS.get()) a->Play();
    Park(1);
}

void PhoenixMissile::Update() {
    if (spent_) return;
    engine::Object* target = nullptr;
    if (isAnubis) {
        engine::Transform* m = PlayerLink::Mech();
        player = m ? &m->gameObject() : nullptr;
        target = player.get();
        // Distance alone decides here, so the mech is hit even without a contact between
        // colliders.
        if (target && Vec3::Distance(target->transform().position(), transform().position()) < kHitReach) {
            HitMech();
            return;
        }
    } else {
        // When no other enemy is found, the former target is kept for as long as its handle still
        // resolves.
        if (EnemyHealth* e = ClosestOtherEnemy()) nearestEnemy = &e->gameObject();
        target = nearestEnemy.get();
    }
    engine::Rigidbody2D* body = rb.get();
    // Without a target the missile keeps the velocity and spin it has.
    if (!target || !body) return;
    const Vec3 pos = transform().position();
    Vec3 d;
    if (homing) {
        d = (target->transform().position() - pos).Normalized();
    } else {
        const Vec2 v = body->velocity();
        d = Vec3{v.x, v.y, 0}.Normalized();
    }
    const Vec3 up = transform().up();
    // The sine of the angle between the wanted direction and the nose, as long as both lie in the
    // plane. Nose up (0, 1) and target to the right (1, 0) give 1, so the spin is negative:
    // clockwise, towards the target. Once aligned it is 0.
    const float c = Vec3::Cross(d, up).z;
    if (homing) {
        // Speed always follows the nose, so turning the body is what bends the path.
        body->SetVelocity(Flat(up) * speed);
        body->SetAngularVelocity(-c * turnSpeed);
    } else {
        // Before homing, the velocity is left to physics and only the nose turns to follow it.
        body->SetAngularVelocity(-kNoseTurn * c);
    }
}

void PhoenixMissile::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (spent_ || !c.gameObject) return;
    if (isAnubis) {
        engine::Object* m = player.get();
        // Touching anything else does not end this flight; it counts only with the mech within
        // reach.
        if (m && Vec3::Distance(m->transform().position(), transform().position()) < kHitReach) HitMech();
        return;
    }
    if (c.gameObject->layer() != engine::Layers::NameToLayer("Enemy")) return;
    spent_ = true;
    const Vec3 pos = transform().position();
    if (auto* h = c.gameObject->GetComponent<EnemyHealth>()) {
        h->ApplyDamage(damage);
        h->ApplyKnockback(pos, damage);
    }
    const auto& contact = c.GetContact(0);
    shot_impact::Show(myImpact, contact.point, contact.normal, pos.z);
    if (auto* a = aS.get()) a->Play();
    if (auto* cc = col.get()) cc->SetEnabled(false);
    // Zero scale hides the missile where it struck while the sound plays; OnEnable restores the
    // size.
    transform().SetLocalScale({0, 0, 0});
    if (auto* body = rb.get()) {
        body->SetVelocity({0, 0});
        body->SetAngularVelocity(0);
    }
    Invoke("TurnOff", 1);
}

// Shot down by the player's own fire.
void PhoenixMissile::HurtAction() {
    EnemyHealth* h = eh.get();
    // Hits that leave some health change nothing, and a missile that has already struck cannot
    // also be shot down.
    if (!h || h->health > 0 || spent_) return;
    if (auto* c = col.get()) c->SetEnabled(false);
    engine::Object* boom = BulletPooler::Take("NormalExplosion");
    if (!boom) return;
    spent_ = true;
    if (auto* a = aS.get(); a && !smallExplosion2.empty()) a->PlayOneShot(smallExplosion2, 1);
    // The explosion sits one unit below the missile, and is placed before Park moves the missile
    // away.
    boom->transform().SetPosition(transform().position() - Vec3{0, 1, 0});
    boom->SetActive(true);
    Park(2);
    GVars::trauma = GVars::trauma <= 0.15f ? GVars::trauma + 0.1f : 0.15f;
}

}  // namespace vorlan
