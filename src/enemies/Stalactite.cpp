/*
 * Drops a hanging object once its health is used up and turns it into floor where it lands.
 * HurtAction starts the fall and OnTriggerEnter2D ends it; dead and hitFloor make each happen
 * once. The object's layer follows the stages, ending as "Floor".
 */
#include "enemies/Stalactite.h"

#include "enemies/EnemyHealth.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<Stalactite>("Stalactite")
                     .Field("box", &Stalactite::box)
                     .Field("lavaSplash", &Stalactite::lavaSplash)
                     .Op("HurtAction", &Stalactite::HurtAction);
}  // namespace

void Stalactite::Start() {
    rb = GetComponent<engine::Rigidbody2D>();
    eh = GetComponent<EnemyHealth>();
}

void Stalactite::HurtAction() {
    const EnemyHealth* h = eh.get();
    if (dead || !h || h->health > 0) return;
    if (engine::Rigidbody2D* body = rb.get()) body->gravityScale = kFallGravity;
    dead = true;
    gameObject().SetLayer(engine::Layers::NameToLayer("Stalactite"));
    // The box is off during the fall and comes back on at landing, when it serves as ground.
    if (engine::BoxCollider2D* b = box.get()) b->SetEnabled(false);
}

void Stalactite::OnTriggerEnter2D(engine::Collider2D& other) {
    if (hitFloor || other.gameObject().layer() != engine::Layers::NameToLayer("Floor")) return;
    hitFloor = true;
    // Only this component, the health and the body are destroyed; the object itself stays, with
    // its box.
    world().Destroy(this);
    if (EnemyHealth* h = eh.get()) world().Destroy(h);
    if (engine::Rigidbody2D* body = rb.get()) world().Destroy(body);
    gameObject().SetLayer(engine::Layers::NameToLayer("Floor"));
    if (engine::BoxCollider2D* b = box.get()) b->SetEnabled(true);
    if (engine::ParticleSystem* p = lavaSplash.get()) {
        p->Clear();
        p->Play();
    }
}

}  // namespace vorlan
