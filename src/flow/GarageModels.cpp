/*
 * Keeps the garage's pictures and texts in step with the mech type held in the store, which is the
 * state these components share. A click on the switch writes the other type first, then BigSwitch
 * tells the skin panels, the texts and the picture set to update, and the texts and pictures look
 * the type up again. None of them keeps its own copy of the type.
 */
#include "flow/GarageModels.h"

#include "common/StoredKeys.h"
#include "flow/GarageSound.h"
#include "flow/SkinButtons.h"
#include "flow/StoredProgress.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace vorlan {

namespace {
const auto regSet = engine::RegisterType<GarageModelSet>("GarageModelSet")
                        .Field("behemoths", &GarageModelSet::behemoths)
                        .Field("phoenixes", &GarageModelSet::phoenixes)
                        .Field("behemothMats", &GarageModelSet::behemothMats)
                        .Field("phoenixMats", &GarageModelSet::phoenixMats)
                        .Field("behemothAvatars", &GarageModelSet::behemothAvatars)
                        .Field("phoenixAvatars", &GarageModelSet::phoenixAvatars)
                        .Field("avatarImage", &GarageModelSet::avatarImage)
                        .Op("Refresh", &GarageModelSet::Refresh);
const auto regText = engine::RegisterType<GarageOverviewText>("GarageOverviewText")
                         .Field("behemothText", &GarageOverviewText::behemothText)
                         .Field("phoenixTest", &GarageOverviewText::phoenixTest)
                         .Op("Refresh", &GarageOverviewText::Refresh);
const auto regSwitch = engine::RegisterType<GarageSwitchVorlan>("GarageSwitchVorlan")
                           .Field("got", &GarageSwitchVorlan::got)
                           .Field("gms", &GarageSwitchVorlan::gms)
                           .Field("garageImage", &GarageSwitchVorlan::garageImage)
                           .Field("pSprite", &GarageSwitchVorlan::pSprite)
                           .Field("bSprite", &GarageSwitchVorlan::bSprite)
                           .Field("customiseManager", &GarageSwitchVorlan::customiseManager)
                           .Op("OnClick", &GarageSwitchVorlan::OnClick)
                           .Op("BigSwitch", &GarageSwitchVorlan::BigSwitch);

void SetSprite(engine::Object* o, const std::string& sprite) {
    if (!o) return;
    if (auto* img = o->GetComponent<engine::Image>()) img->SetSprite(sprite);
}
}  // namespace

// The size must be at least 1, as an empty table has no valid index; Refresh tests for empty
// tables before it calls this.
int SkinIndexFor(std::string_view key, int size) { return StoredSkinIndex(IntKey{key}, size); }

void GarageModelSet::Start() { Refresh(); }

void GarageModelSet::Refresh() {
    // This one flag picks the objects, both tables and the colour key, so the two mechs' data
    // can't mix. Anything but "Phoenix" is shown as the Behemoth.
    const bool phoenix = ValidateVorlanType(kGarageViewMechs) == "Phoenix";
    auto& shown = phoenix ? phoenixes : behemoths;
    auto& hidden = phoenix ? behemoths : phoenixes;
    auto& mats = phoenix ? phoenixMats : behemothMats;
    auto& avatars = phoenix ? phoenixAvatars : behemothAvatars;
    const std::string_view key = phoenix ? keys::PhoenixColor.name : keys::BehemothColor.name;
    if (!mats.empty()) {
        const std::string& pic = mats[SkinIndexFor(key, static_cast<int>(mats.size()))];
        // Only the first two objects take the skin picture; further ones are still switched on
        // below but keep the picture they have.
        for (size_t i = 0; i < shown.size() && i < 2; ++i) SetSprite(shown[i].get(), pic);
    }
    // The index is checked against this table's own size, so keep the avatars as long as the
    // picture table: with 4 pictures and 3 avatars, skin 3 would fit the first and read as 0 here.
    if (avatarImage && !avatars.empty())
        avatarImage->SetSprite(avatars[SkinIndexFor(key, static_cast<int>(avatars.size()))]);
    for (auto& o : shown)
        if (o) o->SetActive(true);
    for (auto& o : hidden)
        if (o) o->SetActive(false);
}

void GarageOverviewText::Awake() { Refresh(); }
// Refreshing on enable as well lets a text that was hidden during a switch show the right mech
// when it opens.
void GarageOverviewText::OnEnable() { Refresh(); }

void GarageOverviewText::Refresh() {
    auto* t = GetComponent<engine::Text>();
    if (!t) return;
    t->SetText(keys::VorlanType.Get() == "Phoenix" ? phoenixTest : behemothText);
}

void GarageSwitchVorlan::Awake() {
    // A manager among the parents replaces the one set in the scene data; if there is none, the
    // scene's choice stays, and only an empty reference leads to the search below.
    if (auto* c = gameObject().GetComponentInParent<CustomiseManager>()) customiseManager = c;
    // A switch placed beside the skin panels rather than inside them.
    if (!customiseManager) customiseManager = world().FindObjectOfType<CustomiseManager>(true);
    if (garageImage) garageImage->SetSprite(keys::VorlanType.Get() == "Behemoth" ? bSprite : pSprite);
}

void GarageSwitchVorlan::OnClick() {
    menu_sound::Good();
    // "Behemoth" turns into "Phoenix", and any other stored value into "Behemoth".
    const bool toPhoenix = keys::VorlanType.Get() == "Behemoth";
    // Has to be written before BigSwitch, because the refreshes read the type from the store.
    keys::VorlanType.Set(toPhoenix ? "Phoenix" : "Behemoth");
    if (garageImage) garageImage->SetSprite(toPhoenix ? pSprite : bSprite);
    BigSwitch();
}

// Changes no stored type itself, so it can also be called alone to bring the views up to date.
void GarageSwitchVorlan::BigSwitch() {
    if (customiseManager) customiseManager->Switch();
    for (auto& t : got)
        if (t) t->Refresh();
    if (gms) gms->Refresh();
}

}  // namespace vorlan
