#pragma once
// A light that glows from `color1` to `color2` and back every 4 s.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {
class Light2D;
}

namespace vorlan {

class LavaLight : public engine::Component {
public:
    engine::Ref<engine::Light2D> lightt;  // own, taken at start
    engine::Color color1 = engine::Color::White();
    engine::Color color2 = engine::Color::White();

    static constexpr float kRate = 0.5f;  // ping-pong units per second

    void Start() override;
    void Update() override;
};

}  // namespace vorlan
