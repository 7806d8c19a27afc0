#pragma once
// Buttons of the mech-choice screen: on to the next scene of the build list,
// optionally storing the chosen mech first.
#include <string>

#include "platform/core/Component.h"

namespace vorlan {

class OnClicks : public engine::Component {
public:
    void GoToNextRoom();
    // Writes "VorlanType" as given (any string; the level start repairs it).
    void SetVorlan(const std::string& vorlanType);
};

}  // namespace vorlan
