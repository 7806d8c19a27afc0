#pragma once
// A flier that comes in from the right with a bomb (its second child) and
// lets it go once it is less than `distanceToFollow` ahead of the mech. Shot
// down, it drops the bomb, tumbles, and explodes on the floor.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {
class BoxCollider2D;
class Rigidbody2D;
}  // namespace engine

namespace vorlan {

class EnemyHealth;

class EBombDropper : public engine::Component {
public:
    engine::ObjectRef player;
    engine::Ref<EnemyHealth> eh;
    engine::Ref<engine::BoxCollider2D> col;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Vec3 rand;  // whole numbers -20..19: the tumble
    bool dead = false;
    float xSpeed = 0;   // toward -x
    float distanceToFollow = 5;

    static constexpr float kCheckPeriod = 0.2f;
    static constexpr float kFallGravity = 2;
    static constexpr float kDieDelay = 4;
    static constexpr float kCrashDieDelay = 1;
    static constexpr float kTumble = 0.2f;
    static constexpr float kTrauma = 0.2f;

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;

    void CheckDistance();
    void Drop();
    void HurtAction();
    void Die();

private:
    int Health() const;
};

}  // namespace vorlan
