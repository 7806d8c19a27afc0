/*
 * Checks how the game moves from scene to scene: the start-up object, the menu buttons, objects
 * kept across loads and the table of level names. Most tests load a small scene built by Scene, or
 * the real Init scene, then run a few frames and compare the active scene's name. A scene change
 * asked for in one frame is looked at only after further frames have run. The next scene comes
 * from the build list in project.json, which the fixture loads first.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "SceneFlowFixture.h"
#include "common/StoredKeys.h"
#include "flow/Ddol.h"
#include "flow/OnClicks.h"
#include "flow/SceneFlow.h"
#include "platform/core/Object.h"

namespace vorlan {
namespace {

using flowtest::WorldFixture;

// Both arguments are pasted in as they are, so `objects` must already be valid JSON, with commas
// between several objects.
std::string Scene(const std::string& name, const std::string& objects) {
    return R"({"name": ")" + name + R"(", "objects": [)" + objects + "]}";
}

struct StartCase {
    const char* startScene;
    const char* after;
};

class Startup : public WorldFixture, public ::testing::WithParamInterface<StartCase> {};

// The store is empty at the start, so 30 and 1 can only be defaults, and they are expected in all
// three scenes. Only a start in Init moves on, to Title.
TEST_P(Startup, InitLeavesForTheNextBuildSceneAnywhereElseOnlyDefaults) {
    Load(Scene(GetParam().startScene, R"({"name": "Startup", "components": [{"type": "Init"}]})"));
    Step(2);
    EXPECT_EQ(world.activeSceneName(), GetParam().after);
    EXPECT_EQ(keys::FrameRate.Get(), 30);
    EXPECT_EQ(keys::ScreenShake.Get(), 1);
    EXPECT_NE(world.Find("Startup"), nullptr);  // kept across the load
}

INSTANTIATE_TEST_SUITE_P(Scenes, Startup,
                         ::testing::Values(StartCase{"Init", "Title"}, StartCase{"Title", "Title"},
                                           StartCase{"LoadingScreen", "LoadingScreen"}));

TEST_F(WorldFixture, RealInitSceneGoesStraightToTitle) {
    ASSERT_TRUE(world.LoadSceneNow("Init"));
    Step(2);
    EXPECT_EQ(world.activeSceneName(), "Title");
    // The extra frames give Title time to run, so that a quit requested after the change would
    // show as well.
    Step(3);
    EXPECT_FALSE(world.quitRequested());
}

// A start screen that cannot go on stops the game with a failure, rather than
// sitting on a blank window (or a headless run ending as if all went well).
class BrokenStart : public WorldFixture, public ::testing::WithParamInterface<const char*> {};

// The parameter is the text of Title.json. An empty one means that the file is not written at all.
TEST_P(BrokenStart, InitStopsTheGameWithAFailureWhenTheNextSceneWillNotLoad) {
    namespace fs = std::filesystem;
    // A private asset folder beside the test's own store file, holding just the build list and the
    // Init scene, so the real Title scene cannot be found.
    const fs::path root = fs::path(File()).parent_path() / "assets";
    fs::create_directories(root / "scenes");
    fs::copy_file(fs::path(VORLAN_ASSETS) / "project.json", root / "project.json");
    fs::copy_file(fs::path(VORLAN_ASSETS) / "scenes" / "Init.json", root / "scenes" / "Init.json");
    // The stream is a temporary that closes at the end of the statement, so the text is on disk
    // before the scene is loaded.
    if (*GetParam()) std::ofstream(root / "scenes" / "Title.json") << GetParam();
    UseAssets(root.string());
    ASSERT_TRUE(world.LoadSceneNow("Init"));
    Step(3);
    EXPECT_EQ(world.activeSceneName(), "Init");
    EXPECT_TRUE(world.quitRequested());
    EXPECT_EQ(world.quitStatus(), 1);
}

// Three ways to fail: no file, JSON cut off in the middle, and well-formed JSON naming an unknown
// template.
INSTANTIATE_TEST_SUITE_P(Title, BrokenStart,
                         ::testing::Values("", "{\"name\": \"Title\", \"objects\": [", R"({"name": "Title", "objects": [{"template": "NoSuchThing"}]})"));

struct ClickCase {
    const char* from;
    const char* op;
    const char* arg;
    const char* to;
    const char* storedType;  // "VorlanType" afterwards
};

class Clicks : public WorldFixture, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(Clicks, ButtonsLeadToTheNextSceneOfTheBuildList) {
    const ClickCase& c = GetParam();
    // Stored beforehand so the table can tell the two operations apart: GoToNextRoom leaves
    // Behemoth in place, while SetVorlan replaces it with its argument.
    keys::VorlanType.Set("Behemoth");
    Load(Scene(c.from, R"({"name": "Buttons", "components": [{"type": "OnClicks"}]})"));
    Step();
    // The operation is called by name with a text argument, and the scene change is checked after
    // one more frame.
    ASSERT_TRUE(world.Find("Buttons")->GetComponent<OnClicks>()->Call(c.op, std::string(c.arg)));
    Step();
    EXPECT_EQ(world.activeSceneName(), c.to);
    EXPECT_EQ(keys::VorlanType.Get(), c.storedType);
}

INSTANTIATE_TEST_SUITE_P(
    Table, Clicks,
    ::testing::Values(ClickCase{"Init", "GoToNextRoom", "", "Title", "Behemoth"},
                      ClickCase{"Title", "GoToNextRoom", "", "PrologueCutScene", "Behemoth"},
                      ClickCase{"Init", "SetVorlan", "Phoenix", "Title", "Phoenix"},
                      ClickCase{"Title", "SetVorlan", "Anything", "PrologueCutScene", "Anything"}));

// Workbench has no place in the build list, so there is no next scene and the request changes
// nothing.
TEST_F(WorldFixture, NextRoomOutsideTheBuildListStaysPut) {
    Load(Scene("Workbench", R"({"name": "Buttons", "components": [{"type": "OnClicks"}]})"));
    world.Find("Buttons")->GetComponent<OnClicks>()->GoToNextRoom();
    Step();
    EXPECT_EQ(world.activeSceneName(), "Workbench");
}

TEST_F(WorldFixture, OnlyTheFirstKeptObjectLivesOn) {
    const std::string kept = R"({"name": "Keeper", "components": [{"type": "ddol"}]})";
    Load(Scene("Title", kept));
    // Holds on to the first keeper, so the end of the test can tell which of the two survived. The
    // second scene brings a keeper of its own, and a count of one would not show whether the older
    // one was replaced.
    engine::Ref<ddol> first(world.Find("Keeper")->GetComponent<ddol>());
    Step();
    Load(Scene("VorlanGarage", kept));
    Step();
    std::vector<ddol*> all;
    world.FindObjectsOfType(all, true);
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all.front(), first.get());
}

TEST(LevelLoadScenes, NamesTheFiveLevelsAndNothingElse) {
    const char* expected[] = {"Caran", "Voex", "LavaLevel", "FlyScene", "TrainingRoom"};
    // The count sets the loop's end, so `expected` needs an entry for each level. The indices -1
    // and 5 lie just outside the valid range of 0 to 4 and give an empty result.
    for (int i = 0; i < kLevelLoadCount; ++i) EXPECT_EQ(LevelLoadScene(i), expected[i]) << i;
    EXPECT_FALSE(LevelLoadScene(-1));
    EXPECT_FALSE(LevelLoadScene(5));
}

}  // namespace
}  // namespace vorlan
