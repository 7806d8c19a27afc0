/*
 * Carries out one garage purchase. Pass stores the track and price and fills the texts; Confirm
 * runs Push, which reloads the save, raises the track if the credits suffice, takes the price
 * through Pay and hands the result to the CharacterSave buttons. Confirm and Cancel both end by
 * destroying the root above this object, so the whole dialog goes.
 */
#include "flow/GarageConfirm.h"

#include <vector>

#include "common/StoredKeys.h"
#include "flow/CharacterSave.h"
#include "flow/GarageSound.h"
#include "flow/StoredProgress.h"
#include "flow/UpgradeTracks.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<GarageConfirm>("GarageConfirm")
                     .Field("index", &GarageConfirm::index)
                     .Field("cost", &GarageConfirm::cost)
                     .Field("titleText", &GarageConfirm::titleText)
                     .Field("costText", &GarageConfirm::costText)
                     .Op("Push", &GarageConfirm::Push)
                     .Op("Pay", &GarageConfirm::Pay)
                     .Op("Confirm", &GarageConfirm::Confirm)
                     .Op("Cancel", &GarageConfirm::Cancel);
}  // namespace

void GarageConfirm::Awake() {
    // The repairs come first, so the save loaded below already reflects what they changed.
    RepairUpgradeLevels();
    RepairCredits();
    saveData = LoadCharacter();
}

void GarageConfirm::Pass(int indexy, int costy) {
    // An index that is no upgrade track leaves the texts alone but is still stored; Push then
    // skips the purchase for it.
    if (IsUpgradeTrack(indexy)) {
        const SaveData now = LoadCharacter();
        if (titleText) titleText->SetText(UpgradeDialogTitle(now, indexy));
        if (costText) costText->SetText(UpgradeCostLine(costy));
    }
    index = indexy;
    cost = costy;
}

// Doesn't check the balance itself; Push compares it with cost first.
void GarageConfirm::Pay() { keys::Credits.Set(keys::Credits.Get() - cost); }

void GarageConfirm::Push() {
    saveData = LoadCharacter();
    if (IsUpgradeTrack(index) && !pushed_) {
        // Set before the credit check, so an attempt that fails for lack of credits also uses up
        // this dialog.
        pushed_ = true;
        // Credits may have changed since the dialog opened; a balance never goes negative.
        if (keys::Credits.Get() >= cost) {
            RaiseTrack(saveData, index);
            Pay();
        } else {
            engine::log::Info("garage: ", cost, " credits needed, ", keys::Credits.Get(), " held; nothing bought");
        }
    }
    std::vector<CharacterSave*> buttons;
    world().FindObjectsOfType(buttons, true);
    // Runs even when nothing was bought. Each button gets the new save before Bosh, which would
    // otherwise work from the button's earlier one.
    for (CharacterSave* b : buttons) {
        b->saveData = saveData;
        b->Bosh();
        b->Refresh();
    }
    // Without buttons in the scene the purchase must still be stored.
    if (buttons.empty()) SaveCharacter(saveData);
}

void GarageConfirm::Confirm() {
    menu_sound::Progress();
    Push();
    world().Destroy(&transform().root().gameObject());
}

void GarageConfirm::Cancel() {
    menu_sound::Bad();
    world().Destroy(&transform().root().gameObject());
}

}  // namespace vorlan
