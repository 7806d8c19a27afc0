#pragma once
// A hovering drone that keeps station above and ahead of the mech, swapping
// between two stations, and fires red bullets. Shots push it back (and cost
// it twice); ramming the mech burns it and bounces the drone off. Shot down,
// it smokes, tumbles and explodes on the floor.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Value.h"

namespace engine {
class Rigidbody2D;
}

namespace vorlan {

class EnemyHealth;

class EFlyingTurret : public engine::Component {
public:
    engine::Ref<EnemyHealth> eh;
    engine::ObjectRef player;
    int dir = 1;  // which hover station: +1 or -1
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Vec3 desiredPos{6, 5, 0};  // hover offset from the mech
    float flyForce = 0;
    float knockBackForce = 5;
    engine::ObjectRef smokePS;
    engine::Vec3 rand;
    bool dead = false;
    engine::ObjectRef gunEnd;
    std::string explosion, shutDown, shoot;  // sound clips
    engine::ObjectRef childy;                // the gun model that aims
    float bulletSpeed = 3;
    int bulletDamage = 20;
    float timeToStartShooting = 0.7f;
    engine::Vec2 shootRepeat{0.7f, 1.1f};

    static constexpr int kContactDamage = 50;
    static constexpr int kRamSelfDamage = 10;
    static constexpr float kFallGravity = 2;
    static constexpr float kTumble = 0.2f;
    static constexpr float kTurnOffDelay = 1;
    static constexpr float kTrauma = 0.3f;
    static constexpr float kSpecialGain = 0.1f;

    void OnEnable() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;

    void ChooseSide();
    void Shoot();
    void KnockbackAction(engine::Value arg);
    void HurtAction();
    void TurnOff();

private:
    int Health() const;
    void PlayClip(const std::string& clip, float volume);
    bool crashed_ = false;  // the wreck explodes once
};

}  // namespace vorlan
