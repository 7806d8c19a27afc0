#pragma once
// One purchase button of an upgrade row. Its sibling position is the level
// it buys (position k takes the track from k to k + 1), so only the button
// of the next level can be pressed. Pressing it with enough credits opens
// the confirmation dialog (GarageConfirm).
#include <string>
#include <vector>

#include "common/SaveData.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

namespace vorlan {

class UpgradeBarImages;

class CharacterSave : public engine::Component {
public:
    SaveData saveData;
    int index = 0;  // track index (editor)
    engine::Ref<engine::Text> text;
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Image> myImage;
    engine::Ref<engine::Button> myButton;
    int cost = 0;
    int credits = 0;
    engine::TemplateRef purchaseCanvas;
    engine::ObjectRef a;  // the dialog last opened
    engine::Color disabledColor = engine::Color::White();

    void OnEnable() override;
    void Update() override;

    // A purchase request for track `intType`.
    void Clicked(int intType);
    // Writes saveData to the store (committing) and reads it back.
    void Bosh();
    // Whether this button is the next level of its track.
    void CheckKill();
    // Re-takes its widgets, reloads the record and the balance, re-checks.
    void Refresh();
    // Same as the button being pressable.
    bool Pressable() const;
};

// A clickable element two levels below a purchase button (a pip, a label):
// forwards the click to the button as a request for its own track.
class UpdateParentImage : public engine::Component {
public:
    int index = 0;
    engine::Ref<CharacterSave> cs;
    engine::Ref<UpgradeBarImages> upgradeBarImages;

    void Awake() override;
    void Clicked();
};

// A row of level pips: the first `current` full, the rest empty.
class UpgradeBarImages : public engine::Component {
public:
    std::vector<engine::Ref<engine::Image>> images;
    std::string emptySprite, fullSprite;

    void SetImages(int current);
};

}  // namespace vorlan
