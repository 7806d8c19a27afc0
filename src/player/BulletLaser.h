#pragma once
// The Behemoth's beam: one long-lived object on the mech that the shooting
// step shows, places and stretches each frame. Enemies inside its trigger
// take its damage ten times a second with a cyan spark at each end, and the
// beam burns two rounds of the laser's ammunition every tenth of a second.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {
class AudioSource;
class Collider2D;
class LineRenderer;
class Rigidbody2D;
}  // namespace engine

namespace vorlan {

class VorlanControl;

class BulletLaser : public engine::Component {
public:
    int damage = 0;  // per tick, set by the shooter each frame
    engine::Ref<engine::LineRenderer> lr;
    std::vector<engine::ObjectRef> collidedObj;  // enemies inside the beam, once per entry
    engine::Ref<VorlanControl> character;
    float timer = 0;        // until the next damage tick
    float bulletTimer = 0;  // until the next ammunition tick
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::AudioSource> audioSource;  // the hum
    engine::Ref<engine::AudioSource> hit;
    std::string hitClip;

    static constexpr float kTick = 0.1f;
    static constexpr int kRoundsPerTick = 2;
    static constexpr float kHitVolume = 0.6f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;

private:
    void DamageTick();
    void Spark(engine::Vec3 at, const engine::Quat& rotation);
    std::vector<engine::ObjectRef> tickList_;  // reused: enemies may leave while they are hurt
};

}  // namespace vorlan
