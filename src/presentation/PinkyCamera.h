#pragma once
// A camera mover for scenes without a player: drifts its object along its
// own right direction.
#include "platform/core/Component.h"

namespace vorlan {

class PinkyCamera : public engine::Component {
public:
    float speed = 4;
    void Update() override;
};

}  // namespace vorlan
