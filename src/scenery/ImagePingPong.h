#pragma once
// On an image: its colour swings between two colours, once each way a second.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {
class Image;
}

namespace vorlan {

class ImagePingPong : public engine::Component {
public:
    engine::Ref<engine::Image> image;  // own
    engine::Color color1 = engine::Color::White();
    engine::Color color2 = engine::Color::White();

    void Awake() override;
    void Update() override;
};

}  // namespace vorlan
