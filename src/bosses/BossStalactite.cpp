/*
 * Drives a rock through hanging, falling and breaking. Start sets the gravity from aboveBoss,
 * HurtAction lets a hanging rock go once its health is used up, and OnCollisionEnter2D decides
 * which contacts break it. A break runs Explode, which throws the pieces out, and Kill clears
 * everything away later. breaking_ marks a break that has begun, while dead is set only once the
 * pieces fly.
 */
#include "bosses/BossStalactite.h"

#include "bosses/EMagmaBoss.h"
#include "common/GVars.h"
#include "enemies/EnemyHealth.h"
#include "enemies/PlayerLink.h"
#include "enemies/WalkerLink.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/Rigidbody3D.h"

namespace vorlan {

using engine::Vec3;

namespace {
const auto reg = engine::RegisterType<Boss_Stalactite>("Boss_Stalactite")
                     .Field("childies", &Boss_Stalactite::childies)
                     .Field("aboveBoss", &Boss_Stalactite::aboveBoss)
                     .Field("breakSound", &Boss_Stalactite::breakSound)
                     .Op("HurtAction", &Boss_Stalactite::HurtAction)
                     .Op("Kill", &Boss_Stalactite::Kill);
}  // namespace

void Boss_Stalactite::Start() {
    rb = GetComponent<engine::Rigidbody2D>();
    eh = GetComponent<EnemyHealth>();
    // Gravity 0 keeps a hanging rock in place; a dropped one falls at scale 3 from the start.
    if (engine::Rigidbody2D* body = rb.get()) body->gravityScale = aboveBoss ? kHangGravity : kDropGravity;
}

void Boss_Stalactite::HurtAction() {
    const EnemyHealth* h = eh.get();
    if (!h || h->health > 0 || !aboveBoss) return;
    if (engine::Rigidbody2D* body = rb.get()) {
        body->gravityScale = kShotGravity;
        // A body hanging still may have been put to sleep, and gravity does not move a sleeping
        // body.
        body->WakeUp();
    }
    gameObject().SetLayer(kFallenLayer);
    if (engine::AudioSource* s = breakSound.get()) s->Play();
}

void Boss_Stalactite::OnCollisionEnter2D(const engine::Collision2D& c) {
    // One stalactite breaks once, even when it meets two things in one step.
    if (!c.gameObject || breaking_ || dead) return;
    engine::Object& other = *c.gameObject;
    bool breaks = false;
    // aboveBoss stays set after the rock is shot down, so such a rock passes this branch and the
    // floor branch and breaks only on the beast.
    if (!aboveBoss && other.CompareTag("Player")) {
        breaks = true;
        if (PlayerLink::mechApplyDamage) PlayerLink::mechApplyDamage(kPlayerDamage);
        WalkerLink::Burn(1, true, transform().position());
    } else if (!aboveBoss && other.layer() == engine::Layers::NameToLayer("Floor")) {
        breaks = true;
    }
    // Tested apart from the chain above, so it holds for both kinds of rock.
    if (other.name() == "MagmaBeast") {
        breaks = true;
        if (auto* boss = other.GetComponent<EMagmaBoss>()) boss->HitByRock();
    }
    if (!breaks) return;
    // Set here because Explode sets dead only after its wait; a second contact in between would
    // start another break.
    breaking_ = true;
    StartRoutine(Explode());
    Invoke("Kill", kKillAfter);
}

engine::Routine Boss_Stalactite::Explode() {
    if (engine::AudioSource* s = breakSound.get()) s->Play();
    // Below 0.1 the shake adds up, so 0.05 becomes 0.35; from 0.1 upward it is set to 0.3, so
    // breaks close together do not pile up.
    GVars::trauma = GVars::trauma < kShakeBelow ? GVars::trauma + kShake : kShake;
    co_await engine::WaitSeconds(0.001f);
    dead = true;
    // The centre lies 3 units below the rock, so the blast drives the pieces upward as well as
    // apart.
    const Vec3 centre = transform().position() - Vec3{0, kBlastBelow, 0};
    for (const engine::ObjectRef& ref : childies) {
        engine::Object* piece = ref.get();
        if (!piece) continue;
        // Once detached, a piece no longer belongs to the rock's hierarchy, which is why Kill goes
        // through childies itself.
        piece->transform().SetParent(nullptr, true);
        auto* body = piece->GetComponent<engine::Rigidbody3D>();
        if (!body) body = piece->AddComponent<engine::Rigidbody3D>();
        body->useGravity = true;
        body->AddExplosionForce(kBlast, centre, kBlastRadius, kBlastUp, engine::ForceMode3D::Impulse);
        const Vec3 spin{engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f),
                        engine::Random::Range(-1.0f, 1.0f)};
        body->AddTorque(spin * kSpin, engine::ForceMode3D::Impulse);
    }
    // The rock object lives on until Kill, so its collider must go now or it would still be hit.
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
}

void Boss_Stalactite::Kill() {
    for (const engine::ObjectRef& ref : childies)
        if (engine::Object* piece = ref.get()) world().Destroy(piece);
    world().Destroy(&gameObject());
}

}  // namespace vorlan
