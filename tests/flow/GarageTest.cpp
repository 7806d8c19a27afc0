/*
 * Drives garage purchases from the buy button through the confirmation dialog to the stored levels
 * and credits. The scene is generated as JSON with a row of buttons per track, and the tests set
 * the store first, enter, and run a frame before looking at which buttons can be pressed. Pressing
 * a button may open a dialog, and only its confirm button spends credits. Results are read back
 * from the store, and the purchase table also reads them from disk. A last table checks the dialog
 * titles without building a scene.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowStoreFixture.h"
#include "common/StoredKeys.h"
#include "flow/CharacterSave.h"
#include "flow/GarageConfirm.h"
#include "flow/StoredProgress.h"
#include "flow/UpgradeTracks.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace vorlan {
namespace {

using engine::Prefs;

// One row of three 500-credit buttons per track: health, cannon, machine gun
// and BR (which has no garage track), with the real confirmation dialog.
std::string GarageScene() {
    std::string rows;
    for (int track : {0, 2, 4, 8}) {
        std::string buttons;
        for (int k = 0; k < 3; ++k) {
            // The id encodes track and position, such as t2b1 for the second button of track 2.
            // Buy builds the same string to find the button again.
            const std::string id = "t" + std::to_string(track) + "b" + std::to_string(k);
            if (k) buttons += ",";
            // Each button's click targets its own object by id and passes the track number, which
            // matches the index on the CharacterSave beside it.
            buttons += R"({"name":")" + id + R"(","id":")" + id + R"(","components":[{"type":"RectTransform"},{"type":"Image"},
                {"type":"Button","onClick":[{"target":{"ref":")" + id + R"("},"op":"Clicked","arg":)" +
                       std::to_string(track) + R"(}]},{"type":"CharacterSave","index":)" + std::to_string(track) +
                       R"(,"cost":500,"purchaseCanvas":"GarageConfirm"}],
                "children":[{"name":"Cost","components":[{"type":"RectTransform"},{"type":"Text"}]},
                            {"name":"Pip","components":[{"type":"RectTransform"},{"type":"Image"}]}]})";
        }
        if (!rows.empty()) rows += ",";
        rows += R"({"name":"Row)" + std::to_string(track) + R"(","components":[{"type":"RectTransform"}],"children":[)" +
                buttons + "]}";
    }
    return R"({"name":"VorlanGarage","objects":[
        {"name":"EventSystem","components":[{"type":"EventSystem"}]},
        {"name":"Canvas","components":[{"type":"Canvas"},{"type":"RectTransform"}],"children":[
          {"name":"Credits","components":[{"type":"RectTransform"},{"type":"Text"},{"type":"GarageCreditHandler"}]},)" +
           rows + "]}]}";
}

class Garage : public flowtest::StoreFixture {
protected:
    engine::World world;
    void SetUp() override {
        StoreFixture::SetUp();
        // The scene text names the confirmation dialog but does not contain it, so the asset root
        // has to be set before a press can bring it up.
        world.SetAssetRoot(VORLAN_ASSETS);
    }
    // A failed assertion here returns from this helper only, so the test itself carries on after
    // the failure is recorded.
    void Enter() { ASSERT_TRUE(world.LoadSceneFromText(GarageScene(), "garage.json")); }
    void Step() { world.Frame(1.0f / 60); }
    engine::Button* Buy(int track, int k) {
        engine::Object* o = world.Find("t" + std::to_string(track) + "b" + std::to_string(k));
        return o ? o->GetComponent<engine::Button>() : nullptr;
    }
    // Positions of the pressable buttons in a row.
    std::vector<int> Pressable(int track) {
        // A stored level is also the position of the next button for sale: level 1 gives {1}, and
        // level 3 gives an empty list because all three are bought.
        std::vector<int> out;
        for (int k = 0; k < 3; ++k)
            if (Buy(track, k)->interactable) out.push_back(k);
        return out;
    }
    // Null when no dialog is open, which is how the tests tell open from closed.
    GarageConfirm* Dialog() { return world.FindObjectOfType<GarageConfirm>(); }
    std::string DialogText(const char* name) {
        engine::Transform* t0 = Dialog()->transform().Find(std::string("Panel/") + name);
        auto* t = t0 ? t0->gameObject().GetComponent<engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    void PressDialog(const char* button) {
        engine::Object* o = nullptr;
        // The visit runs over all objects and cannot stop early, so the test on o keeps the first
        // match.
        world.ForEachObject([&](engine::Object& x) { if (!o && x.name() == button) o = &x; });
        ASSERT_NE(o, nullptr) << button;
        o->GetComponent<engine::Button>()->Press();
    }
};

TEST_F(Garage, BuyingThroughTheDialog) {
    struct Case {
        const char* name;
        int track, level, ammo, credits;
        const char* title;  // nullptr: no dialog opens
        int levelAfter, ammoAfter, creditsAfter;
    };
    const Case cases[] = {
        {"cannon, credits exactly the price", 2, 0, 0, 500, "Cannon Damage : 35 > 45\nCannon Ammo : 6 > 8", 1, 1, 0},
        {"machine gun at 2 and 2", 4, 2, 2, 900,
         "Machine Gun Damage : 9 > 11\nMachine Gun Ammo : 240 > 270", 3, 3, 400},
        {"health has no ammunition", 0, 1, 0, 1000, "Health : 1200 > 1400", 2, 0, 500},
        {"one credit short", 2, 0, 0, 499, nullptr, 0, 0, 499},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        keys::Credits.Set(c.credits);
        keys::Upgrade(c.track).Set(c.level);
        // The track is tested before its ordinal is read. A negative ammoOrdinal marks a track
        // without ammunition, such as health, and nothing is stored for it.
        if (auto t = FindUpgradeTrack(c.track); t && t->ammoOrdinal >= 0) keys::Upgrade(t->ammoOrdinal).Set(c.ammo);
        Enter();
        Step();
        EXPECT_EQ(Pressable(c.track), std::vector<int>{c.level});
        Buy(c.track, c.level)->Press();
        if (!c.title) {
            // At 499 credits the 500 price is out of reach, so the press opens nothing and the
            // checks below expect the levels and the balance unchanged.
            EXPECT_EQ(Dialog(), nullptr);
            Step();
        } else {
            ASSERT_NE(Dialog(), nullptr);
            EXPECT_EQ(DialogText("Title"), c.title);
            EXPECT_EQ(DialogText("Cost"), "This will cost 500 credits.");
            PressDialog("Confirm");
            // The dialog goes away with a frame, not within the press, so one is run before
            // checking that it is gone.
            Step();
            EXPECT_EQ(Dialog(), nullptr);
        }
        const SaveData after = LoadCharacter();
        EXPECT_EQ(after.Get(c.track), c.levelAfter);
        // The track is used unchecked here because every row of this table names one that exists.
        if (auto t = FindUpgradeTrack(c.track); t->ammoOrdinal >= 0) {
            EXPECT_EQ(after.Get(t->ammoOrdinal), c.ammoAfter);
        }
        EXPECT_EQ(keys::Credits.Get(), c.creditsAfter);
        // A track that reaches level 3, like the machine gun going from 2 to 3, has no next button
        // to look for.
        if (c.levelAfter < 3) {
            EXPECT_EQ(Pressable(c.track), std::vector<int>{c.levelAfter});
        }
        // Levels and credits are committed: a later run sees them.
        engine::PrefStore disk;
        OpenFromDisk(disk);
        EXPECT_EQ(disk.GetInt(SaveData::Name(c.track), 0), c.levelAfter);
        EXPECT_EQ(disk.GetInt("Credits", 0), c.creditsAfter);
    }
}

TEST_F(Garage, AFullRowAndATrackOutsideTheGarageSellNothing) {
    // The balance would pay for ten purchases, so a refusal below cannot come from a lack of
    // credits.
    keys::Credits.Set(5000);
    keys::Upgrade(2).Set(3);
    Enter();
    Step();
    EXPECT_TRUE(Pressable(2).empty());
    // BR (ordinal 8) has no track: its buttons stay as laid out, but buy nothing.
    Buy(8, 0)->Press();
    EXPECT_EQ(Dialog(), nullptr);
    Step();
    EXPECT_EQ(keys::Credits.Get(), 5000);
    EXPECT_EQ(LoadCharacter().Get(8), 0);
}

TEST_F(Garage, CancelAndDoubleTapsNeverSpendTwice) {
    // 1200 covers two purchases at 500, so a double charge would really go through and leave 200
    // instead of the expected 700.
    keys::Credits.Set(1200);
    Enter();
    Step();
    Buy(0, 0)->Press();
    PressDialog("Cancel");
    Step();
    EXPECT_EQ(Dialog(), nullptr);
    EXPECT_EQ(keys::Credits.Get(), 1200);
    EXPECT_EQ(LoadCharacter().HealthUpgrade, 0);

    // Two taps on buy open one dialog; two taps on confirm buy one level.
    Buy(0, 0)->Press();
    // No frame runs between the two presses, so the second arrives while the first is still being
    // handled. The same holds for the two confirms below.
    Buy(0, 0)->Press();
    std::vector<GarageConfirm*> dialogs;
    world.FindObjectsOfType(dialogs);
    EXPECT_EQ(dialogs.size(), 1u);
    PressDialog("Confirm");
    PressDialog("Confirm");
    Step();
    EXPECT_EQ(LoadCharacter().HealthUpgrade, 1);
    EXPECT_EQ(keys::Credits.Get(), 700);
    // The counter shows the balance.
    Step();
    EXPECT_EQ(world.Find("Credits")->GetComponent<engine::Text>()->text, "700");
}

TEST(UpgradeDialogTitle, EveryTrackAndNoOther) {
    SaveData d;
    // Different levels show which ordinal each figure came from: cannon damage at level 1 reads 45
    // > 55, while its ammunition at level 2 reads 10 > 12.
    for (int i = 0; i < SaveData::kCount; ++i) d.Set(i, i % 2 == 0 ? 1 : 2);  // even ordinals 1, odd ones (ammunition, pistol) 2
    // An empty title is expected for ammunition ordinals such as 3, for tracks the garage does not
    // sell and for numbers out of range on either side.
    const std::pair<int, const char*> cases[] = {
        {0, "Health : 1200 > 1400"},
        {1, "Pistol Damage : 18 > 21"},
        {2, "Cannon Damage : 45 > 55\nCannon Ammo : 10 > 12"},
        {4, "Machine Gun Damage : 7 > 9\nMachine Gun Ammo : 240 > 270"},
        {6, "Laser Damage : 6 > 8\nLaser Ammo : 140 > 160"},
        {10, "Spread Damage : 15 > 18\nSpread Ammo : 60 > 70"},
        {12, "Homing Damage : 15 > 18\nHoming Ammo : 41 > 49"},
        {14, "SMG Damage : 6 > 8\nSMG Ammo : 260 > 290"},
        {8, ""}, {16, ""}, {18, ""}, {3, ""}, {-1, ""}, {20, ""},
    };
    for (auto& [track, title] : cases) EXPECT_EQ(UpgradeDialogTitle(d, track), title) << "track " << track;
}

}  // namespace
}  // namespace vorlan
