#pragma once
// Shows its first child (a water surface) 0.05 s after start, once the
// level's mech exists to set the water up for.
#include "platform/core/Component.h"

namespace vorlan {

class CreateWater : public engine::Component {
public:
    static constexpr float kDelay = 0.05f;

    void Start() override;
    void TurnOn();
};

}  // namespace vorlan
