/*
 * Runs the real loading screen against tiny level scenes, and checks the level it picks, the
 * picture and mech it shows, and its animation. The fixture builds a private asset folder in which
 * each level holds one named object, so arrival can be recognised. Tests store the level or mech
 * choice first and then load the screen, since it reads the store on entry. Waiting is done by
 * stepping frames, and the screen's manager exposes the background load so that its progress can
 * be watched.
 */
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "SceneFlowFixture.h"
#include "common/StoredKeys.h"
#include "flow/LoadingScreen.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace vorlan {
namespace {

namespace fs = std::filesystem;

// The game's data with the real loading screen, plus a marked stand-in for
// each level so the test sees which one arrived.
class Loading : public flowtest::WorldFixture {
protected:
    fs::path root_;
    void SetUp() override {
        WorldFixture::SetUp();
        // The folder lies beside the test's own settings file, apart from the real assets.
        root_ = fs::path(File()).parent_path() / "assets";
        fs::create_directories(root_ / "scenes");
        const fs::path real = VORLAN_ASSETS;
        // Shared folders are linked, but scenes is a real directory, so the level files written
        // below cannot land among the game's own scenes.
        for (const char* d : {"templates", "art", "sounds"}) fs::create_directory_symlink(real / d, root_ / d);
        fs::copy_file(real / "project.json", root_ / "project.json");
        fs::copy_file(real / "scenes" / "LoadingScreen.json", root_ / "scenes" / "LoadingScreen.json");
        for (const char* level : {"Caran", "Voex", "LavaLevel", "FlyScene", "TrainingRoom"})
            std::ofstream(root_ / "scenes" / (std::string(level) + ".json"))
                << R"({"name": ")" << level << R"(", "objects": [{"name": "Arrived )" << level << R"("}]})";
        UseAssets(root_.string());
    }
    // Null once the loading screen has been left, which the level test uses as a sign that the
    // switch took place.
    LoadingScreenManager* Manager() { return world.FindObjectOfType<LoadingScreenManager>(); }
    // Expects the object and its image to exist, as nothing is checked on the way.
    engine::Image* Img(const char* name) { return world.Find(name)->GetComponent<engine::Image>(); }
};

struct LevelCase {
    int levelLoad;
    const char* scene;
    const char* picture;
};

class LoadingLevels : public Loading, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(LoadingLevels, LoadsTheStoredLevelInTheBackgroundAndSwitchesWhenReady) {
    keys::LevelLoad.Set(GetParam().levelLoad);
    ASSERT_TRUE(world.LoadSceneNow("LoadingScreen"));
    EXPECT_EQ(Img("LevelBackground")->sprite, GetParam().picture);

    StepSeconds(0.95f);  // nothing is loaded before one second
    ASSERT_EQ(world.activeSceneName(), "LoadingScreen");
    // There is no load object until the screen starts loading, so null means that loading has not
    // begun at 0.95 seconds.
    ASSERT_EQ(Manager()->load(), nullptr);

    bool sawLoadUnderway = false;
    // Allows 30 more frames, half a second, so a load that hangs ends in failed checks and not in
    // an endless loop.
    for (int frame = 0; frame < 30 && world.activeSceneName() == "LoadingScreen"; ++frame) {
        Step();
        // After the switch there is no manager to ask, so the loop ends before Manager() is used.
        if (world.activeSceneName() != "LoadingScreen") break;
        if (const engine::SceneLoad* l = Manager()->load()) {
            EXPECT_EQ(l->scene, GetParam().scene);
            // Only a frame that finds the load started but unfinished counts, which a load
            // completed within a single frame would not provide.
            if (!l->isDone) sawLoadUnderway = true;
        }
    }
    EXPECT_TRUE(sawLoadUnderway) << "the screen stays up while the level loads";
    EXPECT_EQ(world.activeSceneName(), GetParam().scene);
    EXPECT_NE(world.Find(std::string("Arrived ") + GetParam().scene), nullptr);
    EXPECT_EQ(Manager(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, LoadingLevels,
                         ::testing::Values(LevelCase{0, "Caran", "LoadingLevel0"},
                                           LevelCase{1, "Voex", "LoadingLevel1"},
                                           LevelCase{2, "LavaLevel", "LoadingLevel2"},
                                           LevelCase{3, "FlyScene", "LoadingLevel3"},
                                           LevelCase{4, "TrainingRoom", "LoadingLevel4"},
                                           // damaged settings: the editor's level and the first picture
                                           LevelCase{7, "Caran", "LoadingLevel0"},
                                           LevelCase{-2, "Caran", "LoadingLevel0"}));

struct MechCase {
    const char* vorlanType;
    int behemothColor, phoenixColor;
    const char* sprite;
};

class LoadingMech : public Loading, public ::testing::WithParamInterface<MechCase> {};

TEST_P(LoadingMech, ShowsTheChosenMechInItsSkin) {
    // An empty type leaves the key absent, as on a fresh install.
    if (*GetParam().vorlanType) keys::VorlanType.Set(GetParam().vorlanType);
    // Both colours are stored whichever mech is chosen, so taking the wrong one shows in the name:
    // 3 and 1 must give LoadingBehemoth3 or LoadingPhoenix1.
    keys::BehemothColor.Set(GetParam().behemothColor);
    keys::PhoenixColor.Set(GetParam().phoenixColor);
    ASSERT_TRUE(world.LoadSceneNow("LoadingScreen"));
    EXPECT_EQ(Img("Vorlan")->sprite, GetParam().sprite);
}

// The last row stores a colour out of range: 40 falls back to picture 0, while 5 is still accepted
// for the Phoenix.
INSTANTIATE_TEST_SUITE_P(Table, LoadingMech,
                         ::testing::Values(MechCase{"Behemoth", 3, 1, "LoadingBehemoth3"},
                                           MechCase{"Phoenix", 3, 1, "LoadingPhoenix1"},
                                           MechCase{"Phoenix", 0, 5, "LoadingPhoenix5"},
                                           // only an exact "Behemoth" shows the Behemoth
                                           MechCase{"Fenrir", 2, 4, "LoadingPhoenix4"},
                                           MechCase{"", 2, 0, "LoadingPhoenix0"},
                                           MechCase{"Behemoth", 40, 0, "LoadingBehemoth0"}));

TEST_F(Loading, MechWalksLeftLogoPulsesAndATipShows) {
    ASSERT_TRUE(world.LoadSceneNow("LoadingScreen"));
    auto* mech = world.Find("Vorlan")->GetComponent<engine::RectTransform>();
    auto* logo = world.Find("Logo")->GetComponent<engine::RectTransform>();
    const float startX = mech->anchoredPosition.x;
    const engine::Vec2 logoSize = logo->sizeDelta;
    // The speed is read from the scene's component, so the expected distance follows the data when
    // it is tuned.
    const float speed = Manager()->moveSpeed;
    ASSERT_GT(speed, 0);

    Step(30);  // 0.5 s
    EXPECT_NEAR(mech->anchoredPosition.x, startX - speed * 0.5f, 1.0f);
    // The width is compared with its size at load: half of it after 0.5 seconds and all of it
    // after one second, within 3 percent.
    EXPECT_NEAR(logo->sizeDelta.x, logoSize.x * 0.5f, logoSize.x * 0.03f);
    Step(30);  // 1 s: the pulse peaks
    EXPECT_NEAR(logo->sizeDelta.x, logoSize.x, logoSize.x * 0.03f);

    const std::string tip = world.Find("Tip")->GetComponent<engine::Text>()->text;
    // The test accepts whichever tip was picked, as long as it is an entry of the component's own
    // list.
    const auto& tips = world.Find("Tip")->GetComponent<LoadingScreenTips>()->tips;
    EXPECT_NE(std::find(tips.begin(), tips.end(), tip), tips.end()) << tip;
}

}  // namespace
}  // namespace vorlan
