#pragma once
// A machine-gun turret bolted to a ceiling (or, with `ceiling` off, to the
// floor). Its head tracks the mech and fires purple bullets while the mech is
// to its left, within 24 units and, for a ceiling turret, below it. Killed,
// the head breaks off and falls; `DestroyOnFloor` blows it up on the floor.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace vorlan {

class EnemyHealth;

class ETurrentAI : public engine::Component {
public:
    engine::ObjectRef player;
    engine::ObjectRef objToRotate;  // the head: aims, and breaks off at death
    float speed = 6;                // blend toward the aim per physics step (clamped to 0..1)
    engine::Ref<EnemyHealth> enemyHealth;
    float timeToStartShooting = 1.5f;
    float timeToRepeatShooting = 1;
    bool dead = false;
    bool ceiling = true;
    engine::Vec3 rand;  // whole numbers -20..19: the tumble
    engine::ObjectRef gunEnd;
    float bulletSpeed = 1;
    int bulletDamage = 10;

    static constexpr float kRange = 24;        // fires at a mech less than this to its left
    static constexpr float kCeilingAimUp = 2;  // a ceiling turret aims this far above the mech
    static constexpr float kFloorAimDown = 1;  // a floor turret this far below it
    static constexpr int kContactDamage = 50;
    static constexpr float kAnimOffDelay = 3;
    static constexpr float kHeadGravity = 2;
    static constexpr float kFloorHeadKick = 6;
    static constexpr float kTumble = 0.2f;

    void Start() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;

    void Shoot();
    void TurnOffAnim();
    void HurtAction();

private:
    int Health() const;
};

// On the turret's head: once the turret is dead and the head lands on the
// floor, it explodes, hides its model and turns the wreck off.
class DestroyOnFloor : public engine::Component {
public:
    bool dead = false;
    engine::ObjectRef oldparent;  // the turret's parent, turned off with the head
    engine::ObjectRef model;      // the visible model, parked far away on impact

    static constexpr float kTurnOffDelay = 1.2f;
    static constexpr float kTrauma = 0.3f;
    static constexpr float kSpecialGain = 0.1f;

    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void TurnOff();

private:
    bool landed_ = false;  // a bouncing head explodes once
};

}  // namespace vorlan
