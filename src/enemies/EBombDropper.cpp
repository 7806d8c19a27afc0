/*
 * Flies a bomb carrier along x and releases its bomb when the mech is near or the flier is shot
 * down. Start caches the components and begins a distance check that repeats until the release. A
 * lethal HurtAction sets dead, which ends the steering in FixedUpdate and arms the floor crash in
 * OnCollisionEnter2D. Die then switches the object off, on the timer from the hit or the shorter
 * one from the crash.
 */
#include "enemies/EBombDropper.h"

#include "enemies/EBomb.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemyPools.h"
#include "enemies/PlayerLink.h"
#include "enemies/WalkerLink.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<EBombDropper>("EBombDropper")
                     .Field("xSpeed", &EBombDropper::xSpeed)
                     .Field("distanceToFollow", &EBombDropper::distanceToFollow)
                     .Op("CheckDistance", &EBombDropper::CheckDistance)
                     .Op("Drop", &EBombDropper::Drop)
                     .Op("HurtAction", &EBombDropper::HurtAction)
                     .Op("Die", &EBombDropper::Die);
}  // namespace

void EBombDropper::Start() {
    eh = GetComponent<EnemyHealth>();
    col = GetComponent<engine::BoxCollider2D>();
    if (engine::Transform* m = PlayerLink::Mech()) player = &m->gameObject();
    rb = GetComponent<engine::Rigidbody2D>();
    rand = {static_cast<float>(engine::Random::Range(-20, 20)), static_cast<float>(engine::Random::Range(-20, 20)),
            static_cast<float>(engine::Random::Range(-20, 20))};
    InvokeRepeating("CheckDistance", 0, kCheckPeriod);
}

// A missing EnemyHealth reads as 0, which HurtAction takes as lethal.
int EBombDropper::Health() const {
    const EnemyHealth* h = eh.get();
    return h ? h->health : 0;
}

void EBombDropper::FixedUpdate() {
    if (dead) return;
    // Only x is forced; y is kept so that gravity still acts.
    if (auto* body = rb.get()) body->SetVelocity({-xSpeed, body->velocity().y});
}

void EBombDropper::Update() {
    // Tests eh as well, since Health() alone would make a flier without EnemyHealth tumble. A rand
    // component of 10 turns it by 2 per call.
    if (eh && Health() <= 0) transform().Rotate(rand * kTumble);
}

void EBombDropper::CheckDistance() {
    engine::Transform* m = PlayerLink::Mech();
    if (!m) return;
    // With the flier at x 30 and a distance of 5, a mech at 24 gives -6 and nothing happens; at 26
    // it gives -4 and the bomb goes.
    if (m->position().x - transform().position().x > -distanceToFollow) {
        Drop();
        CancelInvoke("CheckDistance");
    }
}

void EBombDropper::Drop() {
    const auto& kids = transform().children();
    // Drop can run twice, by distance and again on death. With two children at first, the second
    // call finds one left and only stops the check.
    if (kids.size() < 2) {
        CancelInvoke("CheckDistance");
        return;
    }
    engine::Object& bomb = kids[1]->gameObject();
    bomb.transform().SetParent(nullptr);
    auto* body = bomb.GetComponent<engine::Rigidbody2D>();
    if (!body) body = bomb.AddComponent<engine::Rigidbody2D>();
    body->AddForce({-xSpeed, 0}, engine::ForceMode2D::Impulse);
    if (auto* h = bomb.GetComponentInChildren<EnemyHealth>(true)) h->SetEnabled(true);
}

void EBombDropper::HurtAction() {
    if (dead || Health() > 0) return;
    dead = true;
    if (auto* body = rb.get()) body->gravityScale = kFallGravity;
    Drop();
    Invoke("Die", kDieDelay);
}

void EBombDropper::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (!dead || !c.gameObject || c.gameObject->layer() != engine::Layers::NameToLayer("Floor")) return;
    if (auto* a = GetComponent<engine::AudioSource>()) a->Play();
    engine::Object* boom = EnemyPools::Take("NormalExplosion");
    WalkerLink::AddSpecial(0.1f);
    // Without a free effect the flier is just moved away below, and the kDieDelay timer started in
    // HurtAction switches it off.
    if (boom) {
        const engine::Vec2 p = c.GetContact(0).point;
        boom->transform().SetPosition({p.x, p.y, 0});
        boom->SetActive(true);
        if (auto* box = col.get()) box->SetEnabled(false);
        Invoke("Die", kCrashDieDelay);
        BomberShake(kTrauma);
    }
    transform().SetPosition({10000, 10000, 10000});
}

void EBombDropper::Die() { gameObject().SetActive(false); }

}  // namespace vorlan
