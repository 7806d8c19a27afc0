/*
 * Holds two simple shooters that fire pooled shots: a door gun on a repeating timer and a mortar
 * that counts down in Update. The gun aims each bullet at where the mech is at that moment, while
 * the mortar pays the mech no heed and pushes its bomb along the muzzle's up axis. When health
 * runs out, HurtAction destroys the gun but only deactivates the mortar.
 */
#include "enemies/ETurretDoor.h"

#include "enemies/EnemyBullet.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemyPools.h"
#include "enemies/PlayerLink.h"
#include "enemies/TurretCommon.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody2D.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<ETurretDoor>("ETurretDoor")
                     .Op("Shoot", &ETurretDoor::Shoot)
                     .Op("HurtAction", &ETurretDoor::HurtAction);
const auto regMortar = engine::RegisterType<EMortar>("EMortar")
                           .Field("gunEnd", &EMortar::gunEnd)
                           .Field("timer", &EMortar::timer)
                           .Op("Fire", &EMortar::Fire)
                           .Op("HurtAction", &EMortar::HurtAction);

// A missing health component reads as zero, so the first HurtAction then removes the shooter.
int HealthOf(const engine::Ref<EnemyHealth>& r) {
    const EnemyHealth* h = r.get();
    return h ? h->health : 0;
}
}  // namespace

void ETurretDoor::Start() {
    eh = GetComponent<EnemyHealth>();
    if (engine::Transform* m = PlayerLink::Mech()) player = &m->gameObject();
    InvokeRepeating("Shoot", kFirstShot, kPeriod);
}

void ETurretDoor::Shoot() {
    engine::Transform* m = PlayerLink::Mech();
    if (!m) return;
    // With no mech or no free bullet this shot is skipped, and the repeating timer tries again 1.2
    // s later.
    engine::Object* shot = EnemyPools::TakeTagged("Enemy Bullet");
    if (!shot) return;
    const engine::Vec3 pos = transform().position();
    shot->transform().SetPosition(pos);
    if (auto* b = shot->GetComponent<EnemyBullet>()) {
        b->speed = kBulletSpeed;
        b->angle = turret::AngleToward(pos, m->position());
        b->damage = kBulletDamage;
    }
    shot->SetActive(true);
}

void ETurretDoor::HurtAction() {
    if (HealthOf(eh) <= 0) world().Destroy(&gameObject());
}

// The search includes children, so the mortar's health may sit on a part of it.
void EMortar::Start() { enemyHealth = gameObject().GetComponentInChildren<EnemyHealth>(); }

void EMortar::Update() {
    timer -= engine::Time::deltaTime();
    if (timer > 0) return;
    Fire();
    // The timer restarts from the full period, and any overshoot is dropped: a frame that ends at
    // -0.01 makes that gap 2.01 s. It also restarts when Fire found no bomb.
    timer = kPeriod;
}

void EMortar::Fire() {
    engine::Object* bomb = EnemyPools::Take("EnemyBulletRedBomb");
    if (!bomb) return;
    engine::Transform* muzzle = gunEnd ? &gunEnd->transform() : &transform();
    bomb->transform().SetPosition(muzzle->position());
    bomb->SetActive(true);
    if (engine::Object* end = gunEnd.get())  // the barrel carrying the muzzle kicks
        if (engine::Transform* barrel = end->transform().parent()) turret::FireCue(&barrel->gameObject());
    if (auto* body = bomb->GetComponent<engine::Rigidbody2D>()) {
        // The muzzle's tilt sets the direction and the constant the strength: upright gives (0,
        // 0.08), and 45 degrees gives about 0.057 on each axis.
        const engine::Vec3 up = muzzle->up() * kLaunchImpulse;
        body->AddForce({up.x, up.y}, engine::ForceMode2D::Impulse);
    }
}

void EMortar::HurtAction() {
    if (HealthOf(enemyHealth) > 0) return;
    engine::log::Debug("mortar \"", gameObject().name(), "\" destroyed");
    gameObject().SetActive(false);
}

}  // namespace vorlan
