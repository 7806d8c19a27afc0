/*
 * Breaks a crate apart when its health runs out. HurtAction does it in one call: it takes the box
 * out of play, releases pieces and effect, and tosses pooled pickups, while Destroy follows by
 * timer. IgnoreMech and MakeEffect are free functions on a plain component, so they need no
 * ECrate.
 */
#include "enemies/ECrate.h"

#include "common/ObjectPooler.h"
#include "enemies/EnemyHealth.h"
#include "enemies/Fractures.h"
#include "enemies/MechanismLink.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<ECrate>("ECrate")
                     .Field("fractures", &ECrate::fractures)
                     .Field("explosionPS", &ECrate::explosionPS)
                     .Field("psToStop", &ECrate::psToStop)
                     .Op("HurtAction", &ECrate::HurtAction)
                     .Op("IgnoreCollision", &ECrate::IgnoreCollision)
                     .Op("Destroy", &ECrate::Destroy);
}  // namespace

// With the mech's collider or the box missing, nothing is changed and collisions stay as they
// were.
void IgnoreMech(engine::Component& crate) {
    engine::Collider2D* mech = MechanismLink::Collider();
    auto* box = crate.GetComponent<engine::BoxCollider2D>();
    if (mech && box) engine::Physics2D::IgnoreCollision(mech, box);
}

void MakeEffect(engine::Component& at, const engine::TemplateRef& effect) {
    if (effect) at.world().Instantiate(effect, at.transform().position(), engine::Quat::Identity());
}

void ECrate::Start() {
    eh = GetComponent<EnemyHealth>();
    Invoke("IgnoreCollision", kIgnoreDelay);
}

void ECrate::IgnoreCollision() { IgnoreMech(*this); }

void ECrate::HurtAction() {
    const EnemyHealth* h = eh.get();
    if (dead || !h || h->health > 0) return;
    if (auto* a = GetComponent<engine::AudioSource>()) a->Play();
    // The pickups start at the crate's own position, so an enabled box would be in their way.
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    // The object stays active for these 2 seconds, which leaves its audio source time to play.
    Invoke("Destroy", kDestroyDelay);
    dead = true;
    const engine::Vec3 at = transform().position();
    Fractures::Break(fractures, at);
    MakeEffect(*this, explosionPS);
    for (auto& ps : psToStop)
        if (engine::ParticleSystem* p = ps.get()) p->Stop();
    // The upper bound of a whole-number draw is excluded, hence the + 1: the result is 3, 4 or 5.
    const int n = engine::Random::Range(kPickupsMin, kPickupsMax + 1);
    for (int i = 0; i < n; ++i) {
        engine::Object* pickup = ObjectPooler::Take("PowerUp");
        // A failed take costs only this pickup; the loop still tries the rest.
        if (!pickup) continue;
        pickup->transform().SetPosition(at);
        pickup->SetActive(true);
        if (auto* body = pickup->GetComponent<engine::Rigidbody2D>()) {
            body->bodyType = engine::RigidbodyType2D::Dynamic;
            // At least 25 up against at most 7 sideways makes each throw steep, rising at over
            // three times its sideways speed at the start.
            body->AddForce({engine::Random::Range(-kTossSide, kTossSide), engine::Random::Range(kTossUpMin, kTossUpMax)},
                           engine::ForceMode2D::Impulse);
        }
    }
}

// Despite its name this only deactivates the crate; the object continues to exist.
void ECrate::Destroy() { gameObject().SetActive(false); }

}  // namespace vorlan
