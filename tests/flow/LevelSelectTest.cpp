/*
 * Checks which level cards are open for a given progress, and drives the level select screen
 * through button presses and stepped frames. The unlock rule is tested alone as a table, then the
 * screen tests store progress, enter a generated scene and read back the selection, the locks and
 * the stored choice. Progress must be stored before entering. Animations advance only with frames,
 * so the tests step long enough for cards and bars to settle. Menu sounds are caught by a global
 * hook and compared by name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FlowStoreFixture.h"
#include "common/StoredKeys.h"
#include "flow/GarageSound.h"
#include "flow/LevelSelect.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace vorlan {
namespace {

using engine::Prefs;

// In normal mode a card opens when its index is at most the number finished; in hard mode it needs
// four more. With 5 finished, all normal cards are open but only hard cards 0 and 1.
TEST(LevelLocks, UnlockTableOverBothModes) {
    // Per "LevelsFinished" 0..8: which of the four cards open, normal and hard.
    const char* normal[] = {"U...", "UU..", "UUU.", "UUUU", "UUUU", "UUUU", "UUUU", "UUUU", "UUUU"};
    const char* hard[] = {"....", "....", "....", "....", "U...", "UU..", "UUU.", "UUUU", "UUUU"};
    for (int lf = 0; lf <= 8; ++lf)
        for (int p = 0; p < kLevelCount; ++p) {
            EXPECT_EQ(LevelUnlocked(p, lf, false), normal[lf][p] == 'U') << "normal, finished " << lf << ", card " << p;
            EXPECT_EQ(LevelUnlocked(p, lf, true), hard[lf][p] == 'U') << "hard, finished " << lf << ", card " << p;
        }
}

// Four cards with their lock icons, the texts, continue and the hard toggle.
std::string Scene() {
    // Cards and locks go under different parents, so they are collected in two strings in one
    // loop. Lock i therefore has the same place among the locks as card i among the cards.
    std::string cards, locks;
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i);
        // Each card sends its click to itself by id and refers to the lock manager, which stands
        // later in the scene text.
        cards += std::string(i ? "," : "") + R"({"name":"Card)" + n + R"(","id":"c)" + n +
                 R"(","components":[{"type":"RectTransform","anchorMin":[0,1],"anchorMax":[0,1],"sizeDelta":[740,900]},
                 {"type":"Image"},{"type":"Button","onClick":[{"target":{"ref":"c)" + n + R"("},"op":"Click"}]},
                 {"type":"LevelSelectButton","lockManager":{"ref":"locks"}}],
                 "children":[{"name":"Picture","components":[{"type":"RectTransform","sizeDelta":[3000,1500]},{"type":"Image"}]}]})";
        locks += std::string(i ? "," : "") + R"({"name":"Lock)" + n +
                 R"(","components":[{"type":"RectTransform"},{"type":"Image"},{"type":"LevelSelectLock"}]})";
    }
    // The manager sits on the Cards object, so the hard toggle, back and continue buttons all
    // target that id with different operations. Red starts inactive so that a test can see hard
    // mode switch it on.
    return R"({"name":"LevelChoose","objects":[
      {"name":"EventSystem","components":[{"type":"EventSystem"}]},
      {"name":"Canvas","components":[{"type":"Canvas"},{"type":"RectTransform"}],"children":[
        {"name":"Backdrop","components":[{"type":"RectTransform"},{"type":"Image"}]},
        {"name":"Red","id":"red","active":false,"components":[{"type":"RectTransform"},{"type":"Image"}]},
        {"name":"Cards","id":"cards","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},
          {"type":"LevelSelectManager","rects":[{"ref":"c0"},{"ref":"c1"},{"ref":"c2"},{"ref":"c3"}],
           "lsbs":[{"ref":"c0"},{"ref":"c1"},{"ref":"c2"},{"ref":"c3"}],"titleText":{"ref":"title"},
           "smallTitleText":{"ref":"sub"},"textBox":{"ref":"brief"},"continueButton":{"ref":"go"},
           "hardButton":{"ref":"hard"},"textBG":{"ref":"bg"},"topBar":{"ref":"top"},"bottomBar":{"ref":"bottom"},
           "redImage":{"ref":"red"}}],"children":[)" + cards + R"(]},
        {"name":"Locks","id":"locks","components":[{"type":"RectTransform"},{"type":"ChooseLockManager"}],"children":[)" + locks + R"(]},
        {"name":"Hard","id":"hard","components":[{"type":"RectTransform"},{"type":"Image"},
          {"type":"Button","onClick":[{"target":{"ref":"cards"},"op":"ToggleHardMode"}]},{"type":"HardButtonManager"}]},
        {"name":"BG","id":"bg","components":[{"type":"RectTransform"},{"type":"Image","color":"#061427d0"}],"children":[
          {"name":"Title","id":"title","components":[{"type":"RectTransform"},{"type":"Text"}]},
          {"name":"Sub","id":"sub","components":[{"type":"RectTransform"},{"type":"Text"}]},
          {"name":"Brief","id":"brief","components":[{"type":"RectTransform"},{"type":"Text"}]}]},
        {"name":"Top","id":"top","components":[{"type":"RectTransform"}]},
        {"name":"Bottom","id":"bottom","components":[{"type":"RectTransform"}]},
        {"name":"Back","components":[{"type":"RectTransform"},{"type":"Image"},
          {"type":"Button","onClick":[{"target":{"ref":"cards"},"op":"Back"}]}]},
        {"name":"Go","id":"go","components":[{"type":"RectTransform"},{"type":"Image"},
          {"type":"Button","onClick":[{"target":{"ref":"cards"},"op":"Continue"}]}],
          "children":[{"name":"Label","components":[{"type":"RectTransform"},{"type":"Text"}]}]}]}]})";
}

class LevelSelect : public flowtest::StoreFixture {
protected:
    engine::World world;
    std::vector<std::string> heard;
    void SetUp() override {
        StoreFixture::SetUp();
        // The hook is global and captures this, so TearDown has to clear it before the fixture is
        // destroyed.
        menu_sound::heard = [this](std::string_view s) { heard.emplace_back(s); };
    }
    void TearDown() override {
        menu_sound::heard = nullptr;
        StoreFixture::TearDown();
    }
    void Enter() { ASSERT_TRUE(world.LoadSceneFromText(Scene(), "levels.json")); }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Frame(1.0f / 60);
    }
    LevelSelectManager* Manager() { return world.Find("Cards")->GetComponent<LevelSelectManager>(); }
    void Press(const char* name) { world.Find(name)->GetComponent<engine::Button>()->Press(); }
    // Find skips inactive objects.
    engine::Object* Any(const std::string& name) {
        // Walks every object, inactive ones included, and keeps the first with the name. Hidden
        // objects such as Red have to be looked up this way.
        engine::Object* o = nullptr;
        world.ForEachObject([&](engine::Object& x) { if (!o && x.name() == name) o = &x; });
        return o;
    }
    bool LockShown(int i) {
        // Goes by the opacity of the lock image, so a lock that is still an active object but
        // drawn transparent counts as hidden.
        return world.Find("Lock" + std::to_string(i))->GetComponent<engine::Image>()->color.a > 0.5f;
    }
};

TEST_F(LevelSelect, TapsOpenOnlyUnlockedCardsAndContinueWritesTheLevel) {
    // With two levels finished, cards 0 to 2 are open and card 3 is the only locked one.
    keys::LevelsFinished.Set(2);
    Enter();
    Steps(2);
    EXPECT_TRUE(LockShown(3));
    EXPECT_FALSE(LockShown(2));
    Press("Card3");  // locked: refused with the lock animation
    EXPECT_EQ(heard, std::vector<std::string>{"bad"});
    EXPECT_TRUE(world.Find("Lock3")->GetComponent<LevelSelectLock>()->playing());
    Steps(1);
    // -1 means that no card is selected, so the refused tap left the selection alone.
    EXPECT_EQ(Manager()->clickedint, -1);

    Press("Card2");
    Steps(1);
    EXPECT_EQ(Manager()->clickedint, 2);
    EXPECT_FALSE(world.Find("Go")->GetComponent<engine::Button>()->interactable);  // still narrow
    // 90 frames are 1.5 seconds, enough for the card to finish opening, after which continue
    // accepts presses.
    Steps(90);
    EXPECT_TRUE(world.Find("Go")->GetComponent<engine::Button>()->interactable);
    EXPECT_EQ(world.Find("Title")->GetComponent<engine::Text>()->text, "Y-Class");
    EXPECT_EQ(world.Find("Sub")->GetComponent<engine::Text>()->text, "Demon Planet");

    Press("Back");  // deselects, stays
    Steps(1);
    EXPECT_EQ(Manager()->clickedint, -1);
    EXPECT_EQ(world.activeSceneName(), "LevelChoose");

    Press("Card1");
    Steps(90);
    Press("Go");
    // Card 1 is stored as level 1 during the press itself, before another frame runs.
    EXPECT_EQ(keys::LevelLoad.Get(), 1);
    Steps(1);
    // Find skips inactive objects, so null here holds whether the event system was removed or only
    // switched off.
    EXPECT_EQ(world.Find("EventSystem"), nullptr);  // no more input while leaving
}

TEST_F(LevelSelect, HardModeNeedsAFinishedGame) {
    // A hard mode flag left in the store without a finished game is reset on entry, and the toggle
    // stays hidden even with four levels finished.
    keys::HardMode.Set(1);
    keys::LevelsFinished.Set(4);
    Enter();
    EXPECT_EQ(keys::HardMode.Get(), 0);
    EXPECT_FALSE(Any("Hard")->activeSelf());

    keys::GameFinish.Set(1);
    Enter();
    Steps(1);
    EXPECT_TRUE(Any("Hard")->activeSelf());
    // Hard mode is still off, and four finished levels open all four cards in normal mode.
    EXPECT_FALSE(LockShown(3));
    Press("Hard");
    // One second lets the bottom bar slide to its place; the check below allows a difference of 1.
    Steps(60);
    EXPECT_EQ(keys::HardMode.Get(), 1);
    EXPECT_TRUE(Any("Red")->activeSelf());
    EXPECT_NEAR(world.Find("Bottom")->GetComponent<engine::RectTransform>()->anchoredPosition.y, 130, 1);
    // Hard mode with 4 finished: only the first card.
    EXPECT_FALSE(LockShown(0));
    // In hard mode card 1 needs five finished levels, one more than the four stored.
    EXPECT_TRUE(LockShown(1));
    Press("Hard");
    EXPECT_EQ(keys::HardMode.Get(), 0);
    // Switching hard mode on plays "good" and switching it off plays "bad", so this also checks
    // the order of the two presses.
    EXPECT_EQ(heard, (std::vector<std::string>{"good", "bad"}));
}

}  // namespace
}  // namespace vorlan
