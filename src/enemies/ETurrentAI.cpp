/*
 * Drives a fixed gun whose separate head turns toward the mech and fires on a repeating timer,
 * then makes that head a falling wreck. FixedUpdate aims the head, while Shoot decides from the
 * turret's own position whether to fire and at what angle. HurtAction stops the timer, detaches
 * the head, gives it a body and arms the DestroyOnFloor on it. That component waits for the floor,
 * explodes once, and later switches off the head and the turret's former parent.
 */
#include "enemies/ETurrentAI.h"

#include "enemies/EnemyBullet.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemyPools.h"
#include "enemies/PlayerLink.h"
#include "enemies/TurretCommon.h"
#include "enemies/WalkerLink.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace vorlan {

using engine::Vec3;

namespace {
const auto reg = engine::RegisterType<ETurrentAI>("ETurrentAI")
                     .Field("objToRotate", &ETurrentAI::objToRotate)
                     .Field("speed", &ETurrentAI::speed)
                     .Field("timeToStartShooting", &ETurrentAI::timeToStartShooting)
                     .Field("timeToRepeatShooting", &ETurrentAI::timeToRepeatShooting)
                     .Field("ceiling", &ETurrentAI::ceiling)
                     .Field("gunEnd", &ETurrentAI::gunEnd)
                     .Field("bulletSpeed", &ETurrentAI::bulletSpeed)
                     .Field("bulletDamage", &ETurrentAI::bulletDamage)
                     .Op("Shoot", &ETurrentAI::Shoot)
                     .Op("TurnOffAnim", &ETurrentAI::TurnOffAnim)
                     .Op("HurtAction", &ETurrentAI::HurtAction);
const auto regFloor = engine::RegisterType<DestroyOnFloor>("DestroyOnFloor")
                          .Field("model", &DestroyOnFloor::model)
                          .Op("TurnOff", &DestroyOnFloor::TurnOff);

constexpr Vec3 kParked{10000, 10000, 10000};
constexpr int kWreckLayer = 14;
}  // namespace

void ETurrentAI::Start() {
    if (engine::Transform* m = PlayerLink::Mech()) player = &m->gameObject();
    enemyHealth = GetComponent<EnemyHealth>();
    InvokeRepeating("Shoot", timeToStartShooting, timeToRepeatShooting);
    // Drawn once, so the wreck turns at a steady rate: a component of 10 adds 10 * 0.2 = 2 per
    // physics step.
    rand = turret::DrawSpin();
    Invoke("TurnOffAnim", kAnimOffDelay);
}

int ETurrentAI::Health() const {
    const EnemyHealth* h = enemyHealth.get();
    return h ? h->health : 0;
}

void ETurrentAI::FixedUpdate() {
    engine::Object* head = objToRotate.get();
    if (!head) return;
    engine::Transform& t = head->transform();
    if (!dead) {
        engine::Transform* m = PlayerLink::Mech();
        if (!m) return;
        const Vec3 to = m->position() - t.position();
        // A zero vector gives no direction to look along, so the head keeps its rotation for this
        // step.
        if (to.x == 0 && to.y == 0 && to.z == 0) return;
        const engine::Quat aim = engine::Quat::LookRotation(to, {0, 1, 0});
        // The blend is clamped to 1, so the default speed of 6 puts the head straight on the aim
        // each step. Only values below 1 make it lag: 0.25 covers a quarter of the remaining turn
        // per step.
        t.SetRotation(engine::Quat::Lerp(t.rotation(), aim, engine::math::Clamp01(speed)));
    } else if (!ceiling) {
        t.Rotate(rand * kTumble);
    }
}

void ETurrentAI::Shoot() {
    engine::Transform* m = PlayerLink::Mech();
    if (!m) return;
    const Vec3 pos = transform().position();
    const Vec3 mp = m->position();
    // Both x limits are strict: with the mech at x = 10 the turret fires only from between 10 and
    // 34. The timer keeps running when a test fails, so the next call simply checks again.
    if (!(pos.x > mp.x) || !gameObject().activeInHierarchy() || dead || !(pos.x < mp.x + kRange) ||
        WalkerLink::Health() <= 0 || (ceiling && !(pos.y > mp.y)))
        return;
    engine::Transform* muzzle = gunEnd ? &gunEnd->transform() : &transform();
    // The flash is optional and a shot goes on without it, whereas an empty bullet pool ends the
    // call after the flash and the firing cue have played.
    if (engine::Object* flash = EnemyPools::Take("MuzzleMG")) {
        flash->transform().SetPosition(muzzle->position());
        flash->transform().SetEulerAngles({0, 0, turret::AngleToward(pos, mp)});
        flash->SetActive(true);
    }
    turret::FireCue(objToRotate.get());
    engine::Object* shot = EnemyPools::Take("EnemyBulletPurple");
    if (!shot) return;
    shot->transform().SetPosition(muzzle->position());
    // With the mech at y = 3 a ceiling turret aims at y = 5 and a floor turret at y = 2.
    const Vec3 target = mp + Vec3{0, ceiling ? kCeilingAimUp : -kFloorAimDown, 0};
    if (auto* b = shot->GetComponent<EnemyBullet>()) {
        b->angle = turret::AngleToward(pos, target);
        b->speed = bulletSpeed;
        b->damage = bulletDamage;
    }
    // Switched on last, so that whatever the bullet does on becoming active sees this shot's
    // position, angle, speed and damage.
    shot->SetActive(true);
}

void ETurrentAI::TurnOffAnim() {
    if (auto* a = GetComponent<engine::Animator>()) a->SetEnabled(false);
}

void ETurrentAI::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (dead || !c.gameObject || !c.gameObject->CompareTag("Player")) return;
    if (PlayerLink::mechApplyDamage) PlayerLink::mechApplyDamage(kContactDamage);
    WalkerLink::Burn(1, false, transform().position());
}

void ETurrentAI::HurtAction() {
    if (dead || Health() > 0) return;
    // Set before the head is looked up, so a turret without one still stops firing and ignores
    // further hits.
    dead = true;
    CancelInvoke("Shoot");
    engine::Object* head = objToRotate.get();
    if (!head) return;
    // Once detached, the head moves free of the turret and can no longer reach the turret's parent
    // through its own transform, which is why that parent is handed to DestroyOnFloor below.
    head->transform().SetParent(nullptr);
    head->SetLayer(kWreckLayer);
    if (auto* own = GetComponent<engine::CircleCollider2D>()) own->SetEnabled(false);
    if (auto* hc = head->GetComponent<engine::CircleCollider2D>()) hc->SetEnabled(true);
    auto* body = head->AddComponent<engine::Rigidbody2D>();
    body->gravityScale = kHeadGravity;
    if (auto* d = head->GetComponent<DestroyOnFloor>()) {
        d->dead = true;
        engine::Transform* p = transform().parent();
        d->oldparent = p ? &p->gameObject() : nullptr;
    }
    // Equal impulses along x and y throw a floor turret's head up at 45 degrees before it falls
    // back. A ceiling head needs no kick and just drops.
    if (!ceiling) {
        body->AddForce({kFloorHeadKick, 0}, engine::ForceMode2D::Impulse);
        body->AddForce({0, kFloorHeadKick}, engine::ForceMode2D::Impulse);
        head->transform().Rotate(rand * kTumble);
    }
}

void DestroyOnFloor::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (!dead || landed_ || !c.gameObject || c.gameObject->layer() != engine::Layers::NameToLayer("Floor")) return;
    landed_ = true;
    engine::Object* boom = EnemyPools::Take("NormalExplosion");
    WalkerLink::AddSpecial(kSpecialGain);
    if (auto* a = GetComponent<engine::AudioSource>()) a->Play();
    Invoke("TurnOff", kTurnOffDelay);
    // Only the model is moved away; the head itself stays active so that its sound and the pending
    // TurnOff can run.
    if (engine::Object* m = model.get()) m->transform().SetPosition(kParked);
    // The special gain, the sound and the shutdown are already under way, so an empty pool costs
    // only the visible blast and the shake.
    if (!boom) return;
    const engine::Vec2 p = c.GetContact(0).point;
    boom->transform().SetPosition({p.x, p.y, 0});
    boom->SetActive(true);
    turret::WreckShake(kTrauma);
}

void DestroyOnFloor::TurnOff() {
    // This reference is null when the turret had no parent, and then only the head is switched
    // off.
    if (engine::Object* p = oldparent.get()) p->SetActive(false);
    gameObject().SetActive(false);
}

}  // namespace vorlan
