#pragma once
// The mech-choice screen after the opening cutscene: two pictures, a name
// and a description. Entering it always preselects the Behemoth.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/ui/PointerHandler.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace vorlan {

class VorlanChooseManager : public engine::Component {
public:
    std::string behemothText, phoenixText;
    engine::Ref<engine::Text> descriptionText, vorlanNameText;
    engine::Ref<engine::Image> behemothImage, phoenixImage;
    engine::Color whiteColor = engine::Color::White();
    engine::Color unselectedColor{0.35f, 0.4f, 0.5f, 1};

    void Awake() override;
    void OnChange();
};

// A mech picture: a pointer down on it chooses that mech.
class VorlanChooseClickImage : public engine::Component, public engine::PointerHandler {
public:
    std::string myType;  // "Behemoth" or "Phoenix"
    engine::Ref<VorlanChooseManager> tcm;

    void OnPointerDown(const engine::PointerEventData&) override;
    // For a button on the picture (keyboard and controller): the same choice,
    // skipped when this mech is already the stored one (the pointer down that
    // came before the button's click made it so).
    void Choose();

private:
    void Apply();
};

}  // namespace vorlan
