#pragma once
// Hides its object `timeToDisable` seconds after start.
#include "platform/core/Component.h"

namespace vorlan {

class DisableAfterTime : public engine::Component {
public:
    float timeToDisable = 0;  // seconds

    void Start() override;
    void Disable();
};

}  // namespace vorlan
