#pragma once
// The stronghold's last boss: a gunship pulled toward one target point after
// another, never running the same attack twice in a row: aimed bursts from
// two points, three homing missiles, a sweeping laser, a low swoop. Its death
// plays out in faster and faster small explosions, then it blows up, the
// victory plays and the end of the fight is put on the mech.
#include <string>
#include <vector>

#include "common/ReportedBoss.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/WorldRef.h"

namespace engine {
class Animator;
class AudioSource;
class Rigidbody2D;
}  // namespace engine

namespace vorlan {

class CameraFocus;
class EnemyHealth;

class E_Anubis : public engine::Component, public ReportedBoss {
public:
    unsigned laserLayer = 0;
    engine::ObjectRef CinemaTestFinish;
    engine::ObjectRef player;
    engine::Ref<EnemyHealth> eh;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::Animator> anim;
    engine::ObjectRef gunEnd;
    int rand = 3;
    bool dead = false;
    float flyForce = 5;
    float normalForce = 20;
    float swoopForce = 10;
    float bulletSpeed = 4;
    int bulletDamage = 20;
    engine::TemplateRef missilePrefab;
    std::vector<engine::ObjectRef> missiles;
    engine::ObjectRef laserChild;
    engine::ObjectRef laser;
    std::string victory;
    engine::Ref<CameraFocus> cam;
    engine::ObjectRef otherIsVisible;
    bool laserHit = false;
    engine::Vec3 desiredPos;
    engine::ObjectRef pos_TopRight, pos_Right, pos_Middle, pos_BottomRight, pos_BottomLeft;
    engine::Ref<engine::AudioSource> aS;
    std::string laserCharge, laserShoot, bulletShoot, dying, smallExplosion, largeExplosion, missileShoot;
    float explosionTimer = 0;
    float expOffset = 0;

    static inline engine::WorldRef<E_Anubis> _instance;

    static constexpr int kLaserDamage = 150;
    static constexpr float kLaserEnd = -135, kLaserTurn = 30;
    static constexpr float kBeamScale = 1.0f / 15;
    static constexpr float kDeathStep = 0.008f, kDeathFirst = 0.3f;
    static constexpr float kCinemaDelay = 1, kDestroyDelay = 3;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;

    void HurtAction();
    void BlowUp();
    void PlayDyingSound();
    void MoveCinemaToPlayer();
    void ChooseState();
    int GenerateRandomNumber();
    void Return();
    void Shoot();
    void LaserRotate();
    void FlyToDesired();

    int Health() const;
    // For the run report: "shoot", "missiles", "laser", "swoop", "dying" or "blown up".
    std::string ReportedState() const override;
    bool blownUp() const { return blownUp_; }

private:
    engine::Routine ShootAndMove();
    engine::Routine Missiles();
    engine::Routine Laser();
    engine::Routine Swoop();
    engine::Routine ShootMultiple(int multiplier);
    void Target(const engine::ObjectRef& point);
    void PlayAnim(const char* state);
    void Sound(const std::string& clip, float volume, float pitch = 1);
    bool blownUp_ = false;
};

// On the child that carries the boss's animator: the dying animation's events.
class AnubisDeathPassUp : public engine::Component {
public:
    void Kill();
    void PlayDeathSound();
};

}  // namespace vorlan
