#pragma once
// The garage's skin buttons, their locked look, and the panel set that holds
// them (one panel per mech and a message panel for locked skins).
#include <string>
#include <vector>

#include "flow/SkinUnlock.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

namespace vorlan {

class GarageSkinUnlockConditions : public engine::Component {
public:
    engine::Ref<engine::Button> button;
    std::string lockedImage;
    UnlockConditions myUnlockCondition = UnlockConditions::None;
    engine::Ref<engine::Image> image;
    engine::Color grey{0.5f, 0.5f, 0.5f, 1};

    void OnEnable() override;
    bool Met() const { return UnlockConditionMet(myUnlockCondition); }
};

class SetVorlanColor : public engine::Component {
public:
    int index = 0;  // the skin it selects
    std::string behemothNewSprite, phoenixNewSprite;
    std::vector<engine::Ref<engine::Image>> behemoth, phoenix;
    engine::Ref<GarageSkinUnlockConditions> gsunlock;
    float messageTimer = 0;

    void Awake() override;
    void OnClick();
    // Shows and stores this skin for the current mech.
    void Allow();
    // "ShowMSG" up through the ancestors (the CustomiseManager).
    void ShowMessage(const std::string& msg);
};

// Children: 0 the Behemoth's skins, 1 the Phoenix's, 2 and 3 their extra
// panels (with `extra`), 4 the message panel.
class CustomiseManager : public engine::Component {
public:
    static constexpr float kMessageSeconds = 4;
    bool extra = false;
    bool onCustomise = false;
    float messageTimer = 0;

    void OnEnable() override;
    void Update() override;
    void ShowMSG(const std::string& str);
    void Switch();
};

}  // namespace vorlan
