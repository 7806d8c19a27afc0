#pragma once
// The look of the chosen skin (stored "BehemothColor" / "PhoenixColor", 5 is
// gold) on the mech, its gun and the display icons. Each reads the store once
// when it starts.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Image;
class Object;
}  // namespace engine

namespace vorlan {

// The stored skin of a mech kind (0 while absent).
int StoredSkin(bool isBehemoth);

// Dresses a mech placed from its template in skin `index`: every part drawn
// with the mech's material ("Behemoth" / "Phoenix") takes the skin's material
// ("BehemothSkin<index>"), and the gold trim shows for the gold skin only.
// An index without a skin material leaves the colours alone. Returns whether
// the colours changed.
bool ApplyMechSkin(engine::Object& mechRoot, bool isBehemoth, int index);
inline constexpr int kGoldSkin = 5;

// On the mech's root: the stored skin, as the level start gives it. The
// Behemoth is skinned only once a skin was stored; "Fenrir" never.
class MechSkin : public engine::Component {
public:
    bool isBehemoth = true;
    void Awake() override;
};

// On the gun's mesh: its material by the stored skin.
class PlayerGunColors : public engine::Component {
public:
    bool isBehemoth = false;
    std::vector<std::string> behemothSprites;  // material names by skin index
    std::vector<std::string> phoenixSprites;
    void Start() override;
};

// On a display: the images show the stored skin's sprite.
class ShowCorrectIcon : public engine::Component {
public:
    bool isBehemoth = false;
    std::vector<std::string> behemothSprites;
    std::vector<std::string> phoenixSprites;
    std::vector<engine::Ref<engine::Image>> images;
    void Start() override;
};

// On an image: the chosen mech's picture.
class VorlanIcon : public engine::Component {
public:
    std::string behemothImage;
    std::string phoenixImage;
    engine::Ref<engine::Image> myImage;
    void Start() override;
};

}  // namespace vorlan
