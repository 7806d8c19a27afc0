#pragma once
// Hides its object at start and shows it again 0.05 s later, so a light or
// effect comes on a moment after the scene rather than with it.
#include "platform/core/Component.h"

namespace vorlan {

class LightOffOn : public engine::Component {
public:
    static constexpr float kDelay = 0.05f;

    void Start() override;
    void TurnOn();
};

}  // namespace vorlan
