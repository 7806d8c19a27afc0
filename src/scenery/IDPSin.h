#pragma once
// Circles its start point: radius 2, one turn every 2π seconds.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vorlan {

class IDPSin : public engine::Component {
public:
    engine::Vec3 startPos;

    static constexpr float kRadius = 2;

    void Start() override;
    void Update() override;
};

}  // namespace vorlan
