#pragma once
// Holds the victory screen's track for whoever switches to it; no behaviour.
#include <string>

#include "platform/core/Component.h"

namespace vorlan {

class VictoryCanvasMusic : public engine::Component {
public:
    std::string victoryMusic;
};

}  // namespace vorlan
