#pragma once
// A pooled shot effect (muzzle flash, cannon explosion): each time it is
// shown it hides itself again after `lifetime` seconds, which hands it back
// to its pool.
#include "platform/core/Component.h"

namespace vorlan {

class GunFlash : public engine::Component {
public:
    float lifetime = 0.06f;  // s

    void OnEnable() override;
    void OnDisable() override;
    void TurnOff();
};

}  // namespace vorlan
