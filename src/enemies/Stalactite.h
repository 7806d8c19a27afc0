#pragma once
// A hanging stalactite: shot down, it falls, and where it lands on the floor
// it stays as a piece of floor the mech can stand on.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class BoxCollider2D;
class ParticleSystem;
class Rigidbody2D;
}  // namespace engine

namespace vorlan {

class EnemyHealth;

class Stalactite : public engine::Component {
public:
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<EnemyHealth> eh;
    bool dead = false;
    bool hitFloor = false;
    engine::Ref<engine::BoxCollider2D> box;
    engine::Ref<engine::ParticleSystem> lavaSplash;

    static constexpr float kFallGravity = 2;

    void Start() override;
    void HurtAction();
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace vorlan
