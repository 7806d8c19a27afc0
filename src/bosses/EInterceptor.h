#pragma once
// The gunship over Caran's lift. It holds a hover station and fires red
// bullets at the mech; once under 55 % of its health its big cannon runs a
// laser cycle: idle, aim (a red sight line toward where the mech stood),
// fire (a beam along that line, 120 to a mech still on it). Killed, it plays
// the victory music, releases the camera, sends the lift on, spins down and
// blows up on the ground.
#include <string>

#include "common/ReportedBoss.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace engine {
class AudioSource;
class Rigidbody2D;
}  // namespace engine

namespace vorlan {

class EnemyHealth;

class EInterceptor : public engine::Component, public ReportedBoss {
public:
    enum class LaserState { None = 0, Aiming = 1, Firing = 2 };

    engine::ObjectRef player;
    engine::Vec3 playerLastPosition;
    engine::Ref<EnemyHealth> eh;
    engine::Ref<engine::Rigidbody2D> rb;
    unsigned floor = 0;          // what the cannon's ray can hit
    engine::ObjectRef desiredPos;  // none: the object named "InterceptorDesiredPos"
    float flyForce = 5;
    float bulletSpeed = 4;
    int bulletDamage = 20;
    engine::ObjectRef smallGun, smallGunEnd;
    bool hasBigShot = false;
    engine::ObjectRef cannon, cannonGunEnd;
    engine::ObjectRef laser, redLaser;  // each one's first child: x scale is its length
    LaserState laserState = LaserState::None;
    bool dead = false;
    engine::ObjectRef isVisible;  // deactivated at death
    engine::ObjectRef model;      // tilted toward the mech
    engine::Ref<engine::AudioSource> aS, dying, laserAS, pistolAS;
    std::string laserCharge, laserFire, bossMusic, victory;
    bool amIVisible = false;

    static constexpr float kShootFirst = 4, kShootEvery = 1.5f;
    static constexpr float kBigShotBelow = 0.55f;
    static constexpr float kIdleTime = 1.2f, kAimTime = 1, kFireTime = 0.4f;
    static constexpr int kBeamDamage = 120;
    static constexpr float kGunKick = 1.3f;
    static constexpr float kAimTurn = 8, kGunSettle = 6;
    static constexpr float kTiltScale = 0.2f, kTiltMax = 10;
    static constexpr float kSpinY = 2, kSpinX = 0.2f;
    static constexpr float kFallGravity = 2, kFallKick = 2;
    static constexpr float kSightLength = 5;
    static constexpr float kBeamScale = 1.0f / 15;
    static constexpr float kCrashTrauma = 0.3f;
    static constexpr float kActuallyDieDelay = 2;
    static constexpr int kGroundLayer = 9;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;

    void Shoot();
    void BigShoot();
    void ActuallyDie();
    // The mech's continue: after its health is made whole, the fight starts over.
    void PlayerDied();

    int Health() const;
    int MaxHealth() const;
    // The attack under way, for the run report: "gun", "idle", "aiming", "firing" or "dead".
    std::string Attack() const;
    std::string ReportedState() const override { return Attack(); }

private:
    engine::Routine LaserStart(int ind);
    void BigGunAim();
    void Die();
    bool crashed_ = false;
};

}  // namespace vorlan
