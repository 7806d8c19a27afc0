/*
 * Copies the mech's dash settings on entry, then drives it level at a fixed speed until the timer
 * runs out and hands over to a fresh NormalState.
 */
#include "player/DashState.h"

#include <memory>

#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/NormalState.h"
#include "player/VorlanControl.h"

namespace vorlan {

void DashState::OnStateEnter() {
    VorlanControl& c = *character;
    rb = c.rb;
    col = c.col;
    dashTime = c.dashTime;
    dashReset = c.dashReset;
    moveSpeed = c.moveSpeed;
    dashX = engine::Input::GetAxisRaw("Dash");
    dashTimer = dashTime;
    // From now on every new normal state starts with the full cool-down.
    c.canDash = dashReset;
}

void DashState::Tick() {
    if (dashTimer > 0) {
        dashTimer -= engine::Time::deltaTime();
        if (dashTimer > 0)
            if (engine::Rigidbody2D* body = rb.get()) body->SetVelocity({dashX * kSpeedFactor * moveSpeed, 0});
        // An overshoot below zero waits one more Tick: 0.01 left minus 0.016 gives -0.006, which
        // returns here, and the next call changes state.
        if (dashTimer != 0) return;
    }
    dashTimer = 0;
    auto next = std::make_shared<NormalState>(*character);
    next->monoParser(mono.get());
    character->SetState(next);
}

}  // namespace vorlan
