/*
 * Builds input events and converts their types to and from text. Each factory starts from Of,
 * which sets the type, then fills in just the fields that type uses; the rest keep InputEvent's
 * defaults. Both name functions share one table indexed by the enum's value.
 */
#include "InputEvent.h"

#include <array>

#include "NameMatch.h"

namespace engine {

namespace {
// The order must follow InputEventType, since a position here is cast to a type and back.
constexpr std::array<const char*, static_cast<size_t>(InputEventType::Count)> kTypeNames = {
    "KeyDown",
    "KeyUp",
    "MouseMove",
    "MouseButtonDown",
    "MouseButtonUp",
    "TouchDown",
    "TouchMove",
    "TouchUp",
    "TouchCancel",
    "ControllerAdded",
    "ControllerRemoved",
    "ControllerButtonDown",
    "ControllerButtonUp",
    "ControllerAxis",
    "ScreenSize",
    "ReleaseAll"};
// A table with too few names would end in null pointers, which this catches at compile time. It
// can't notice two names in swapped order.
static_assert(kTypeNames.back() != nullptr, "every event type has a name");

InputEvent Of(InputEventType t) {
    InputEvent e;
    e.type = t;
    return e;
}
}  // namespace

InputEvent InputEvent::MakeKey(Key k, bool down) {
    InputEvent e = Of(down ? InputEventType::KeyDown : InputEventType::KeyUp);
    e.key = k;
    return e;
}
InputEvent InputEvent::MakeMouseMove(Vec2 pixels) {
    InputEvent e = Of(InputEventType::MouseMove);
    e.position = pixels;
    return e;
}
InputEvent InputEvent::MakeMouseButton(int button, bool down) {
    InputEvent e = Of(down ? InputEventType::MouseButtonDown : InputEventType::MouseButtonUp);
    e.mouseButton = button;
    return e;
}
// The caller picks the touch type, and it isn't checked here. The same finger id has to be used
// from down through moves to up or cancel, as InputBot does, so the events belong to one touch.
InputEvent InputEvent::MakeTouch(InputEventType type, int64_t finger, Vec2 pixels) {
    InputEvent e = Of(type);
    e.id = finger;
    e.position = pixels;
    return e;
}
InputEvent InputEvent::MakeController(int64_t device, bool added) {
    InputEvent e = Of(added ? InputEventType::ControllerAdded : InputEventType::ControllerRemoved);
    e.id = device;
    return e;
}
// The device id tells controllers apart, so a release needs the id its press had.
InputEvent InputEvent::MakeControllerButton(int64_t device, ControllerButton b, bool down) {
    InputEvent e =
        Of(down ? InputEventType::ControllerButtonDown : InputEventType::ControllerButtonUp);
    e.id = device;
    e.controllerButton = b;
    return e;
}
InputEvent InputEvent::MakeControllerAxis(int64_t device, ControllerAxis a, float value) {
    InputEvent e = Of(InputEventType::ControllerAxisMove);
    e.id = device;
    e.controllerAxis = a;
    e.value = value;
    return e;
}
InputEvent InputEvent::MakeScreenSize(int width, int height) {
    InputEvent e = Of(InputEventType::ScreenSize);
    e.width = width;
    e.height = height;
    return e;
}
InputEvent InputEvent::MakeReleaseAll() {
    return Of(InputEventType::ReleaseAll);
}

const char* InputEventTypeName(InputEventType t) {
    // A negative value becomes a huge index, so it gets "?" like Count and anything above it; the
    // result is never null.
    auto i = static_cast<size_t>(t);
    return i < kTypeNames.size() ? kTypeNames[i] : "?";
}
// On an unknown name `out` is left untouched, so check the result before using it.
bool InputEventTypeFromName(std::string_view name, InputEventType& out) {
    for (size_t i = 0; i < kTypeNames.size(); ++i)
        if (NamesMatch(name, kTypeNames[i])) {
            out = static_cast<InputEventType>(i);
            return true;
        }
    return false;
}

}  // namespace engine
