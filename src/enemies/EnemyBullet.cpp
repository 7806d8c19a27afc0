/*
 * Launches a pooled shot each time it is enabled and takes it out of play on its first decisive
 * contact or when it leaves view. OnEnable reads angle and speed once, so they must be set before
 * activation, while damage is read only on impact. Damage reaches the mech or the ship through the
 * link callbacks.
 */
#include "enemies/EnemyBullet.h"

#include "enemies/PlayerLink.h"
#include "enemies/WalkerLink.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace vorlan {

using engine::Vec2;
using engine::Vec3;

namespace {
const auto reg = engine::RegisterType<EnemyBullet>("EnemyBullet")
                     .Field("speed", &EnemyBullet::speed)
                     .Field("damage", &EnemyBullet::damage)
                     .Field("angle", &EnemyBullet::angle)
                     .Field("rb", &EnemyBullet::rb);
}  // namespace

void EnemyBullet::Awake() {
    if (!rb) rb = GetComponent<engine::Rigidbody2D>();
}

void EnemyBullet::OnEnable() {
    // A reused bullet still has its last rotation, and Rotate would add to it: 180 after 90 would
    // point to 270.
    transform().SetRotation(engine::Quat::Identity());
    transform().Rotate({0, 0, angle});
    Vec3 right = transform().right();
    // A speed of 5000 gives an impulse of 5 along the bullet's right.
    if (auto* body = rb.get()) body->AddForce(Vec2{right.x, right.y} * (speed * 0.001f), engine::ForceMode2D::Impulse);
    // A shot that starts behind the player never flies.
    const float x = transform().position().x;
    // The ship is asked for only when there is no mech; with neither, the bullet flies on.
    if (engine::Transform* mech = PlayerLink::Mech()) {
        if (x < mech->position().x) gameObject().SetActive(false);
    } else if (engine::Transform* ship = PlayerLink::Ship()) {
        if (x < ship->position().x) gameObject().SetActive(false);
    }
}

void EnemyBullet::OnDisable() { transform().SetLocalScale({kPutAwayScale, kPutAwayScale, kPutAwayScale}); }

void EnemyBullet::OnBecameInvisible() {
    if (gameObject().activeInHierarchy()) gameObject().SetActive(false);
}

void EnemyBullet::OnCollisionEnter2D(const engine::Collision2D& c) {
    // Once switched off, the bullet ignores further contacts, so it cannot deal its damage twice.
    if (!c.gameObject || !gameObject().activeInHierarchy()) return;
    engine::Object& other = *c.gameObject;
    const int layer = other.layer();
    if (layer == engine::Layers::NameToLayer("Floor")) gameObject().SetActive(false);
    if (layer == engine::Layers::NameToLayer("Shield")) {
        gameObject().SetActive(false);
    } else if (layer == engine::Layers::NameToLayer("Player")) {
        if (other.CompareTag("PlayerSpace")) {
            if (WalkerLink::shipApplyDamage) WalkerLink::shipApplyDamage(kShipDamage);
        } else if (PlayerLink::mechApplyDamage) {
            PlayerLink::mechApplyDamage(damage);
        }
        gameObject().SetActive(false);
    }
}

}  // namespace vorlan
