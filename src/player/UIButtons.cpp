/*
 * Turns pointer events into button flags and moves the shoot button up and down with the finger.
 * OnDown and OnUp set their flags at once and each start a routine that clears the one-frame flag
 * on the next frame. Update reads held and tap to choose between dragging the button and returning
 * it to its resting height, which Start must have measured first.
 */
#include "player/UIButtons.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace vorlan {

using engine::Vec2;

static const auto kUIButtonsType = engine::RegisterType<UIButtons>("UIButtons")
                                       .Field("held", &UIButtons::held)
                                       .Field("tap", &UIButtons::tap)
                                       .Field("up", &UIButtons::up)
                                       .Field("difference", &UIButtons::difference)
                                       .Field("isShoot", &UIButtons::isShoot)
                                       .Field("startY", &UIButtons::startY)
                                       .Field("tpX", &UIButtons::tpX)
                                       .Field("shootTouchPosition", &UIButtons::shootTouchPosition)
                                       .Op("OnDown", &UIButtons::OnDown)
                                       .Op("OnUp", &UIButtons::OnUp)
                                       .Op("OnTap", &UIButtons::OnTap);

void UIButtons::Start() {
    rect = gameObject().GetComponent<engine::RectTransform>();
    engine::Transform* parent = transform().parent();
    // The search starts at the parent object, so a canvas on the button's own object is passed
    // over.
    myCanvas = parent ? parent->gameObject().GetComponentInParent<engine::Canvas>() : nullptr;
    // Rects are computed by the interface's layout pass, which has not run
    // yet for objects of a freshly loaded scene.
    if (auto* ui = world().FindSubsystem<engine::UISystem>()) ui->Layout(false);
    if (auto* r = rect.get()) {
        startY = r->anchoredPosition.y;
        tpX = r->canvasPosition().x;
    }
}

void UIButtons::Update() {
    if (!isShoot) return;
    engine::RectTransform* r = rect.get();
    engine::Canvas* canvas = myCanvas.get();
    if (!r || !canvas) return;

    float side = kShootSide * static_cast<float>(engine::Input::screenWidth());
    // On a screen 1000 pixels wide the limit is 700: a finger at x 650 is ignored, and of two
    // fingers beyond it the later in touch order wins. With none there, the last position stays.
    ForEachFinger([&](Vec2 p) {
        if (p.x > side) shootTouchPosition = {p.x, p.y, 0};
    });
    Vec2 w = canvas->ScreenToCanvas(shootTouchPosition.xy());

    // Taken at the press so the button does not jump to the finger: button y 120 and finger y 100
    // give 20, and a finger moved to 150 then puts the button at 170.
    if (tap) difference = r->canvasPosition().y - w.y;
    if (held) {
        r->SetCanvasPosition({tpX, w.y + difference});
    } else {
        r->anchoredPosition.y = startY;
        TakeRestingPlace();
    }
}

// Re-read while resting so a window resize does not pull the dragged button
// sideways.
void UIButtons::TakeRestingPlace() {
    if (auto* r = rect.get(); r && r->canvas()) tpX = r->canvasPosition().x;
}

// A button hidden mid-press never hears its pointer go up; it must not come
// back held.
void UIButtons::OnDisable() {
    held = false;
    tap = false;
    up = false;
}

void UIButtons::OnDown() {
    held = true;
    tap = true;
    StartRoutine(ClearTap());
}

void UIButtons::OnUp() {
    up = true;
    held = false;
    StartRoutine(ClearUp());
}

engine::Routine UIButtons::ClearTap() {
    co_await engine::NextFrame();
    tap = false;
}

engine::Routine UIButtons::ClearUp() {
    co_await engine::NextFrame();
    up = false;
}

}  // namespace vorlan
