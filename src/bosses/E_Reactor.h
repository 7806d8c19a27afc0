#pragma once
// The stronghold's reactor: a stationary boss that, at random, lobs three
// missiles from its small gun or aims its main gun (a red line toward where
// the mech stood, the beam along that line a second later). Out of health it
// goes off in a chain of small explosions, then bursts into flung pieces and
// lets the camera go.
#include <string>
#include <vector>

#include "common/ReportedBoss.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace engine {
class Animator;
class AudioSource;
class BoxCollider2D;
class Rigidbody2D;
}  // namespace engine

namespace vorlan {

class EnemyHealth;
class IsVisible;

class E_Reactor : public engine::Component, public ReportedBoss {
public:
    enum class ShootType { wait = 0, missile = 1, laser = 2 };
    enum class LaserState { None = 0, Aiming = 1, Firing = 2 };

    engine::Ref<EnemyHealth> enemyHealth;
    engine::Ref<engine::BoxCollider2D> box;
    engine::Ref<engine::Animator> anim;
    engine::ObjectRef mainGunEnd;
    engine::ObjectRef smallGunEnd;
    std::vector<engine::ObjectRef> pieces;  // each with a Rigidbody2D, gravity off until the end
    engine::Ref<IsVisible> CameraStopper;
    engine::TemplateRef missile;
    float missileSpeed = 6;
    engine::Ref<engine::AudioSource> aS;
    std::string laserCharge, laserShoot, missileShoot, smallExplosion, largeExplosion;
    bool dead = false;
    engine::ObjectRef explosions;
    ShootType myShootType = ShootType::wait;
    LaserState laserState = LaserState::None;
    unsigned laserLayer = 0;
    engine::ObjectRef laser;     // first child: the visible beam, x scale its length
    engine::ObjectRef redLaser;  // first child: the visible line
    engine::Vec3 playerLastPosition;

    static constexpr float kFirstAttack = 3;
    static constexpr int kLaserDamage = 150;
    static constexpr int kGroundLayer = 9;
    static constexpr float kRedLineScale = 5;
    static constexpr float kBeamScale = 1.0f / 15;
    static constexpr float kExplosionEvery = 0.2f;
    static constexpr float kBurstForce = 120, kBurstRadius = 20, kBurstUp = 3, kBurstTorque = 2;
    // Lobbed missiles left on the floor are cleared after this long.
    static constexpr float kMissileLife = 6;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void HurtAction();
    void ChangeState();
    void Return();
    void GetPlayer();
    // The mech's continue: the reactor (already made whole) goes back to waiting.
    void PlayerDied() { myShootType = ShootType::wait; }

    int Health() const;
    // For the run report: "waiting", "missile", "aiming", "firing", "exploding" or "broken".
    std::string ReportedState() const override;
    bool broken() const { return broken_; }

private:
    engine::Routine Missile();
    engine::Routine Laser();
    engine::Routine Explode();
    void Fire();
    void Sound(const std::string& clip, float volume);
    void PlayAnim(const char* state);
    void TurnBeams();
    void Burst();
    bool broken_ = false;
};

}  // namespace vorlan
