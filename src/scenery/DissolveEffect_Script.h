#pragma once
// Sweeps a material's "_DissolveY" from 0 up to `max` at `speed` per second;
// the Down Arrow key or DissolveTrigger() starts the sweep again.
#include <string>

#include "platform/core/Component.h"

namespace vorlan {

class DissolveEffect_Script : public engine::Component {
public:
    std::string dissolvingMaterial;  // a shared material, by name
    float speed = 0;
    float max = 0;
    float currentY = 0;
    float startTime = 0;

    void DissolveTrigger();
    void Update() override;
};

}  // namespace vorlan
