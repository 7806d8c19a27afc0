#pragma once
// A rolling bomb: it rolls one way, lights its fuse (a beep) within 4 units of
// the mech and blows up half a second later, or at once when it touches the
// mech; the blast hurts a mech closer than 5 units. Shot down, it explodes
// harmlessly 2 s later, though a fuse already lit still goes off.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Animator;
class AudioSource;
class Rigidbody2D;
}  // namespace engine

namespace vorlan {

class EnemyHealth;

class EnemyWheely : public engine::Component {
public:
    enum class States { walking = 0, stopped = 1, dead = 2 };

    engine::ObjectRef player;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<EnemyHealth> ehealth;
    States myState = States::walking;
    int bulletDamage = 10;  // of its blast
    float walkSpeed = 4;
    std::string bigExplosion, smallExplosion, beepbeep;  // sound clips
    engine::Ref<engine::AudioSource> aS;
    bool goneOff = false;
    float slopeForce = 0;
    float slopeForceRayLength = 0;
    unsigned floorMask = 0;
    float distToFloor = 1.4f;
    int direction = -1;
    engine::Ref<engine::Animator> anim;
    bool dead = false;

    static constexpr float kFuseDistanceSq = 16;   // 4 units
    static constexpr float kBlastDistanceSq = 25;  // 5 units
    static constexpr float kFuseDelay = 0.5f;
    static constexpr float kTouchDelay = 0.01f;
    static constexpr float kFuseSlowdown = 0.8f;
    static constexpr float kPlusXBoost = 2;  // rolling toward +x is this much faster
    static constexpr float kDeactivateDelay = 2;
    static constexpr float kTurnOffDelay = 2;
    static constexpr float kTrauma = 0.3f;
    static constexpr float kSpecialGain = 0.1f;

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;

    void Explode();
    void HurtAction();
    void Die();
    void Deactivate();
    void TurnOff();
    bool IsGrounded() const;
    bool OnSlope() const;

private:
    int Health() const;
    void PlayClip(const std::string& clip, float volume);
};

}  // namespace vorlan
