/*
 * Throws the mech up on entry, sideways a moment later, and then waits out the throw before
 * NormalState takes over. The constructor lifts and launches it and starts SideKick on the host
 * component; Tick ends the state on a late enough landing or at the time limit. A Burn part does
 * not create the state: it only sends a message up its own hierarchy when the player touches it.
 */
#include "player/BurnState.h"

#include <memory>

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/NormalState.h"
#include "player/VorlanControl.h"

namespace vorlan {

namespace {

// Looks the mech up again after the wait, since it or its body may be gone by then. At equal x,
// without onlyHitLeft, the push goes right.
engine::Routine SideKick(engine::Ref<VorlanControl> mech, float k) {
    co_await engine::WaitSeconds(BurnState::kSideDelay);
    VorlanControl* c = mech.get();
    engine::Rigidbody2D* body = c ? c->rb.get() : nullptr;
    if (!body) co_return;
    const bool left = c->onlyHitLeft || c->burnObject.x > c->transform().position().x;
    body->AddForce({(left ? -1.0f : 1.0f) * BurnState::kSideImpulse * k, 0}, engine::ForceMode2D::Impulse);
}

const auto kBurnReg = engine::RegisterType<Burn>("Burn")
                          .Field("knockbackMultiplier", &Burn::knockbackMultiplier)
                          .Field("onlyHitLeft", &Burn::onlyHitLeft);

}  // namespace

BurnState::BurnState(VorlanControl& c) : RoutineState(c) {
    timer = 0;
    anim = c.anim;
    rb = c.rb;
    mono = c.mono;
    engine::Rigidbody2D* body = rb.get();
    // Starts from rest, so an earlier fall or run does not alter the throw.
    if (body) body->SetVelocity({0, 0});
    // A hover holds the gravity at 0; a throw must come down again.
    if (body) body->gravityScale = c.gravityScale;
    if (engine::Animator* a = anim.get()) a->Play("MidAir");
    engine::log::Debug("BURNED!");
    engine::Vec3 p = c.transform().position() + engine::Vec3{0, kLift, 0};
    c.transform().SetPosition(p);
    if (body) {
        body->SetPosition({p.x, p.y});
        body->AddForce({0, kUpImpulse * c.knockbackMultiplier}, engine::ForceMode2D::Impulse);
    }
    if (engine::Component* host = mono.get()) host->StartRoutine(SideKick(&c, c.knockbackMultiplier));
}

void BurnState::Tick() {
    const float dt = engine::Time::deltaTime();
    timer += dt;
    // Ground contact at 0.5 s is ignored; at 0.85 s it ends the state.
    if (character->IsGrounded() && timer > kLandAfter) {
        Back();
        return;
    }
    burnTimer += dt;
    if (burnTimer > kLongest) Back();
}

void BurnState::Back() {
    // Taken before SetState, so what follows that call needs no member of this state.
    VorlanControl& c = *character;
    auto next = std::make_shared<NormalState>(c);
    next->monoParser(c.mono.get());
    c.SetState(next);  // this state may be released here
    if (engine::Animator* a = c.anim.get()) a->SetBool("hasJumped", false);
}

void Burn::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    gameObject().SendMessageUpwards("GoBackDown");
}

}  // namespace vorlan
