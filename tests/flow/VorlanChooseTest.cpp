/*
 * Loads two small scenes from JSON text and checks how the mech choice moves between the stored
 * keys and what the scene shows. Loading a scene settles the stored type and fills the texts and
 * pictures. A pointer press or a button press then changes the choice, and the tests read both the
 * key and the components again. The keys are set before the load, since the loaded scene is
 * expected to reflect them.
 */
#include <gtest/gtest.h>

#include <string>

#include "FlowStoreFixture.h"
#include "common/StoredKeys.h"
#include "flow/GarageModels.h"
#include "flow/VorlanChoose.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace vorlan {
namespace {

using engine::Prefs;

// The ids tie the scene together: each pick points to the manager "m" through tcm, and the manager
// points back to both pictures and both texts. Only PhoenixPick has a Button, which calls Choose
// on its own object, so BehemothPick can be chosen by pointer alone.
constexpr const char* kChoose = R"({"name":"VorlanChoose","objects":[
  {"name":"Name","id":"name","components":[{"type":"Text"}]},
  {"name":"About","id":"about","components":[{"type":"Text"}]},
  {"name":"BehemothPick","id":"b","components":[{"type":"Image"},{"type":"VorlanChooseClickImage","myType":"Behemoth","tcm":{"ref":"m"}}]},
  {"name":"PhoenixPick","id":"p","components":[{"type":"Image"},
    {"type":"Button","onClick":[{"target":{"ref":"p"},"op":"Choose","component":"VorlanChooseClickImage"}]},
    {"type":"VorlanChooseClickImage","myType":"Phoenix","tcm":{"ref":"m"}}]},
  {"name":"Chooser","id":"m","components":[{"type":"VorlanChooseManager","behemothText":"heavy","phoenixText":"light",
    "descriptionText":{"ref":"about"},"vorlanNameText":{"ref":"name"},"behemothImage":{"ref":"b"},"phoenixImage":{"ref":"p"},
    "unselectedColor":"#404040"}]}]})";

class MechChoice : public flowtest::StoreFixture {
protected:
    engine::World world;
    // The name must belong to an object with a Text, as neither lookup is checked for null.
    std::string Text(const char* n) { return world.Find(n)->GetComponent<engine::Text>()->text; }
};

TEST_F(MechChoice, EnteringPreselectsTheBehemothAndMarksProgress) {
    for (const char* before : {"", "Phoenix", "Behemoth", "Robot"}) {
        SCOPED_TRACE(before);
        // Wipes what the previous pass stored; otherwise hasData would still be there and its
        // checks would prove nothing after the first pass.
        Prefs::DeleteAll();
        if (*before) keys::VorlanType.Set(before);
        // An assert, because the lookups below dereference objects that exist only once the scene
        // has loaded.
        ASSERT_TRUE(world.LoadSceneFromText(kChoose, "choose.json"));
        EXPECT_EQ(keys::VorlanType.Get(), "Behemoth");
        EXPECT_TRUE(keys::hasData.Present());
        EXPECT_EQ(keys::hasData.Get(), 1);
        EXPECT_EQ(Text("Name"), "Behemoth");
        EXPECT_EQ(Text("About"), "heavy");
    }
}

TEST_F(MechChoice, PointerAndControllerBothChoose) {
    ASSERT_TRUE(world.LoadSceneFromText(kChoose, "choose.json"));
    auto* p = world.Find("PhoenixPick")->GetComponent<VorlanChooseClickImage>();
    p->OnPointerDown({});
    EXPECT_EQ(keys::VorlanType.Get(), "Phoenix");
    EXPECT_EQ(Text("Name"), "Phoenix");
    EXPECT_EQ(Text("About"), "light");
    // The picture not chosen takes unselectedColor: #404040 has red 0x40, so 64 / 255, about
    // 0.251.
    EXPECT_EQ(world.Find("BehemothPick")->GetComponent<engine::Image>()->color.r, 0x40 / 255.0f);
    // Goes back to the Behemoth first, so that the button press below has a change to make.
    world.Find("BehemothPick")->GetComponent<VorlanChooseClickImage>()->OnPointerDown({});
    EXPECT_EQ(keys::VorlanType.Get(), "Behemoth");
    world.Find("PhoenixPick")->GetComponent<engine::Button>()->Press();  // submit from a controller
    EXPECT_EQ(keys::VorlanType.Get(), "Phoenix");
}

// The garage's switch and model pictures.
constexpr const char* kGarage = R"({"name":"VorlanGarage","objects":[
  {"name":"BigB","id":"bb","components":[{"type":"Image"}]},
  {"name":"BigP","id":"bp","components":[{"type":"Image"}]},
  {"name":"Overview","id":"ov","components":[{"type":"Text"},{"type":"GarageOverviewText","behemothText":"B","phoenixTest":"P"}]},
  {"name":"Models","id":"gm","components":[{"type":"GarageModelSet","behemoths":[{"ref":"bb"}],"phoenixes":[{"ref":"bp"}],
    "behemothMats":["B0","B1","B2"],"phoenixMats":["P0","P1","P2"]}]},
  {"name":"Switch","id":"sw","components":[{"type":"Button","onClick":[{"target":{"ref":"sw"},"op":"OnClick","component":"GarageSwitchVorlan"}]},
    {"type":"GarageSwitchVorlan","got":[{"ref":"ov"}],"gms":{"ref":"gm"}}]}]})";

TEST_F(MechChoice, GarageSwitchTogglesAndPicturesWearTheStoredSkin) {
    keys::VorlanType.Set("Fenrir");  // unknown to the garage view: becomes the Behemoth
    keys::BehemothColor.Set(2);
    keys::PhoenixColor.Set(9);  // damaged: shown as skin 0
    ASSERT_TRUE(world.LoadSceneFromText(kGarage, "garage.json"));
    world.Frame(1.0f / 60);
    // Finds the first object with exactly this name, or null. The walk has to reach inactive
    // objects too, since the picture of the mech not chosen is looked up while switched off.
    auto any = [&](const char* n) {
        engine::Object* o = nullptr;
        world.ForEachObject([&](engine::Object& x) { if (!o && x.name() == n) o = &x; });
        return o;
    };
    EXPECT_EQ(keys::VorlanType.Get(), "Behemoth");
    // Stored skin 2 is a zero-based index into behemothMats, giving "B2".
    EXPECT_EQ(any("BigB")->GetComponent<engine::Image>()->sprite, "B2");
    EXPECT_FALSE(any("BigP")->activeSelf());
    any("Switch")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(keys::VorlanType.Get(), "Phoenix");
    // The stored 9 lies outside phoenixMats, whose indices run from 0 to 2, so "P0" is shown. No
    // frame runs between the press and these checks, so the switch must take effect at once.
    EXPECT_EQ(any("BigP")->GetComponent<engine::Image>()->sprite, "P0");
    EXPECT_FALSE(any("BigB")->activeSelf());
    EXPECT_EQ(any("Overview")->GetComponent<engine::Text>()->text, "P");
    // A second press must lead back, which shows a toggle and not a one-way change.
    any("Switch")->GetComponent<engine::Button>()->Press();
    EXPECT_EQ(keys::VorlanType.Get(), "Behemoth");
    EXPECT_TRUE(any("BigB")->activeSelf());
    EXPECT_EQ(any("Overview")->GetComponent<engine::Text>()->text, "B");
}

}  // namespace
}  // namespace vorlan
