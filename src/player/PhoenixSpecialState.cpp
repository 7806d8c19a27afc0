/*
 * Freezes the mech in place and times a ring of missiles through two routines, since the state's
 * own ticks do nothing. The constructor stops the body, OnStateEnter starts Salvo, and Salvo
 * waits, starts Launch beside itself, waits again and hands the mech to a new NormalState. Both
 * routines hold the state by shared_ptr, so it stays alive even if another state replaces it
 * midway.
 */
#include "player/PhoenixSpecialState.h"

#include <cmath>
#include <numbers>

#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/NormalState.h"
#include "player/VorlanControl.h"

namespace vorlan {

using engine::Vec3;

PhoenixSpecialState::PhoenixSpecialState(VorlanControl& c) : RoutineState(c) {
    noOfMissiles = 6;
    radiusX = radiusY = 1.2f;
    anim = c.anim;
    rb = c.rb;
    mono = c.mono;
    if (engine::Rigidbody2D* body = rb.get()) {
        body->SetVelocity({0, 0});
        body->gravityScale = 0;  // hangs in the air
    }
}

// Needs the state to be owned by a shared_ptr already, because shared_from_this fails without one;
// that is why the routine starts here and not in the constructor.
void PhoenixSpecialState::OnStateEnter() {
    VorlanControl& c = *character;
    rb = c.rb;
    col = c.col;
    moveSpeed = c.moveSpeed;
    if (engine::Component* host = mono.get()) host->StartRoutine(Salvo(shared_from_this()));
}

engine::Routine PhoenixSpecialState::Salvo(std::shared_ptr<PhoenixSpecialState> self) {
    co_await engine::WaitSeconds(kLaunchDelay);
    // Launch runs as its own routine, so the recovery time counts from here and is not lengthened
    // by it.
    if (engine::Component* host = self->mono.get()) host->StartRoutine(Launch(self));
    co_await engine::WaitSeconds(kRecover);
    VorlanControl& c = *self->character;
    // A burn or a cutscene that took over meanwhile keeps the mech.
    if (c.currentState.get() != self.get()) co_return;
    auto next = std::make_shared<NormalState>(c);
    next->monoParser(c.mono.get());
    c.SetState(next);
}

engine::Routine PhoenixSpecialState::Launch(std::shared_ptr<PhoenixSpecialState> self) {
    co_await engine::NextFrame();
    VorlanControl& c = *self->character;
    if (!c.phoenixMissile) co_return;
    const Vec3 mech = c.transform().position();
    for (int i = 0; i < self->noOfMissiles; ++i) {
        // Angles run clockwise from straight up: with 6 missiles, i = 0 sits at (0, 1.2) from the
        // mech and i = 1, at 60 degrees, at about (1.04, 0.6).
        const float a = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(self->noOfMissiles);
        self->pointPos = mech + Vec3{std::sin(a) * self->radiusX, std::cos(a) * self->radiusY, 0};
        engine::Object* m = c.world().Instantiate(c.phoenixMissile, self->pointPos, engine::Quat::Identity());
        if (!m) continue;
        ++self->launched_;
        if (auto* body = m->GetComponent<engine::Rigidbody2D>()) {
            const Vec3 out = (m->transform().position() - mech) * kLaunchPush;
            body->AddForce({out.x, out.y}, engine::ForceMode2D::Impulse);
        }
    }
}

}  // namespace vorlan
