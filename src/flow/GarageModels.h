#pragma once
// The garage's pictures of the chosen mech in its skin, the mech switch
// button and the texts that describe the chosen mech.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace vorlan {

class CustomiseManager;

// A skin index read from the store for a table of `size` entries; a value
// outside the table (a damaged store) reads as 0 and is stored so (logged).
int SkinIndexFor(std::string_view key, int size);

class GarageModelSet : public engine::Component {
public:
    std::vector<engine::ObjectRef> behemoths, phoenixes;
    std::vector<std::string> behemothMats, phoenixMats;        // picture per skin index
    std::vector<std::string> behemothAvatars, phoenixAvatars;  // avatar per skin index
    engine::Ref<engine::Image> avatarImage;

    void Start() override;
    void Refresh();
};

class GarageOverviewText : public engine::Component {
public:
    std::string behemothText, phoenixTest;
    void Awake() override;
    void OnEnable() override;
    void Refresh();
};

class GarageSwitchVorlan : public engine::Component {
public:
    std::vector<engine::Ref<GarageOverviewText>> got;
    engine::Ref<GarageModelSet> gms;
    engine::Ref<engine::Image> garageImage;
    std::string pSprite, bSprite;
    engine::Ref<CustomiseManager> customiseManager;

    void Awake() override;
    void OnClick();
    void BigSwitch();
};

}  // namespace vorlan
