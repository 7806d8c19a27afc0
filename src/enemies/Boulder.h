#pragma once
// A boulder thrown by the magma beast: it breaks into rubble (`rockPrefab`)
// on the mech, the floor or the "TransparentFX" layer, and is destroyed when
// shot below 0 health. It never meets its thrower.
#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Handle.h"

namespace engine {
class Collider2D;
}

namespace vorlan {

class EnemyHealth;

class Boulder : public engine::Component {
public:
    engine::TemplateRef rockPrefab;
    engine::Ref<EnemyHealth> eh;
    engine::ComponentRefBase bossCollider;  // the thrower's Collider2D, set by it
    int damage = 0;                         // set by the thrower; the contact deals kContactDamage

    static constexpr int kContactDamage = 50;

    void Start() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void HurtAction();
    void Break();

private:
    bool broken_ = false;
};

}  // namespace vorlan
