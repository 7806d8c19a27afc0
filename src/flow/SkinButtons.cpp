/*
 * Picks mech skins in the garage. A click tests the button's lock, if it has one, against stored
 * progress; a granted skin goes onto the current mech's images and its index is stored, while a
 * refused one sends its message up the object tree to the panel set, which shows it for about four
 * seconds. The stored mech type decides which images, key and panels are used, and it is read
 * afresh on each call.
 */
#include "flow/SkinButtons.h"

#include <vector>

#include "common/StoredKeys.h"
#include "flow/GarageModels.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace vorlan {

namespace {
const auto regLock = engine::RegisterType<GarageSkinUnlockConditions>("GarageSkinUnlockConditions")
                         .Field("myUnlockCondition", &GarageSkinUnlockConditions::myUnlockCondition)
                         .Field("grey", &GarageSkinUnlockConditions::grey);
const auto regSkin = engine::RegisterType<SetVorlanColor>("SetVorlanColor")
                         .Field("index", &SetVorlanColor::index)
                         .Field("behemothNewSprite", &SetVorlanColor::behemothNewSprite)
                         .Field("phoenixNewSprite", &SetVorlanColor::phoenixNewSprite)
                         .Field("behemoth", &SetVorlanColor::behemoth)
                         .Field("phoenix", &SetVorlanColor::phoenix)
                         .Op("OnClick", &SetVorlanColor::OnClick)
                         .Op("Allow", &SetVorlanColor::Allow)
                         .Op("ShowMessage", &SetVorlanColor::ShowMessage);
const auto regPanels = engine::RegisterType<CustomiseManager>("CustomiseManager")
                           .Field("extra", &CustomiseManager::extra)
                           .Field("onCustomise", &CustomiseManager::onCustomise)
                           .Op("ShowMSG", &CustomiseManager::ShowMSG)
                           .Op("Switch", &CustomiseManager::Switch);

// Only the upper bound is tested, so i must not be negative; a panel set with too few children
// gives null, which Show ignores.
engine::Object* Child(const engine::Transform& t, int i) {
    return i < t.childCount() ? &t.GetChild(i)->gameObject() : nullptr;
}
void Show(const engine::Transform& t, int i, bool on) {
    if (engine::Object* o = Child(t, i)) o->SetActive(on);
}
bool BehemothChosen() { return keys::VorlanType.Get() == "Behemoth"; }
}  // namespace

// Met() is read here for the look alone: a click asks it again, so progress made since this enable
// counts at once.
void GarageSkinUnlockConditions::OnEnable() {
    image = GetComponent<engine::Image>();
    if (image) lockedImage = image->sprite;
    button = GetComponent<engine::Button>();
    // Stays grey until the next enable, even once the condition is met.
    if (!Met() && image) image->SetColor(grey);
}

void SetVorlanColor::Awake() { gsunlock = GetComponent<GarageSkinUnlockConditions>(); }

void SetVorlanColor::OnClick() {
    if (!gsunlock) {
        Allow();
    } else if (gsunlock->myUnlockCondition != UnlockConditions::None) {
        if (gsunlock->Met()) Allow();
        else ShowMessage(UnlockConditionMessage(gsunlock->myUnlockCondition));
    }
    // This comes after Allow, so the models and switches are refreshed with the new skin index
    // already stored.
    std::vector<GarageModelSet*> sets;
    world().FindObjectsOfType(sets);
    for (GarageModelSet* s : sets) s->Refresh();
    std::vector<GarageSwitchVorlan*> switches;
    world().FindObjectsOfType(switches);
    for (GarageSwitchVorlan* s : switches) s->BigSwitch();
}

// The lock is tested by the caller, not here. With index 2 and "Phoenix" stored, the Phoenix
// images change and PhoenixColor becomes 2, while BehemothColor keeps its value.
void SetVorlanColor::Allow() {
    if (keys::VorlanType.Get() == "Phoenix") {
        for (auto& img : phoenix)
            if (img) img->SetSprite(phoenixNewSprite);
        keys::PhoenixColor.Set(index);
    } else {
        for (auto& img : behemoth)
            if (img) img->SetSprite(behemothNewSprite);
        keys::BehemothColor.Set(index);
    }
}

void SetVorlanColor::ShowMessage(const std::string& msg) { gameObject().SendMessageUpwards("ShowMSG", msg); }

void CustomiseManager::OnEnable() { Switch(); }

void CustomiseManager::ShowMSG(const std::string& str) {
    messageTimer = kMessageSeconds;
    Show(transform(), 4, true);
    if (engine::Object* panel = Child(transform(), 4))
        if (auto* t = panel->GetComponentInChildren<engine::Text>(true)) t->SetText(str);
}

void CustomiseManager::Update() {
    if (!onCustomise) return;
    if (messageTimer > 0) messageTimer -= engine::Time::deltaTime();
    // 0 means no message is up, and neither test passes then. With 0.01 s left, a 0.02 s frame
    // gives -0.01, which hides the panel and returns to 0.
    if (messageTimer < 0) {
        Show(transform(), 4, false);
        messageTimer = 0;
    }
}

// With extra, all children go off first, the message panel included; without it, only children 0
// and 1 are touched.
void CustomiseManager::Switch() {
    if (extra)
        for (int i = 0; i < transform().childCount(); ++i) Show(transform(), i, false);
    const bool b = BehemothChosen();
    Show(transform(), 0, b);
    Show(transform(), 1, !b);
    if (extra) {
        Show(transform(), 2, b);
        Show(transform(), 3, !b);
    }
}

}  // namespace vorlan
