/*
 * Turns the stored skin number into materials and sprites as components wake or start. StoredSkin
 * reads the number for one mech kind; ApplyMechSkin builds a material name from it, while the gun
 * and icon components use it as an index into their own lists. Materials go through SkinMaterial,
 * which loads the skin art when a name isn't registered yet. Nothing is watched afterwards, so a
 * skin stored later shows only on components that start after it.
 */
#include "player/SkinVisuals.h"

#include <string>

#include "common/StoredKeys.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/VectorArt.h"
#include "platform/ui/Image.h"

namespace vorlan {
namespace {

// The art file that defines every skin material.
constexpr std::string_view kSkinArt = "MechSkins";

// Looks the name up first and loads the art only on a miss. The result is still null when the art
// defines no such material, so callers must check it.
std::shared_ptr<engine::Material> SkinMaterial(std::string_view name) {
    if (auto m = engine::Material::FindShared(name)) return m;
    engine::VectorArt::Load(kSkinArt);  // registers the skin materials
    return engine::Material::FindShared(name);
}

// Returns null for a negative or too large index, so a stored skin without a list entry changes
// nothing. The pointer leads into the list itself and is good only while the list stays unchanged.
template <class T>
const T* At(const std::vector<T>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return &list[index];
}

// Depth-first search that tests the object itself before its children, so the first match in child
// order wins.
engine::Object* FindNamed(engine::Object& o, std::string_view name) {
    if (o.name() == name) return &o;
    for (engine::Transform* ch : o.transform().children())
        if (auto* found = FindNamed(ch->gameObject(), name)) return found;
    return nullptr;
}

}  // namespace

int StoredSkin(bool isBehemoth) {
    return isBehemoth ? keys::BehemothColor.Get() : keys::PhoenixColor.Get();
}

bool ApplyMechSkin(engine::Object& mechRoot, bool isBehemoth, int index) {
    std::string_view mech = isBehemoth ? mechs::Behemoth : mechs::Phoenix;
    // Done before the material lookup, so the trim is switched on or off even when the index has
    // no material and the function returns false.
    if (engine::Object* gold = FindNamed(mechRoot, "Gold")) gold->SetActive(index == kGoldSkin);

    auto skin = SkinMaterial(std::string(mech) + "Skin" + std::to_string(index));
    if (!skin) return false;
    std::vector<engine::Renderer*> parts;
    mechRoot.GetComponentsInChildren(parts, true);
    // Matching by the current name spares parts with other materials. It also means a part already
    // wearing a skin no longer matches: after "Behemoth" became "BehemothSkin3", a second call
    // leaves that part alone.
    for (engine::Renderer* r : parts)
        if (r->sharedMaterial().name() == mech) r->SetSharedMaterial(skin);
    return true;
}

void MechSkin::Awake() {
    if (isBehemoth) {
        // Only the Behemoth flag leads to these checks; a Phoenix is dressed even when nothing was
        // stored, with the skin StoredSkin gives then.
        std::string type = keys::VorlanType.Get();
        if (type == mechs::Fenrir || !keys::BehemothColor.Present()) return;
    }
    ApplyMechSkin(gameObject(), isBehemoth, StoredSkin(isBehemoth));
}

void PlayerGunColors::Start() {
    const std::string* name = At(isBehemoth ? behemothSprites : phoenixSprites, StoredSkin(isBehemoth));
    auto* mesh = GetComponent<engine::Renderer>();
    if (!name || !mesh) return;
    if (auto m = SkinMaterial(*name)) mesh->SetSharedMaterial(m);
}

void ShowCorrectIcon::Start() {
    const std::string* sprite = At(isBehemoth ? behemothSprites : phoenixSprites, StoredSkin(isBehemoth));
    if (!sprite) return;
    for (auto& image : images)
        if (image) image->SetSprite(*sprite);
}

void VorlanIcon::Start() {
    myImage = GetComponent<engine::Image>();
    // "Fenrir" flies the Behemoth's body, so it shows the Behemoth's picture.
    const std::string type = keys::VorlanType.Get();
    if (myImage) myImage->SetSprite(type == mechs::Behemoth || type == mechs::Fenrir ? behemothImage : phoenixImage);
}

namespace {
const auto regSkin = engine::RegisterType<MechSkin>("MechSkin").Field("isBehemoth", &MechSkin::isBehemoth);
const auto regGun = engine::RegisterType<PlayerGunColors>("PlayerGunColors")
                        .Field("isBehemoth", &PlayerGunColors::isBehemoth)
                        .Field("behemothSprites", &PlayerGunColors::behemothSprites)
                        .Field("phoenixSprites", &PlayerGunColors::phoenixSprites);
const auto regIcon = engine::RegisterType<ShowCorrectIcon>("ShowCorrectIcon")
                         .Field("isBehemoth", &ShowCorrectIcon::isBehemoth)
                         .Field("behemothSprites", &ShowCorrectIcon::behemothSprites)
                         .Field("phoenixSprites", &ShowCorrectIcon::phoenixSprites)
                         .Field("images", &ShowCorrectIcon::images);
const auto regVorlanIcon = engine::RegisterType<VorlanIcon>("VorlanIcon")
                               .Field("behemothImage", &VorlanIcon::behemothImage)
                               .Field("phoenixImage", &VorlanIcon::phoenixImage)
                               .Field("myImage", &VorlanIcon::myImage);
}  // namespace

}  // namespace vorlan
