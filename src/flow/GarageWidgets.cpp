/*
 * Small widgets that look up their components once in Awake. The credit counter and the
 * colour-following label then copy their value again every frame, so nothing has to tell them
 * about a change, and they do nothing if a component was not found.
 */
#include "flow/GarageWidgets.h"

#include "common/StoredKeys.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace vorlan {

namespace {
// No fields are registered here: the text reference comes from Awake, not from scene data.
const auto regCredits = engine::RegisterType<GarageCreditHandler>("GarageCreditHandler");
const auto regInherit = engine::RegisterType<TextInheritImageColor>("TextInheritImageColor");
const auto regButton = engine::RegisterType<UpgradeButton>("UpgradeButton")
                           .Field("cost", &UpgradeButton::cost)
                           .Field("boughtSprite", &UpgradeButton::boughtSprite)
                           .Field("checkString", &UpgradeButton::checkString)
                           .Field("index", &UpgradeButton::index);
}  // namespace

void GarageCreditHandler::Awake() { text = GetComponent<engine::Text>(); }

void GarageCreditHandler::Update() {
    if (text) text->SetText(std::to_string(keys::Credits.Get()));
}

void TextInheritImageColor::Awake() {
    text = GetComponent<engine::Text>();
    // Only the direct parent is looked at, so an image further up is not found.
    if (engine::Transform* p = transform().parent()) image = p->gameObject().GetComponent<engine::Image>();
}

void TextInheritImageColor::Update() {
    // The whole colour is copied, alpha included, so the label fades together with the image.
    if (text && image) text->SetColor(image->color);
}

void UpgradeButton::Awake() { myButton = GetComponent<engine::Button>(); }

}  // namespace vorlan
