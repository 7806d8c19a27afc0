#pragma once
// Jumps to a random x between vec.x and vec.y at once and every 2 s after,
// keeping its height.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vorlan {

class RandomiseX : public engine::Component {
public:
    engine::Vec2 vec;  // lowest and highest x

    static constexpr float kPeriod = 2;

    void Start() override;
    void Rand();
};

}  // namespace vorlan
