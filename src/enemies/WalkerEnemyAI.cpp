/*
 * Runs a patrolling walker frame by frame. Update sets the horizontal speed from walkSpeed and
 * direction, lets TurnAtEdges reverse it where the ground test fails, then destroys the object
 * once its EnemyHealth is down to zero. HurtAction interrupts this: while the state is hurt,
 * Update leaves the velocity to physics, until BackToWalking restores the walking state. The hurt
 * state and the turns share one timer, which holds off the ground test.
 */
#include "enemies/WalkerEnemyAI.h"

#include "enemies/EnemyHealth.h"
#include "enemies/WalkerGround.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace vorlan {

namespace {
const auto reg = [] {
    engine::RegisterEnum<EnemyAI::States>({{"walking", 0}, {"hurt", 1}});
    return engine::RegisterType<EnemyAI>("EnemyAI")
        .Field("myState", &EnemyAI::myState)
        .Field("floorMask", &EnemyAI::floorMask)
        .Field("distToFloor", &EnemyAI::distToFloor)
        .Field("direction", &EnemyAI::direction)
        .Field("walkSpeed", &EnemyAI::walkSpeed)
        .Field("timer", &EnemyAI::timer)
        .Op("HurtAction", &EnemyAI::HurtAction);
}();
}  // namespace

void EnemyAI::Start() {
    rb = GetComponent<engine::Rigidbody2D>();
    ehealth = GetComponent<EnemyHealth>();
}

bool EnemyAI::IsGrounded() const { return walker::IsGrounded(transform().position(), floorMask, distToFloor); }

void EnemyAI::Update() {
    engine::Rigidbody2D* body = rb.get();
    // Refilled on every hurt frame, so a walker knocked into the air is not taken for one at a
    // ledge and turned round.
    if (myState == States::hurt) timer = kTurnHold;
    else if (body) body->SetVelocity({walkSpeed * static_cast<float>(direction), body->velocity().y});

    TurnAtEdges();

    if (const EnemyHealth* h = ehealth.get(); h && h->health <= 0) {
        if (auto* c = GetComponent<engine::CircleCollider2D>()) c->SetEnabled(false);
        world().Destroy(&gameObject());
    }
}

void EnemyAI::TurnAtEdges() {
    if (timer > 0) {
        timer -= engine::Time::deltaTime();
        // The frame that takes the timer below zero still returns: 0.01 less 0.016 gives -0.006,
        // and the test runs on the next frame.
        if (timer != 0) return;
    }
    timer = 0;
    if (!IsGrounded()) {
        timer = kTurnHold;
        direction = -direction;
    }
}

void EnemyAI::HurtAction() {
    myState = States::hurt;
    StartRoutine(BackToWalking());
    if (auto* body = rb.get()) {
        // Clearing the walking speed first makes the knockback the same whichever way the body was
        // moving.
        body->SetVelocity({0, 0});
        body->AddForce({0, kHurtHop}, engine::ForceMode2D::Impulse);
        body->AddForce({kHurtPush * static_cast<float>(-direction), 0}, engine::ForceMode2D::Impulse);
    }
}

engine::Routine EnemyAI::BackToWalking() {
    co_await engine::WaitSeconds(kHurtTime);
    myState = States::walking;
}

}  // namespace vorlan
