#pragma once
// A gun set in a door or wall: from 2 s after it starts it fires a slow
// bullet at the mech every 1.2 s, wherever the mech is. Killed, it is gone.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace vorlan {

class EnemyHealth;

class ETurretDoor : public engine::Component {
public:
    engine::Ref<EnemyHealth> eh;
    engine::ObjectRef player;

    static constexpr float kFirstShot = 2;
    static constexpr float kPeriod = 1.2f;
    static constexpr float kBulletSpeed = 2;
    static constexpr int kBulletDamage = 10;

    void Start() override;
    void Shoot();
    void HurtAction();
};

// A launcher that lobs a bomb along its muzzle's up axis every 2 s.
class EMortar : public engine::Component {
public:
    engine::Ref<EnemyHealth> enemyHealth;
    engine::ObjectRef gunEnd;  // its up axis is the firing direction
    float timer = 2;

    static constexpr float kPeriod = 2;
    static constexpr float kLaunchImpulse = 0.08f;

    void Start() override;
    void Update() override;
    void Fire();
    void HurtAction();
};

}  // namespace vorlan
