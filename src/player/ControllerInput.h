#pragma once
// A game controller plays through the same named axes and buttons as the
// keyboard ("Horizontal", "Vertical", "Dash", "Jump", "Fire1", "Trait"). It
// has no mouse to aim with or X key to switch guns, so two more names stand
// in for those, read only when the project binds them: the axis "Aim" (a
// stick's y: up aims up) and the button "SwitchGun".
#include <algorithm>
#include <cmath>

#include "platform/input/Input.h"

namespace vorlan::controller {

inline constexpr const char* kAimAxis = "Aim";
inline constexpr const char* kSwitchGunButton = "SwitchGun";
// Full stick travel spans three 15-degree steps each way.
inline constexpr float kAimSteps = 3;

// The aim step (-1..3) the aim stick asks for this frame; false while it
// rests (or the axis is not bound).
inline bool AimTarget(float& target) {
    const engine::Input& in = engine::Input::Current();
    if (!in.bindings().FindAxis(kAimAxis)) return false;
    float v = in.AxisRaw(kAimAxis);
    if (v == 0) return false;
    target = std::clamp(std::round(v * kAimSteps), -1.0f, 3.0f);
    return true;
}

inline bool SwitchGunPressed() {
    const engine::Input& in = engine::Input::Current();
    return in.bindings().FindButton(kSwitchGunButton) && in.ButtonPressed(kSwitchGunButton);
}

}  // namespace vorlan::controller
