#pragma once
// The controller's per-frame control steps: the Semicolon toggle between
// keyboard-and-mouse and touch, the aim, and the on-screen move stick. Each
// is a template over the controller so the fields it reads and writes are
// the controller's own (PCControl, angle, moveStickPos, ...).
#include <algorithm>
#include <cmath>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "player/ControllerInput.h"
#include "player/UIButtons.h"

namespace vorlan::controls {

// Touches left of this share of the screen width drive the stick.
inline constexpr float kStickSide = 0.45f;
// Pushed up past this share of the screen height, the stick jumps and hovers.
inline constexpr float kStickJump = 0.082f;
// Nub offset in canvas units per percent of deflection, and its reach.
inline constexpr float kNubScale = 20;
inline constexpr float kNubLimit = 100;
// Mouse: one aim step per quarter of the screen height; touch: per 100 canvas
// units of drag.
inline constexpr float kMouseAimScale = 4;
inline constexpr float kTouchAimScale = 0.01f;
inline constexpr float kAimLerp = 10;
inline constexpr float kMinAngle = -1, kMaxAngle = 3;
inline constexpr float kDegreesPerStep = 15;

inline engine::Transform* TransformOf(engine::Transform* t) { return t; }
inline engine::Transform* TransformOf(const engine::ObjectRef& o) {
    engine::Object* obj = o.get();
    return obj ? &obj->transform() : nullptr;
}

// Step 1 of the frame; runs while paused too.
template <class C>
void FlipOnSemicolon(C& c) {
    if (engine::Input::GetKeyDown(engine::Key::Semicolon)) c.PCControl = !c.PCControl;
}

template <class C>
void Aim(C& c, float dt) {
    const float h = static_cast<float>(std::max(1, engine::Input::screenHeight()));
    if (c.PCControl) {
        if (engine::Input::GetMouseButtonDown(0)) {
            c.angle = 0;
            c.startY = engine::Input::mousePosition().y / h;
        }
        c.mouseY = engine::Input::mousePosition().y / h;
        // The aim stick moves the mouse aim's reference, so the aim it leaves
        // behind holds until the mouse moves.
        float stickTarget = 0;
        if (controller::AimTarget(stickTarget)) c.startY = c.mouseY - stickTarget / kMouseAimScale;
        float target = std::round((c.mouseY - c.startY) * kMouseAimScale);
        c.angle = engine::math::Lerp(c.angle, target, kAimLerp * dt);
    } else if (UIButtons* shoot = c.shootButton.get()) {
        engine::RectTransform* r = shoot->rect.get();
        float localY = r ? r->anchoredPosition.y : shoot->startY;
        if (shoot->tap) {
            c.angle = 0;
            c.startY = localY / h;
        }
        if (shoot->held) {
            c.mouseY = localY / h;
            float target = std::round((localY - shoot->startY) * kTouchAimScale);
            c.angle = engine::math::Lerp(c.angle, target, kAimLerp * dt);
        }
    }
    c.angle = std::clamp(c.angle, kMinAngle, kMaxAngle);
    if (engine::Transform* g = TransformOf(c.gunEnd)) g->SetEulerAngles({0, 0, kDegreesPerStep * c.angle});
}

template <class C>
void MoveStick(C& c) {
    engine::RectTransform* stick = c.moveStickRect.get();
    engine::Image* nubImage = c.moveStickNub.get();
    engine::RectTransform* nub = nubImage ? nubImage->gameObject().template GetComponent<engine::RectTransform>()
                                          : nullptr;
    engine::Vec2 stickAt = stick ? stick->canvasPosition() : engine::Vec2{};
    UIButtons* button = c.moveStick.get();
    if (!button || !button->held) {
        c.jump2 = false;
        c.moveStickPos = {0, 0};
        if (nub && stick) nub->SetCanvasPosition(stickAt);
        return;
    }
    if (!stick || !stick->canvas()) return;
    const float w = static_cast<float>(std::max(1, engine::Input::screenWidth()));
    const float h = static_cast<float>(std::max(1, engine::Input::screenHeight()));
    const engine::Vec2 stickScreen = stick->canvas()->CanvasToScreen(stickAt);
    ForEachFinger([&](engine::Vec2 p) {
        if (p.x >= kStickSide * w) return;
        engine::Vec2 d = p - stickScreen;
        engine::Vec2 v{d.x / w, d.y / h};
        c.moveStickPos = v * 100;
        if (nub) nub->SetCanvasPosition(stickAt + engine::Vec2::ClampLength(c.moveStickPos * kNubScale, kNubLimit));
        c.jump2 = v.y > kStickJump;
    });
}

// The on-screen gun-switch button and the controller's switch button both
// do what the X key does.
template <class C>
void SwitchGun(C& c) {
    engine::Object* o = c.switchButton.get();
    UIButtons* b = o ? o->template GetComponent<UIButtons>() : nullptr;
    if ((b && b->tap) || controller::SwitchGunPressed()) c.ChangeGun();
}

// How long the touch jump-release pulse lasts.
inline constexpr float kJumpUpPulse = 0.05f;

// The normal state's input fields from keys and axes or from the touch
// controls. Returns true when the touch jump-release pulse must be cleared
// again kJumpUpPulse seconds later: the caller starts that routine on the
// controller, as it knows how long the state lives.
template <class S, class C>
bool ReadControls(S& s, C& c) {
    using engine::Input;
    s.dashX = Input::GetAxisRaw("Dash");
    if (c.PCControl) {
        s.moveX = Input::GetAxisRaw("Horizontal");
        s.jump = Input::GetButtonDown("Jump");
        s.jumpUp = Input::GetButtonUp("Jump");
        s.hover = Input::GetButton("Jump");
        s.shoot = Input::GetButton("Fire1");
        s.shootDown = Input::GetButtonDown("Fire1");
        s.shootUp = Input::GetButtonUp("Fire1");
        s.trait = Input::GetButton("Trait");
        return false;
    }
    float x = c.moveStickPos.x;
    s.moveX = x > 3 ? 1.0f : x < -3 ? -1.0f : 0.0f;
    UIButtons* shoot = c.shootButton.get();
    s.shoot = shoot && shoot->held;
    s.shootDown = shoot && shoot->tap;
    s.shootUp = shoot && shoot->up;
    UIButtons* trait = c.traitButton.get();
    s.trait = trait && trait->held;
    UIButtons* special = c.specialButton.get();
    s.special1 = special && special->tap;
    if (c.jump2) {
        // One jump request per stick-up gesture; it waits for the ground.
        if (!s.jumpCheck) {
            s.jumpCheck = true;
            s.jump = true;
        }
        s.hover = true;
        return false;
    }
    s.jumpCheck = false;
    s.jump = false;
    s.hover = false;
    s.jumpUp = true;
    return true;
}

}  // namespace vorlan::controls
