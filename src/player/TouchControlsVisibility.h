#pragma once
// On the on-screen controls' canvas: the controls step aside while the player
// plays with a keyboard or a controller, and come back with the next touch.
// Mouse use changes nothing (the mouse can also play the touch controls).
#include "platform/core/Component.h"
#include "platform/input/Input.h"

namespace vorlan {

class TouchControlsVisibility : public engine::Component {
public:
    bool shown = true;

    void Update() override;

private:
    void Show(bool on);
    engine::InputDevice seen_ = engine::InputDevice::None;
};

}  // namespace vorlan
