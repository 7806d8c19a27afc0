// Skins by the stored index on the real rigs: the mech's parts take the
// skin's colours, the gold trim shows for skin 5 only, and the gun and icons
// follow the stored skin.
#include <gtest/gtest.h>

#include <string>

#include "common/StoredKeys.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/VectorArt.h"
#include "platform/ui/Image.h"
#include "player/SkinVisuals.h"

namespace vorlan {
namespace {

// Places the real mech rigs with a chosen stored skin and compares body colour, gold trim and icon
// sprites with what that skin should give. The stored keys are the input, so a test sets them
// before Place wakes MechSkin or before the frame that starts the icons. Prefs are shared state
// outside the world, which is why they are wiped both before and after each test.
class Skins : public ::testing::Test {
protected:
    engine::World world;
    void SetUp() override {
        world.SetAssetRoot(VORLAN_ASSETS);
        world.MakeCurrent();
        engine::VectorArt::SetAssetRoot(VORLAN_ASSETS);
        std::string err;
        ASSERT_TRUE(world.settings().LoadFile(world.AssetPath("project.json"), err)) << err;
        engine::Prefs::DeleteAll();
    }
    void TearDown() override { engine::Prefs::DeleteAll(); }

    engine::Object* Place(const char* name) {
        std::string err;
        auto t = world.LoadTemplate(name, err);
        EXPECT_TRUE(t) << err;
        engine::Object* root = world.Instantiate(*t);
        root->SetActive(false);  // as from a template: the field is set before it wakes
        root->AddComponent<MechSkin>()->isBehemoth = std::string(name) == "Behemoth";
        root->SetActive(true);
        return root;
    }
    // The path must exist in the rig, as the result of Find is used unchecked.
    static engine::Color Body(engine::Object& root, const char* path) {
        return root.transform().Find(path)->gameObject().GetComponent<engine::Renderer>()->activeMaterial().GetColor(
            "_Color");
    }
};

TEST_F(Skins, EachStoredIndexDressesTheMechAndFiveShowsTheGold) {
    struct Case {
        const char* mech;
        const char* body;
        const char* gold;
    };
    for (const Case& c : {Case{"Behemoth", "Hip/Torso", "Hip/Torso/Gold"}, Case{"Phoenix", "Hip/Body", "Hip/Body/Gold"}}) {
        for (int index = 0; index <= 5; ++index) {
            SCOPED_TRACE(std::string(c.mech) + " skin " + std::to_string(index));
            (std::string(c.mech) == "Behemoth" ? keys::BehemothColor : keys::PhoenixColor).Set(index);
            engine::Object* root = Place(c.mech);
            // The expected colour comes from the material itself, such as "BehemothSkin3" for
            // index 3, so changing a skin's colour needs no change here.
            auto skin = engine::Material::FindShared(std::string(c.mech) + "Skin" + std::to_string(index));
            ASSERT_TRUE(skin);
            engine::Color want = skin->GetColor("_Color"), got = Body(*root, c.body);
            EXPECT_NEAR(got.r, want.r, 1e-4);
            EXPECT_NEAR(got.g, want.g, 1e-4);
            EXPECT_NEAR(got.b, want.b, 1e-4);
            engine::Transform* gold = root->transform().Find(c.gold);
            ASSERT_TRUE(gold);
            // Checks the trim's own switch in both directions: off for the lower indices, on for
            // the gold one.
            EXPECT_EQ(gold->gameObject().activeSelf(), index == kGoldSkin);
            world.Destroy(root);
            world.Frame(1.0f / 60);
        }
    }
}

TEST_F(Skins, UnknownIndexOrFenrirKeepTheTemplatesLook) {
    engine::Object* plain = Place("Behemoth");  // nothing stored: the template's colours
    engine::Color own = Body(*plain, "Hip/Torso");
    keys::BehemothColor.Set(9);
    EXPECT_EQ(Body(*Place("Behemoth"), "Hip/Torso"), own);
    // Index 3 is a valid skin, as the test above shows, so the unchanged colour here can only come
    // from the Fenrir type.
    keys::BehemothColor.Set(3);
    keys::VorlanType.Set(mechs::Fenrir);
    EXPECT_EQ(Body(*Place("Behemoth"), "Hip/Torso"), own);
}

TEST_F(Skins, GunAndIconsFollowTheStoredSkin) {
    keys::PhoenixColor.Set(2);
    keys::VorlanType.Set(mechs::Phoenix);
    engine::Object* o = world.CreateObject("HUD");
    auto* image = o->AddComponent<engine::Image>();
    auto* icon = o->AddComponent<ShowCorrectIcon>();
    // Stored index 2 picks the third entry, "p2".
    icon->phoenixSprites = {"p0", "p1", "p2"};
    icon->images = {image};
    auto* who = o->AddComponent<VorlanIcon>();
    who->behemothImage = "bIcon";
    who->phoenixImage = "pIcon";
    world.Frame(1.0f / 60);
    EXPECT_EQ(image->sprite, "pIcon");  // VorlanIcon starts after ShowCorrectIcon
    // Both components write the same Image, so the last to start wins. Running this Start again by
    // hand makes ShowCorrectIcon the last writer and brings out its own choice.
    icon->Start();
    EXPECT_EQ(image->sprite, "p2");
}

// The picture of the mech flown; "Fenrir" flies the Behemoth's body.
TEST_F(Skins, TheMechIconShowsTheMechFlown) {
    struct Case {
        std::string_view type;
        const char* shown;
    };
    for (const Case& c : {Case{mechs::Behemoth, "bIcon"}, Case{mechs::Phoenix, "pIcon"}, Case{mechs::Fenrir, "bIcon"}}) {
        // The type is stored before the icon exists, because the icon is checked after a single
        // frame.
        keys::VorlanType.Set(std::string(c.type));
        engine::Object* o = world.CreateObject("Life");
        auto* image = o->AddComponent<engine::Image>();
        auto* who = o->AddComponent<VorlanIcon>();
        who->behemothImage = "bIcon";
        who->phoenixImage = "pIcon";
        world.Frame(1.0f / 60);
        EXPECT_EQ(image->sprite, c.shown) << c.type;
        world.Destroy(o);
    }
}

}  // namespace
}  // namespace vorlan
