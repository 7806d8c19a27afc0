#pragma once
// Which keys, mouse buttons and controller inputs make each named axis and
// button. Read from the "input" section of the project settings, then the
// player's own file merged over it.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "Controller.h"
#include "Key.h"

namespace engine {

struct AxisBinding {
    std::string name;
    std::vector<Key> positive, negative;  // the first of each is the main key, the rest alternates
    std::vector<ControllerButton> controllerPositive, controllerNegative;
    bool hasControllerAxis = false;
    ControllerAxis controllerAxis = ControllerAxis::LeftX;
    float gravity = 3;      // units per second back to 0 once released
    float sensitivity = 3;  // units per second toward a pressed direction
    float deadZone = 0.2f;  // stick travel ignored around the centre
    bool snap = true;       // reversing jumps through 0 at once
    bool invert = false;
};

struct ButtonBinding {
    std::string name;
    std::vector<Key> keys;
    std::vector<int> mouseButtons;  // 0..2
    std::vector<ControllerButton> controllerButtons;
};

class InputBindings {
  public:
    std::vector<AxisBinding> axes;
    std::vector<ButtonBinding> buttons;

    // Merges {"axes": {...}, "buttons": {...}} over what is here: a named entry
    // replaces each field it gives and keeps the others. Bad entries are logged
    // with `source` and their place, and skipped. False if anything was bad.
    bool Merge(const nlohmann::json& section, const std::string& source);
    // Text and file forms; a file that does not exist is no override (true, no log).
    bool MergeText(const std::string& text, const std::string& source);
    bool MergeFile(const std::string& path);

    // The usual start-up: the settings section (named `source` in messages),
    // then the player's file over it.
    static InputBindings Load(const nlohmann::json& section, const std::string& source,
                              const std::string& playerFile);

    const AxisBinding* FindAxis(std::string_view name) const;
    const ButtonBinding* FindButton(std::string_view name) const;
};

}  // namespace engine
