#pragma once
// Keyboard keys by physical position (a US layout names them), with the names
// data files use for them.
#include <cstdint>
#include <string_view>

namespace engine {

enum class Key : uint8_t {
    // clang-format off
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Digit0, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    Space, Enter, Escape, Backspace, Tab,
    Semicolon, Comma, Period, Slash, Backslash, Minus, Equals, Quote, Backquote,
    LeftBracket, RightBracket,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
    Insert, Delete, Home, End, PageUp, PageDown,
    F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Keypad0, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9,
    KeypadEnter, KeypadPlus, KeypadMinus,
    Count
    // clang-format on
};

constexpr int kKeyCount = static_cast<int>(Key::Count);

// "Space", "LeftArrow", "A", "Digit1"...; "None" for Key::None.
const char* KeyName(Key k);
// Case-insensitive; Key::None if the name is unknown.
Key KeyFromName(std::string_view name);

}  // namespace engine
