#pragma once
// A drone that waits until the mech comes near, then homes in on it, lights
// its fuse within 4 units (or at once on contact) and blows up beside it.
// Shot down, it falls and explodes on the floor; a fuse lit before still fires.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {
class Rigidbody2D;
}

namespace vorlan {

class EnemyHealth;

class EKamikazeTurret : public engine::Component {
public:
    engine::ObjectRef player;
    engine::ObjectRef childy;  // the model that faces the mech
    engine::Ref<EnemyHealth> eh;
    engine::Ref<engine::Rigidbody2D> rb;
    float distanceToFollow = 5;
    float followSpeed = 3;  // units per second
    std::string smallExplosion, bigExplosion, beepbeep;  // sound clips
    bool goneOff = false;
    bool isFollowing = false;
    bool dead = false;
    engine::Vec3 rand;
    int bulletDamage = 10;  // of its blast

    static constexpr float kFuseDistanceSq = 16;  // 4 units
    static constexpr float kBlastDistanceSq = 4;  // 2 units
    static constexpr float kFuseDelay = 0.5f;
    static constexpr float kTouchDelay = 0.01f;
    static constexpr float kTurnOffDelay = 2;
    static constexpr float kTrauma = 0.3f;
    static constexpr float kFallGravity = 2;
    static constexpr float kTumble = 0.2f;
    static constexpr float kSpecialGain = 0.1f;

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;

    void Explode();
    void HurtAction();
    void TurnOff();

private:
    int Health() const;
    void PlayClip(const std::string& clip, float volume);
    void Cue(const char* state);
};

}  // namespace vorlan
