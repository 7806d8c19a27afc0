// The stored skin on the real mech templates, as a level places them: the gun
// wears the skin's material, the lives panel's mech picture is the skin's, and
// the HUD's life icons show the mech flown. Every table has one entry for each
// skin the garage can store.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "PlayerFixture.h"
#include "common/StoredKeys.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/VectorArt.h"
#include "platform/ui/Image.h"
#include "player/SkinVisuals.h"

namespace vorlan::playertest {
namespace {

struct MechCase {
    const char* templ;
    const char* mech;  // stored "VorlanType"
    const char* gun;   // the gun's mesh under the mech
};

// One more than the highest skin index a skin button of the garage stores.
int GarageSkinCount() {
    std::ifstream f(std::string(VORLAN_ASSETS) + "/scenes/VorlanGarage.json");
    const nlohmann::json scene = nlohmann::json::parse(f);
    int count = 0;
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& o) {
        for (const auto& c : o.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "SetVorlanColor") count = std::max(count, c.value("index", 0) + 1);
        for (const auto& ch : o.value("children", nlohmann::json::array())) walk(ch);
    };
    for (const auto& o : scene["objects"]) walk(o);
    return count;
}

class SkinPlaced : public PlayerFixture, public ::testing::WithParamInterface<MechCase> {
protected:
    engine::Object* Place(const char* templ) {
        engine::VectorArt::SetAssetRoot(VORLAN_ASSETS);
        std::string err;
        auto t = world.LoadTemplate(templ, err);
        EXPECT_TRUE(t) << err;
        if (!t) return nullptr;
        engine::Object* o = world.Instantiate(*t);
        Step(3);
        return o;
    }
    static std::string SpriteAt(engine::Object& root, const char* path) {
        engine::Transform* t = root.transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        auto* image = t ? t->gameObject().GetComponent<engine::Image>() : nullptr;
        return image ? image->sprite : std::string("(none)");
    }
};

TEST_P(SkinPlaced, EachStoredSkinDressesTheGunAndTheLivesPanel) {
    const MechCase& c = GetParam();
    const int skins = GarageSkinCount();
    ASSERT_GE(skins, 6);
    keys::VorlanType.Set(c.mech);
    for (int skin = 0; skin < skins; ++skin) {
        SCOPED_TRACE("skin " + std::to_string(skin));
        // The other mech's skin differs, so each panel picture shows its own.
        keys::BehemothColor.Set(skin);
        keys::PhoenixColor.Set((skin + 1) % skins);
        engine::Object* root = Place(c.templ);
        ASSERT_NE(root, nullptr);
        const bool behemoth = std::string(c.mech) == "Behemoth";
        const int own = behemoth ? skin : (skin + 1) % skins;

        engine::Transform* gun = root->transform().Find(c.gun);
        ASSERT_NE(gun, nullptr);
        auto* colors = gun->gameObject().GetComponent<PlayerGunColors>();
        ASSERT_NE(colors, nullptr);
        EXPECT_EQ(colors->isBehemoth, behemoth);
        EXPECT_EQ(colors->behemothSprites.size(), static_cast<size_t>(skins));
        EXPECT_EQ(colors->phoenixSprites.size(), static_cast<size_t>(skins));
        const std::string material = std::string(c.mech) + "Skin" + std::to_string(own);
        EXPECT_EQ(gun->gameObject().GetComponent<engine::Renderer>()->sharedMaterial().name(), material);
        ASSERT_TRUE(engine::Material::FindShared(material)) << "a real material";

        EXPECT_EQ(SpriteAt(*root, "HUDPanels/LivesPanel/BehemothIcon"), "GarageBehemoth" + std::to_string(skin));
        EXPECT_EQ(SpriteAt(*root, "HUDPanels/LivesPanel/PhoenixIcon"),
                  "GaragePhoenix" + std::to_string((skin + 1) % skins));
        for (const char* icon : {"HUDPanels/LivesPanel/BehemothIcon", "HUDPanels/LivesPanel/PhoenixIcon"}) {
            auto* show = root->transform().Find(icon)->gameObject().GetComponent<ShowCorrectIcon>();
            ASSERT_NE(show, nullptr) << icon;
            EXPECT_EQ(show->behemothSprites.size(), static_cast<size_t>(skins)) << icon;
            EXPECT_EQ(show->phoenixSprites.size(), static_cast<size_t>(skins)) << icon;
            for (const auto& list : {show->behemothSprites, show->phoenixSprites})
                for (const std::string& sprite : list)
                    EXPECT_TRUE(std::filesystem::exists(std::string(VORLAN_ASSETS) + "/art/" + sprite + ".json")) << sprite;
        }
        // The HUD's lives row shows the mech flown.
        EXPECT_EQ(SpriteAt(*root, "HUD/HealthFrame/LivesRow/Life0"), behemoth ? "HudBehemoth" : "HudPhoenix");
        world.Destroy(root);
        Step();
    }
}

INSTANTIATE_TEST_SUITE_P(BothMechs, SkinPlaced,
                         ::testing::Values(MechCase{"BehemothMech", "Behemoth", "Rig/Hip/Torso/GunShoulder/Forearm"},
                                           MechCase{"PhoenixMech", "Phoenix", "Rig/Hip/Body/GunShoulder/Forearm"}),
                         [](const auto& info) { return std::string(info.param.mech); });

}  // namespace
}  // namespace vorlan::playertest
