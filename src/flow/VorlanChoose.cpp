/*
 * Lets the player pick one of two mechs and shows the pick. The choice lives in the stored key
 * VorlanType, not in either class: a click image writes it and then calls the manager's OnChange,
 * which reads it back and redraws the name, description and colours. The key must therefore be
 * written before OnChange runs.
 */
#include "flow/VorlanChoose.h"

#include "common/StoredKeys.h"
#include "flow/GarageSound.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace vorlan {

namespace {
const auto regManager = engine::RegisterType<VorlanChooseManager>("VorlanChooseManager")
                            .Field("behemothText", &VorlanChooseManager::behemothText)
                            .Field("phoenixText", &VorlanChooseManager::phoenixText)
                            .Field("descriptionText", &VorlanChooseManager::descriptionText)
                            .Field("vorlanNameText", &VorlanChooseManager::vorlanNameText)
                            .Field("behemothImage", &VorlanChooseManager::behemothImage)
                            .Field("phoenixImage", &VorlanChooseManager::phoenixImage)
                            .Field("whiteColor", &VorlanChooseManager::whiteColor)
                            .Field("unselectedColor", &VorlanChooseManager::unselectedColor)
                            .Op("OnChange", &VorlanChooseManager::OnChange);
const auto regClick = engine::RegisterType<VorlanChooseClickImage>("VorlanChooseClickImage")
                          .Field("myType", &VorlanChooseClickImage::myType)
                          .Field("tcm", &VorlanChooseClickImage::tcm)
                          .Op("Choose", &VorlanChooseClickImage::Choose);
}  // namespace

void VorlanChooseManager::Awake() {
    // Replaces any earlier pick each time the manager awakes. OnChange reads the key, hence the
    // order.
    keys::VorlanType.Set(mechs::Behemoth);
    OnChange();
    keys::hasData.Set(1);
    engine::log::Debug("hasData ", keys::hasData.Get());
}

void VorlanChooseManager::OnChange() {
    // Any stored value other than "Behemoth" is shown as Phoenix.
    const bool b = keys::VorlanType.Get() == "Behemoth";
    if (descriptionText) descriptionText->SetText(b ? behemothText : phoenixText);
    if (vorlanNameText) vorlanNameText->SetText(b ? "Behemoth" : "Phoenix");
    if (behemothImage) behemothImage->SetColor(b ? whiteColor : unselectedColor);
    if (phoenixImage) phoenixImage->SetColor(b ? unselectedColor : whiteColor);
}

void VorlanChooseClickImage::OnPointerDown(const engine::PointerEventData&) { Apply(); }

void VorlanChooseClickImage::Choose() {
    // If a press has already gone through OnPointerDown, myType is stored by now, so the same
    // press causes no second redraw or sound.
    if (keys::VorlanType.Get() == myType) return;
    Apply();
}

void VorlanChooseClickImage::Apply() {
    engine::log::Debug(gameObject().name());
    // Any other myType leaves the stored choice as it was, though the redraw and the sound still
    // follow.
    if (myType == "Behemoth" || myType == "Phoenix") keys::VorlanType.Set(myType);
    if (tcm) tcm->OnChange();
    menu_sound::Good();
}

}  // namespace vorlan
