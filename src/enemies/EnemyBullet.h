#pragma once
// The pooled shot every enemy fires at the mech (or the ship). The shooter
// sets angle, speed and damage, places it and activates it; it launches
// itself, and goes back to the pool (by deactivating) on floor, shield or
// player, or once no camera sees it.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Rigidbody2D;
}

namespace vorlan {

class EnemyBullet : public engine::Component {
public:
    float speed = 0;
    int damage = 0;
    float angle = 0;  // degrees, 0 = +x, counter-clockwise
    engine::Ref<engine::Rigidbody2D> rb;

    // What the ship loses to any enemy bullet, whatever its damage.
    static constexpr int kShipDamage = 100;
    static constexpr float kPutAwayScale = 0.5f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnBecameInvisible() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
};

}  // namespace vorlan
