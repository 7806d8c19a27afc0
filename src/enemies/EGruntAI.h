#pragma once
// A soldier robot: it advances on a mech to its left, halts within 14 units
// (or at a ledge or wall) in its aiming pose, shoots red bullets on its timer,
// burns the mech on contact, and on its lethal "HurtAction" shuts down,
// explodes 1.3 s later and is parked far away until it turns off.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Animator;
class AudioSource;
class Rigidbody2D;
class Transform;
}  // namespace engine

namespace vorlan {

class EnemyHealth;

class EGruntAI : public engine::Component {
public:
    enum class States { walking = 0, stopped = 1, dead = 2 };

    engine::ObjectRef gunEnd;  // the muzzle point, the first child
    engine::ObjectRef player;  // the mech, refreshed from PlayerLink
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<EnemyHealth> ehealth;
    States myState = States::walking;
    float bulletSpeed = 5;
    int bulletDamage = 10;
    float walkSpeed = 4;
    float timeToShoot = 0;
    float repeatRate = 0;
    unsigned floorMask = 0;
    float distToFloor = 1.4f;
    int direction = -1;
    engine::Ref<engine::Animator> anim;
    bool regulus = false;
    bool isVisible = false;
    bool dead = false;
    std::string shutDown, explosion, shoot;  // sound clips

    static constexpr float kStopDistanceSq = 196;  // 14 units
    static constexpr float kSightAhead = 21;       // farthest right of the mech it still fires from
    static constexpr int kContactDamage = 50;
    static constexpr float kContactKnockback = 1.2f;
    static constexpr float kDeactivateDelay = 1.3f;
    static constexpr float kTurnOffDelay = 2;
    static constexpr float kBulletSpeedScale = 0.3f;
    static constexpr float kSpecialGain = 0.1f;

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;

    void Shoot();
    void HurtAction();
    void Die();
    void Deactivate();
    void TurnOff();

private:
    engine::Ref<engine::AudioSource> aS_;
    engine::Transform* Mech();
    bool IsGrounded() const;
    void PlayClip(const std::string& clip, float volume);
    int Health() const;
};

// On the grunt's model: its animation calls Shoot at the frame the gun fires.
class RemusShoot : public engine::Component {
public:
    engine::Ref<EGruntAI> grunt;
    void Awake() override;
    void Shoot();
};

}  // namespace vorlan
