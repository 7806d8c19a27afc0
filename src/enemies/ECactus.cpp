/*
 * Runs two kinds of cactus from one component, chosen by `enemy`. A mine is armed by Update, which
 * leaves the blast to a delayed DistExplode; an ordinary one is launched by HurtAction, turned by
 * Update and blown up by OnCollisionEnter2D. Both share `dead`, which is set as soon as either
 * sequence has begun, not when it ends. The blasts take a pooled effect, move the cactus away
 * through Blow and leave the switching off to a delayed TurnOff.
 */
#include "enemies/ECactus.h"

#include "enemies/EnemyHealth.h"
#include "enemies/EnemyPools.h"
#include "enemies/PlayerLink.h"
#include "enemies/WalkerLink.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace vorlan {

namespace {
// The strings passed to Invoke below match operation names registered here, so a method and its
// strings have to be renamed together.
const auto reg = engine::RegisterType<ECactus>("ECactus")
                     .Field("enemy", &ECactus::enemy)
                     .Field("distToExplode", &ECactus::distToExplode)
                     .Field("timeToExplode", &ECactus::timeToExplode)
                     .Field("damage", &ECactus::damage)
                     .Field("bigExplosionSound", &ECactus::bigExplosionSound)
                     .Field("beepbeep", &ECactus::beepbeep)
                     .Field("warning", &ECactus::warning)
                     .Op("HurtAction", &ECactus::HurtAction)
                     .Op("DistExplode", &ECactus::DistExplode)
                     .Op("Explode", &ECactus::Explode)
                     .Op("FlyOff", &ECactus::FlyOff)
                     .Op("TurnOff", &ECactus::TurnOff);

float SquaredDistanceToMech(const engine::Transform& t) {
    engine::Transform* m = PlayerLink::Mech();
    // A sum of squares can't be negative, so -1 is free to mean that there is no mech.
    if (!m) return -1;
    const engine::Vec3 d = m->position() - t.position();
    return d.x * d.x + d.y * d.y + d.z * d.z;
}

// Compares squares, which saves a root, and excludes the limit itself: for `dist` 5, a mech offset
// by (3, 4, 0) gives 25, which is not below 25. Without a mech the answer is false.
bool Within(const engine::Transform& t, float dist) {
    const float d2 = SquaredDistanceToMech(t);
    return d2 >= 0 && d2 < dist * dist;
}
}  // namespace

void ECactus::Start() {
    eh = GetComponent<EnemyHealth>();
    rb = GetComponent<engine::Rigidbody2D>();
    col = GetComponent<engine::BoxCollider2D>();
    if (engine::Transform* m = PlayerLink::Mech()) player = &m->gameObject();
    aS = GetComponent<engine::AudioSource>();
    // Whole draws from -20 to 19, tripled, give each axis a value from -60 to 57. Update
    // multiplies by kSpin, so 30 on an axis becomes 120 degrees a second.
    rand = engine::Vec3{static_cast<float>(engine::Random::Range(-20, 20)), static_cast<float>(engine::Random::Range(-20, 20)),
                        static_cast<float>(engine::Random::Range(-20, 20))} *
           3;
    // Mines get a random heading about y; other cacti keep the one they were placed with.
    if (enemy) {
        const engine::Vec3 e = transform().eulerAngles();
        transform().SetEulerAngles({e.x, static_cast<float>(engine::Random::Range(0, 360)), e.z});
    }
}

void ECactus::Update() {
    if (enemy) {
        if (!dead && Within(transform(), distToExplode)) {
            PlayClip(beepbeep);
            if (engine::Object* w = warning.get()) w->SetActive(true);
            Invoke("DistExplode", timeToExplode);
            // Setting this at the beep keeps later frames from starting a second countdown. It
            // also makes HurtAction return early, so a shot can no longer change the outcome.
            dead = true;
        }
        return;
    }
    if (dead) transform().Rotate(rand * (engine::Time::deltaTime() * kSpin));
}

void ECactus::PlayClip(const std::string& clip) {
    if (engine::AudioSource* a = aS.get(); a && !clip.empty()) a->PlayOneShot(clip);
}

// The cactus is moved far off rather than deactivated, so it is gone from the blast at once while
// its pending TurnOff still has an active object to act on. `at` is a copy, unaffected by that
// move.
void ECactus::Blow(engine::Object& boom, engine::Vec3 at) {
    boom.transform().SetPosition(at);
    boom.SetActive(true);
    if (engine::BoxCollider2D* box = col.get()) box->SetEnabled(false);
    transform().SetPosition(kAway);
}

void ECactus::DistExplode() {
    // The distance is measured afresh, so a mech that got away during the countdown takes no
    // damage. This has to come before Blow, which would put the cactus out of range of everything.
    if (Within(transform(), distToExplode) && PlayerLink::mechApplyDamage) PlayerLink::mechApplyDamage(damage);
    PlayClip(bigExplosionSound);
    Invoke("TurnOff", kTurnOffDelay);
    engine::Object* boom = EnemyPools::Take("BigExplosion");
    if (!boom) return;
    Blow(*boom, transform().position());
}

void ECactus::HurtAction() {
    const EnemyHealth* h = eh.get();
    if (dead || !h || h->health > 0) return;
    if (enemy) Explode();
    else FlyOff();
    // For a mine this also keeps Update from starting a countdown after it was shot.
    dead = true;
}

void ECactus::Explode() {
    engine::Object* boom = EnemyPools::Take("NormalExplosion");
    WalkerLink::AddSpecial(0.1f);
    PlayClip(bigExplosionSound);
    Invoke("TurnOff", kTurnOffDelay);
    if (boom) Blow(*boom, transform().position() - engine::Vec3{0, 1, 0});
}

void ECactus::FlyOff() {
    if (engine::Rigidbody2D* body = rb.get()) {
        // The body has to be dynamic before the impulse below, since a static or kinematic one
        // doesn't respond to forces.
        body->bodyType = engine::RigidbodyType2D::Dynamic;
        body->gravityScale = kFlyGravity;
    }
    gameObject().SetLayer(kWreckLayer);
    if (engine::Rigidbody2D* body = rb.get()) {
        // Whole draws of 2 to 7 and 6 to 9, so the throw goes up and toward +x: 4 and 8 become an
        // impulse of (6, 12).
        const float x = static_cast<float>(engine::Random::Range(2, 8));
        const float y = static_cast<float>(engine::Random::Range(6, 10));
        body->AddForce(engine::Vec2{x, y} * kFlyImpulse, engine::ForceMode2D::Impulse);
    }
}

void ECactus::OnCollisionEnter2D(const engine::Collision2D& c) {
    // Until `dead` is set, resting on the ground must not count as a landing.
    if (!dead || !c.gameObject || c.gameObject->layer() != kGroundLayer) return;
    engine::Object* boom = EnemyPools::Take("NormalExplosion");
    WalkerLink::AddSpecial(0.1f);
    if (engine::AudioSource* a = aS.get()) a->Play();
    Invoke("TurnOff", kTurnOffDelay);
    if (!boom) return;
    const engine::Vec2 p = c.GetContact(0).point;
    Blow(*boom, {p.x, p.y, 0});
}

// A parent is switched off with everything under it; a cactus without one switches off only
// itself.
void ECactus::TurnOff() {
    if (engine::Transform* p = transform().parent()) p->gameObject().SetActive(false);
    else gameObject().SetActive(false);
}

}  // namespace vorlan
