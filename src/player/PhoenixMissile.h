#pragma once
// A homing missile: the Phoenix's special launches a ring of them at the
// nearest enemies; the boss of the stronghold fires them at the mech. It
// noses along its flight for 0.4 s, then steers at its target, hurts what it
// hits, and turns off a second after a hit or thirteen seconds after launch.
// One with its own EnemyHealth can be shot down.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Value.h"

namespace engine {
class AudioSource;
class CircleCollider2D;
class Rigidbody2D;
}  // namespace engine

namespace vorlan {

class EnemyHealth;

class PhoenixMissile : public engine::Component {
public:
    engine::Ref<EnemyHealth> eh;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::ObjectRef nearestEnemy;
    float speed = 3;      // flight speed while homing; also the launch impulse
    float turnSpeed = 2;  // turn rate factor while homing
    int damage = 0;
    bool isAnubis = false;  // hunts the mech instead of enemies
    engine::ObjectRef player;
    bool homing = false;
    engine::Ref<engine::AudioSource> aS;
    std::string smallExplosion2;  // shot down
    engine::TemplateRef impact;
    engine::ObjectRef myImpact;
    engine::Ref<engine::CircleCollider2D> col;
    // Where the boss that fired it stands; the launch pushes away from it.
    engine::ObjectRef boss;

    static constexpr float kHomingDelay = 0.4f;
    static constexpr float kLifetime = 12;     // then a second more before it turns off
    static constexpr float kHitReach = 1;      // the boss's missiles hurt the mech within this
    static constexpr float kNoseTurn = 1000;   // before homing: turn to face the flight path
    static constexpr float kBossPush = 4;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;

    void StartHoming() { homing = true; }
    void ExplodeAfterTime();
    void TurnOff();
    void HurtAction();
    // The boss that made this missile (argument: its object); the launch pushes away from it.
    void FiredBy(engine::Value bossObject) { boss = bossObject.AsObject(); }

    bool spent() const { return spent_; }

private:
    EnemyHealth* ClosestOtherEnemy() const;
    void HitMech();
    void Park(float turnOffAfter);
    engine::Vec3 restScale_{1, 1, 1};
    bool spent_ = false;  // hit or shot down: nothing more until launched again
};

}  // namespace vorlan
