/*
 * Turns controller buttons and axes into names and back, using two tables indexed by enum value.
 * Getting a name is one bounds-checked index, while the way back scans the same table, so both
 * directions agree as long as each table keeps the order of its enum.
 */
#include "Controller.h"

#include <array>

#include "NameMatch.h"

namespace engine {

namespace {
// The string at index i must name the enumerator with value i, so DPadUp, value 11, is the
// twelfth. An extra string would not compile; one too few would leave a null pointer at the end.
constexpr std::array<const char*, kControllerButtonCount> kButtons = {"A",
                                                                      "B",
                                                                      "X",
                                                                      "Y",
                                                                      "Back",
                                                                      "Guide",
                                                                      "Start",
                                                                      "LeftStick",
                                                                      "RightStick",
                                                                      "LeftShoulder",
                                                                      "RightShoulder",
                                                                      "DPadUp",
                                                                      "DPadDown",
                                                                      "DPadLeft",
                                                                      "DPadRight"};
constexpr std::array<const char*, kControllerAxisCount> kAxes = {
    "LeftX", "LeftY", "RightX", "RightY", "LeftTrigger", "RightTrigger"};

template <class E, size_t N>
bool Lookup(const std::array<const char*, N>& names, std::string_view name, E& out) {
    // out is written only on a match, so after false it still holds the caller's value.
    for (size_t i = 0; i < N; ++i)
        if (NamesMatch(name, names[i])) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}
}  // namespace

const char* ControllerButtonName(ControllerButton b) {
    auto i = static_cast<size_t>(b);
    // Count and anything above it give "?" instead of a read past the table.
    return i < kButtons.size() ? kButtons[i] : "?";
}
const char* ControllerAxisName(ControllerAxis a) {
    auto i = static_cast<size_t>(a);
    return i < kAxes.size() ? kAxes[i] : "?";
}
bool ControllerButtonFromName(std::string_view name, ControllerButton& out) {
    return Lookup(kButtons, name, out);
}
bool ControllerAxisFromName(std::string_view name, ControllerAxis& out) {
    return Lookup(kAxes, name, out);
}

}  // namespace engine
