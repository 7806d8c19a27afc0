#pragma once
// A cactus. An ordinary one flies off, spinning, when shot and explodes where
// it lands; a mine (`enemy`) beeps when the mech comes near and goes off
// `timeToExplode` seconds later, hurting the mech if it is still close. A
// mine that is shot first goes off harmlessly.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {
class AudioSource;
class BoxCollider2D;
class Rigidbody2D;
}  // namespace engine

namespace vorlan {

class EnemyHealth;

class ECactus : public engine::Component {
public:
    bool enemy = false;
    bool dead = false;
    engine::Ref<engine::BoxCollider2D> col;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::AudioSource> aS;
    engine::Ref<EnemyHealth> eh;
    engine::ObjectRef player;
    engine::Vec3 rand;  // the spin of a flown-off cactus
    float distToExplode = 5;
    float timeToExplode = 1;
    int damage = 100;
    std::string bigExplosionSound;
    std::string beepbeep;
    engine::ObjectRef warning;  // shown from the beep on: the mine's light

    static constexpr int kWreckLayer = 14;
    static constexpr int kGroundLayer = 9;
    static constexpr float kTurnOffDelay = 1.2f;
    static constexpr float kFlyGravity = 2;
    static constexpr float kFlyImpulse = 1.5f;
    static constexpr float kSpin = 4;
    static constexpr engine::Vec3 kAway{1000, 1000, 1000};

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;

    void HurtAction();
    void DistExplode();
    void Explode();
    void FlyOff();
    void TurnOff();

private:
    void PlayClip(const std::string& clip);
    void Blow(engine::Object& boom, engine::Vec3 at);
};

}  // namespace vorlan
