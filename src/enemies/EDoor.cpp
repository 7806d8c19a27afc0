/*
 * Blows a door into loose physics pieces when its health runs out. HurtAction does the work in a
 * fixed order: colliders off, explosion, pieces detached and given bodies, then forces applied.
 * `dead` lets that happen once, and a delayed Destroy later hides the pieces that HurtAction set
 * loose.
 */
#include "enemies/EDoor.h"

#include <vector>

#include "enemies/EBomb.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemyPools.h"
#include "enemies/Fractures.h"
#include "enemies/WalkerLink.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody3D.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<EDoor>("EDoor")
                     .Field("aS", &EDoor::aS)
                     .Field("childies", &EDoor::childies)
                     .Field("topCollider", &EDoor::topCollider)
                     .Op("HurtAction", &EDoor::HurtAction)
                     .Op("Destroy", &EDoor::Destroy);
}  // namespace

void EDoor::Start() { eh = GetComponent<EnemyHealth>(); }

void EDoor::HurtAction() {
    const EnemyHealth* h = eh.get();
    if (dead || !h || h->health > 0) return;
    std::vector<engine::BoxCollider2D*> boxes;
    gameObject().GetComponentsInChildren(boxes, true);
    for (engine::BoxCollider2D* b : boxes) b->SetEnabled(false);
    // Has to follow the loop above, which would switch this box off again if it sits among the
    // door's children.
    if (engine::BoxCollider2D* top = topCollider.get()) top->SetEnabled(true);
    WalkerLink::AddSpecial(kSpecial);
    const engine::Vec3 at = transform().position();
    if (engine::Object* boom = EnemyPools::Take("BigExplosionSansDecal")) {
        boom->transform().SetPosition(at);
        boom->transform().SetRotation(engine::Quat::Euler(0, 0, 90));
        boom->SetActive(true);
        Invoke("Destroy", kDestroyDelay);
    }
    BomberShake(kTrauma);
    // Removes one object, the first child of the first child; a door without such a grandchild
    // skips this.
    if (transform().childCount() > 0)
        if (engine::Transform* first = transform().GetChild(0); first && first->childCount() > 0)
            world().Destroy(&first->GetChild(0)->gameObject());
    for (const engine::ObjectRef& r : childies) {
        engine::Object* piece = r.get();
        if (!piece) continue;
        // Once detached, a piece moves by its own body and no longer follows the door's transform.
        piece->transform().SetParent(nullptr, true);
        // A piece that already has a body keeps it with its own settings. After this loop every
        // live piece has one, which is why the next loop uses the body without a null check.
        if (!piece->GetComponent<engine::Rigidbody3D>())
            piece->AddComponent<engine::Rigidbody3D>()->groundMask = engine::Layers::GetMask({"Floor"});
    }
    // The blast starts 3 to the left of the door and 1 below, so pieces are driven mainly toward
    // +x: a door at (10, 2, 0) gives a centre of (7, 1, 0).
    const engine::Vec3 centre = at - engine::Vec3{3, 1, 0};
    for (const engine::ObjectRef& r : childies) {
        engine::Object* piece = r.get();
        if (!piece) continue;
        auto* body = piece->GetComponent<engine::Rigidbody3D>();
        body->useGravity = true;
        // The + 1 makes kForceMax reachable in the whole-number draw, so each piece gets its own
        // strength from 30 to 49.
        body->AddExplosionForce(static_cast<float>(engine::Random::Range(kForceMin, kForceMax + 1)), centre, kRadius,
                                engine::Random::Range(kUpwardMin, kUpwardMax), engine::ForceMode3D::Impulse);
        body->AddTorque(RandomUnitCube() * kSpin, engine::ForceMode3D::Impulse);
    }
    if (engine::AudioSource* a = aS.get()) a->Play();
    dead = true;
}

// The pieces no longer have the door as parent, so each is switched off by itself. The door object
// stays active, and with it the ledge.
void EDoor::Destroy() {
    for (const engine::ObjectRef& r : childies)
        if (engine::Object* piece = r.get()) piece->SetActive(false);
}

}  // namespace vorlan
