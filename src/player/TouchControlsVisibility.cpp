/*
 * Compares the last used input device with the one handled before and, on a change, switches the
 * direct children on or off.
 */
#include "player/TouchControlsVisibility.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"

namespace vorlan {

namespace {
const auto kType = engine::RegisterType<TouchControlsVisibility>("TouchControlsVisibility")
                       .Field("shown", &TouchControlsVisibility::shown);
}  // namespace

void TouchControlsVisibility::Update() {
    engine::InputDevice d = engine::Input::Current().lastDevice();
    if (d == seen_) return;
    // Stored even when neither branch below handles the device, so going back to touch calls
    // Show(true) again with the same result.
    seen_ = d;
    if (d == engine::InputDevice::Keyboard || d == engine::InputDevice::Controller) Show(false);
    else if (d == engine::InputDevice::Touch) Show(true);
}

// The children go, not the canvas: this component keeps listening.
void TouchControlsVisibility::Show(bool on) {
    shown = on;
    engine::Transform& t = transform();
    for (int i = 0; i < t.childCount(); ++i) t.GetChild(i)->gameObject().SetActive(on);
}

}  // namespace vorlan
