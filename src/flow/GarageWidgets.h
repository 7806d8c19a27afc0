#pragma once
// Small garage widgets: the credit counter, a label that follows its parent
// image's colour, and the data-only upgrade button record.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace vorlan {

// Shows the stored "Credits" every frame, so a purchase shows at once.
class GarageCreditHandler : public engine::Component {
public:
    engine::Ref<engine::Text> text;
    void Awake() override;
    void Update() override;
};

class TextInheritImageColor : public engine::Component {
public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> text;
    void Awake() override;
    void Update() override;
};

// Carried by some upgrade buttons in the editor; no behaviour of its own.
class UpgradeButton : public engine::Component {
public:
    int cost = 0;
    std::string boughtSprite;
    engine::Ref<engine::Button> myButton;
    std::string checkString;
    int index = 0;
    void Awake() override;
};

}  // namespace vorlan
