/*
 * Converts between keys and their names through one table indexed by the enum's value, so the
 * table must list the names in exactly the enum's order.
 */
#include "Key.h"

#include <array>

#include "NameMatch.h"

namespace engine {

namespace {
constexpr std::array<const char*, kKeyCount> kNames = {
    // clang-format off
    "None",
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z",
    "Digit0", "Digit1", "Digit2", "Digit3", "Digit4",
    "Digit5", "Digit6", "Digit7", "Digit8", "Digit9",
    "Space", "Enter", "Escape", "Backspace", "Tab",
    "Semicolon", "Comma", "Period", "Slash", "Backslash", "Minus", "Equals", "Quote", "Backquote",
    "LeftBracket", "RightBracket",
    "UpArrow", "DownArrow", "LeftArrow", "RightArrow",
    "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt",
    "Insert", "Delete", "Home", "End", "PageUp", "PageDown",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
    "Keypad0", "Keypad1", "Keypad2", "Keypad3", "Keypad4",
    "Keypad5", "Keypad6", "Keypad7", "Keypad8", "Keypad9",
    "KeypadEnter", "KeypadPlus", "KeypadMinus",
    // clang-format on
};
// Too few names would leave null pointers at the end of the array, which this catches; too many do
// not compile. Two names in the wrong order pass unnoticed.
static_assert(kNames.back() != nullptr, "every key has a name");
}  // namespace

const char* KeyName(Key k) {
    int i = static_cast<int>(k);
    return i >= 0 && i < kKeyCount ? kNames[i] : "None";
}

// The search starts at 1, past "None", which reaches Key::None by falling through like an unknown
// name.
Key KeyFromName(std::string_view name) {
    for (int i = 1; i < kKeyCount; ++i)
        if (NamesMatch(name, kNames[i])) return static_cast<Key>(i);
    return Key::None;
}

}  // namespace engine
