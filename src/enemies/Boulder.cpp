/*
 * A boulder ends in one of two ways. Contact with the mech or ground goes through Break, which
 * leaves rubble and deactivates the object; loss of health goes through HurtAction, which destroys
 * it without rubble. The broken_ flag, shared by the contact handler and Break, keeps damage and
 * rubble from happening twice.
 */
#include "enemies/Boulder.h"

#include "enemies/EnemyHealth.h"
#include "enemies/PlayerLink.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<Boulder>("Boulder")
                     .Field("rockPrefab", &Boulder::rockPrefab)
                     .Field("damage", &Boulder::damage)
                     .Op("HurtAction", &Boulder::HurtAction)
                     .Op("Break", &Boulder::Break);
}  // namespace

void Boulder::Start() {
    eh = GetComponent<EnemyHealth>();
    auto* own = GetComponent<engine::CircleCollider2D>();
    // The cast is unchecked, so bossCollider must hold a Collider2D or null, and be set before
    // Start runs; null skips the exclusion.
    auto* thrower = static_cast<engine::Collider2D*>(bossCollider.getBase());
    if (own && thrower) engine::Physics2D::IgnoreCollision(own, thrower);
}

void Boulder::Update() {
    const engine::Vec3 p = transform().position();
    // Pins the boulder to the z = 0 plane, writing the transform just when it has drifted.
    if (p.z != 0) transform().SetPosition({p.x, p.y, 0});
}

void Boulder::HurtAction() {
    const EnemyHealth* h = eh.get();
    // Exactly 0 health leaves the boulder whole; -1 destroys it.
    if (h && h->health < 0) world().Destroy(&gameObject());
}

void Boulder::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (!c.gameObject || broken_) return;
    const int layer = c.gameObject->layer();
    if (layer == engine::Layers::NameToLayer("Player")) {
        if (PlayerLink::mechApplyDamage) PlayerLink::mechApplyDamage(kContactDamage);
        Break();
    } else if (layer == engine::Layers::NameToLayer("Floor") || layer == engine::Layers::NameToLayer("TransparentFX")) {
        Break();
    }
}

void Boulder::Break() {
    // One boulder breaks once, even when two contacts arrive in one step.
    if (broken_) return;
    broken_ = true;
    if (rockPrefab) world().Instantiate(rockPrefab, transform().position(), engine::Quat::Identity());
    gameObject().SetActive(false);
}

}  // namespace vorlan
