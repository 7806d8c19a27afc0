#pragma once
// One thing that happened to an input device, in a form no backend owns. The
// SDL backend, the timeline player and tests all feed Input with these.
#include <cstdint>
#include <string_view>

#include "Controller.h"
#include "Key.h"
#include "platform/core/Math.h"

namespace engine {

enum class InputEventType : uint8_t {
    KeyDown,
    KeyUp,
    MouseMove,
    MouseButtonDown,
    MouseButtonUp,
    TouchDown,
    TouchMove,
    TouchUp,
    TouchCancel,
    ControllerAdded,
    ControllerRemoved,
    ControllerButtonDown,
    ControllerButtonUp,
    ControllerAxisMove,
    ScreenSize,
    ReleaseAll,  // focus lost: everything held lets go
    Count
};

struct InputEvent {
    InputEventType type = InputEventType::KeyDown;
    Key key = Key::None;
    int mouseButton = 0;  // 0 left, 1 right, 2 middle
    ControllerButton controllerButton = ControllerButton::A;
    ControllerAxis controllerAxis = ControllerAxis::LeftX;
    int64_t id = 0;             // finger id of a touch, or controller device id
    Vec2 position;              // pixels, origin bottom-left (mouse and touches)
    float value = 0;            // controller axis
    int width = 0, height = 0;  // screen size

    bool operator==(const InputEvent&) const = default;

    static InputEvent MakeKey(Key k, bool down);
    static InputEvent MakeMouseMove(Vec2 pixels);
    static InputEvent MakeMouseButton(int button, bool down);
    // type is TouchDown, TouchMove, TouchUp or TouchCancel
    static InputEvent MakeTouch(InputEventType type, int64_t finger, Vec2 pixels);
    static InputEvent MakeController(int64_t device, bool added);
    static InputEvent MakeControllerButton(int64_t device, ControllerButton b, bool down);
    static InputEvent MakeControllerAxis(int64_t device, ControllerAxis a, float value);
    static InputEvent MakeScreenSize(int width, int height);
    static InputEvent MakeReleaseAll();
};

const char* InputEventTypeName(InputEventType t);
bool InputEventTypeFromName(std::string_view name, InputEventType& out);

}  // namespace engine
