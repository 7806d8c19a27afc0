#pragma once
// On a button's label: the text pulses between two colours while the button
// can be used and vanishes while it cannot.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {
class Button;
class Text;
}  // namespace engine

namespace vorlan {

class OKSine : public engine::Component {
public:
    engine::Color color1 = engine::Color::White();
    engine::Color color2 = engine::Color::White();
    engine::Ref<engine::Button> dadButton;  // on the parent, taken at start
    engine::Ref<engine::Text> text;         // own, taken at start

    void Start() override;
    void Update() override;
};

}  // namespace vorlan
