#pragma once
// On the on-screen controls' canvas: the controls step aside while the player
// plays with a keyboard or a controller, and come back with the next touch.
// Mouse use changes nothing (the mouse can also play the touch controls). The
// touch that brings them back also presses the control under it.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/input/Input.h"

namespace vorlan {

class TouchControlsVisibility : public engine::Component {
public:
    bool shown = true;

    void Update() override;
    // Hides one control for good: it stays away when the others come back.
    static void KeepHidden(engine::Object& control);
    // Shows a control kept hidden until now (the axe's, once there is an
    // axe); while the controls are away it comes back with them.
    static void Bring(engine::Object& control);

private:
    void Show(bool on);
    void PressAgain();
    engine::InputDevice seen_ = engine::InputDevice::None;
    std::vector<engine::ObjectRef> away_;  // hidden by us, to bring back
};

}  // namespace vorlan
