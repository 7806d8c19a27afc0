#pragma once
// Game-controller buttons and axes in one standard layout. Stick y is positive
// up; sticks read -1..1 and triggers 0..1.
#include <cstdint>
#include <string_view>

namespace engine {

enum class ControllerButton : uint8_t {
    A,
    B,
    X,
    Y,
    Back,
    Guide,
    Start,
    LeftStick,
    RightStick,
    LeftShoulder,
    RightShoulder,
    DPadUp,
    DPadDown,
    DPadLeft,
    DPadRight,
    Count
};
enum class ControllerAxis : uint8_t {
    LeftX,
    LeftY,
    RightX,
    RightY,
    LeftTrigger,
    RightTrigger,
    Count
};

constexpr int kControllerButtonCount = static_cast<int>(ControllerButton::Count);
constexpr int kControllerAxisCount = static_cast<int>(ControllerAxis::Count);

const char* ControllerButtonName(ControllerButton b);
const char* ControllerAxisName(ControllerAxis a);
// Case-insensitive; false if the name is unknown.
bool ControllerButtonFromName(std::string_view name, ControllerButton& out);
bool ControllerAxisFromName(std::string_view name, ControllerAxis& out);

}  // namespace engine
