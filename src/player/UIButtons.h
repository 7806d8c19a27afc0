#pragma once
// One on-screen control (move stick, shoot, special, trait, gun switch). Its
// pointer-down and pointer-up events (wired in data through a PointerTrigger)
// become three flags: held, tapped this frame, released this frame. The shoot
// button also follows the finger up and down so the player can aim with it.
//
// Positions: "world" for an interface element means canvas units from the
// canvas's bottom-left, "local" its anchored position; screen points are
// pixels from the bottom-left.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/input/Input.h"

namespace engine {
class Canvas;
class RectTransform;
}  // namespace engine

namespace vorlan {

class UIButtons : public engine::Component {
public:
    bool held = false;        // a pointer is down on the button
    bool tap = false;         // a pointer went down; true for one frame
    bool up = false;          // a pointer went up; true for one frame
    float difference = 0;     // button y minus finger y at the press (aiming drag)
    bool isShoot = false;     // follows the finger vertically
    engine::Ref<engine::RectTransform> rect;  // own
    float startY = 0;         // resting local y
    float tpX = 0;            // canvas x kept while dragged
    engine::Ref<engine::Canvas> myCanvas;     // the canvas above the button
    engine::Vec3 shootTouchPosition;          // last finger on the right-hand part (pixels)

    // Fingers right of this share of the screen width drag the shoot button.
    static constexpr float kShootSide = 0.7f;

    UIButtons() = default;
    UIButtons(const UIButtons&) = default;

    void Start() override;
    void Update() override;
    void OnDisable() override;

    void OnDown();
    void OnUp();
    void OnTap() {}

private:
    engine::Routine ClearTap();
    engine::Routine ClearUp();
    void TakeRestingPlace();
};

// Calls f(screen position) for each finger in touch order. With no finger on
// the screen, a held left mouse button counts as one, so the on-screen
// controls can be played with a mouse on a desktop.
template <class F>
void ForEachFinger(F&& f) {
    const engine::Input& in = engine::Input::Current();
    if (!in.touches().empty()) {
        for (const engine::Touch& t : in.touches()) f(t.position);
    } else if (in.MouseHeld(0) || in.MouseReleased(0)) {
        f(in.mouse());
    }
}

}  // namespace vorlan
