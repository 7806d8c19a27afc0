/*
 * Runs the garage's upgrade buttons and the pips beside them. Refresh, called on each enable,
 * takes the widgets, reloads the stored record and lets CheckKill decide whether the button can be
 * pressed. A click goes from UpdateParentImage to CharacterSave::Clicked, which checks the balance
 * and opens a dialog; no credits are taken and no level is raised here.
 */
#include "flow/CharacterSave.h"

#include "common/StoredKeys.h"
#include "flow/GarageConfirm.h"
#include "flow/GarageSound.h"
#include "flow/StoredProgress.h"
#include "flow/UpgradeTracks.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace vorlan {

namespace {
const auto regSave = engine::RegisterType<CharacterSave>("CharacterSave")
                         .Field("index", &CharacterSave::index)
                         .Field("cost", &CharacterSave::cost)
                         .Field("purchaseCanvas", &CharacterSave::purchaseCanvas)
                         .Op("Clicked", &CharacterSave::Clicked)
                         .Op("Bosh", &CharacterSave::Bosh)
                         .Op("CheckKill", &CharacterSave::CheckKill)
                         .Op("Refresh", &CharacterSave::Refresh);
const auto regParent = engine::RegisterType<UpdateParentImage>("UpdateParentImage")
                           .Field("index", &UpdateParentImage::index)
                           .Field("cs", &UpdateParentImage::cs)
                           .Field("upgradeBarImages", &UpdateParentImage::upgradeBarImages)
                           .Op("Clicked", &UpdateParentImage::Clicked);
const auto regBar = engine::RegisterType<UpgradeBarImages>("UpgradeBarImages")
                        .Field("images", &UpgradeBarImages::images)
                        .Field("emptySprite", &UpgradeBarImages::emptySprite)
                        .Field("fullSprite", &UpgradeBarImages::fullSprite)
                        .Op("SetImages", &UpgradeBarImages::SetImages);

// Searches child by child in sibling order, so a Text on the object itself is not considered.
engine::Text* FirstChildText(const engine::Transform& t) {
    for (engine::Transform* ch : t.children())
        if (auto* x = ch->gameObject().GetComponentInChildren<engine::Text>(true)) return x;
    return nullptr;
}
}  // namespace

void CharacterSave::OnEnable() { Refresh(); }

void CharacterSave::Refresh() {
    // Without an Image of its own the button keeps the references and disabled colour it already
    // had.
    if (auto* own = GetComponent<engine::Image>()) {
        myImage = own;
        myButton = GetComponent<engine::Button>();
        if (myButton) disabledColor = myButton->disabledColor;
    }
    if (engine::Text* t = FirstChildText(transform())) {
        text = t;
        t->SetText(std::to_string(cost));
    }
    if (transform().childCount() > 1)
        if (auto* second = transform().GetChild(1)->gameObject().GetComponent<engine::Image>()) image = second;
    RepairUpgradeLevels();  // the first button of the garage finds any damage
    RepairCredits();
    // The record is read after the repairs, so CheckKill and the pips below work from the repaired
    // levels.
    saveData = LoadCharacter();
    CheckKill();
    credits = keys::Credits.Get();
    // The row's pips show the levels bought so far.
    if (engine::Transform* row = transform().parent())
        if (auto* bar = row->gameObject().GetComponent<UpgradeBarImages>()) bar->SetImages(TrackLevel(saveData, index));
}

bool CharacterSave::Pressable() const { return myButton && myButton->interactable; }

// Ends by writing saveData to the store through Bosh, so the copy must be freshly loaded: a stale
// one would overwrite levels stored since.
void CharacterSave::CheckKill() {
    // With the track at level 2, the buttons at positions 0 and 1 are already bought, 2 can be
    // pressed and 3 is locked. An index that is no track leaves the button as it was.
    if (myButton && IsUpgradeTrack(index))
        myButton->SetInteractable(TrackLevel(saveData, index) == transform().GetSiblingIndex());
    Bosh();
}

void CharacterSave::Bosh() {
    SaveCharacter(saveData);
    saveData = LoadCharacter();
}

void CharacterSave::Update() {
    if (!image || !text) return;
    // Checked every frame, so the icon and label follow the button whenever its state changes.
    const engine::Color c = Pressable() ? engine::Color::White() : disabledColor;
    image->SetColor(c);
    text->SetColor(c);
}

void CharacterSave::Clicked(int intType) {
    menu_sound::Good();
    // The balance is read again because it may have changed since Refresh. Credits equal to the
    // cost are enough.
    credits = keys::Credits.Get();
    if (credits < cost) return;
    if (!IsUpgradeTrack(intType)) return;
    // A second tap while the dialog is up would stack a second purchase.
    if (a) return;
    if (!purchaseCanvas) {
        engine::log::Warn("CharacterSave on \"", gameObject().name(), "\": no purchase dialog set");
        return;
    }
    engine::Object* dialog = world().Instantiate(purchaseCanvas, engine::Vec3{}, engine::Quat{});
    // Nothing here clears this reference, so a later purchase depends on it reading as empty once
    // the dialog is gone.
    a = dialog;
    if (!dialog) return;
    // The track comes from the caller but the price is this button's own.
    if (auto* gc = dialog->GetComponentInChildren<GarageConfirm>(true)) gc->Pass(intType, cost);
}

void UpdateParentImage::Awake() {
    // References already set are kept; otherwise the pips come from the parent and the purchase
    // button from the grandparent.
    engine::Transform* p = transform().parent();
    if (p && !upgradeBarImages) upgradeBarImages = p->gameObject().GetComponent<UpgradeBarImages>();
    if (p && p->parent() && !cs) cs = p->parent()->gameObject().GetComponent<CharacterSave>();
}

void UpdateParentImage::Clicked() {
    // Only the next level's button buys; a pip of a bought level does nothing.
    if (cs && cs->Pressable()) cs->Clicked(index);
}

// With five images and current 2, images 0 and 1 are full and 2 to 4 empty. An unset image is
// skipped but still counts as a position, and a current above the size fills the whole row.
void UpgradeBarImages::SetImages(int current) {
    for (size_t i = 0; i < images.size(); ++i)
        if (images[i]) images[i]->SetSprite(static_cast<int>(i) < current ? fullSprite : emptySprite);
}

}  // namespace vorlan
