/*
 * Checks that keys and pad buttons can be rebound per action and that the changes survive in a
 * PrefStore. An ActionSlot stands for a button or for one direction of an axis. RebindKey and
 * RebindPad take the whole slot list, so that an input already in use can be swapped with the slot
 * that holds it. StoreBindings puts the result into the store, and after Save and Open,
 * ApplyStoredBindings lays it over fresh defaults.
 */
#include <unistd.h>

#include <filesystem>

#include "InputTestSupport.h"
#include "platform/input/Rebinding.h"
#include "platform/store/PrefStore.h"

namespace inputtest {
namespace {

using Part = ActionSlot::Part;
// The tests look slots up by the first field; the second is the name in the bindings, so Fire
// stands for Fire1 and Pause for Cancel. Horizontal has a slot for each direction, and swaps can
// happen between them.
constexpr ActionSlot kSlots[] = {
    {"MoveLeft", "Horizontal", Part::Negative}, {"MoveRight", "Horizontal", Part::Positive},
    {"Jump", "Jump"},                           {"Fire", "Fire1"},
    {"Trait", "Trait"},                         {"SwitchGun", "SwitchGun"},
    {"DashLeft", "Dash", Part::Negative},       {"Pause", "Cancel"},
};
// An unknown id fails the test and returns 0, so the caller carries on with MoveLeft and a valid
// index.
size_t Slot(const char* id) {
    for (size_t i = 0; i < std::size(kSlots); ++i)
        if (std::string(kSlots[i].id) == id) return i;
    ADD_FAILURE() << id;
    return 0;
}
// A slot with no key list gives a null pointer, read here as an empty list. An expected {}
// therefore covers both cases.
std::vector<Key> KeysOf(const InputBindings& b, const char* id) {
    auto* k = SlotKeys(b, kSlots[Slot(id)]);
    return k ? *k : std::vector<Key>{};
}
std::vector<ControllerButton> PadsOf(const InputBindings& b, const char* id) {
    auto* p = SlotPads(b, kSlots[Slot(id)]);
    return p ? *p : std::vector<ControllerButton>{};
}

TEST(Rebinding, ATakenKeySwapsWithTheOtherAction) {
    // The lists mine and theirs are complete and in order, with the main key first.
    struct Case {
        const char* action;
        Key key;
        std::vector<Key> mine;
        const char* other;
        std::vector<Key> theirs;
    } cases[] = {
        // Fire's alternate J goes to Jump; Fire gets Jump's Space in its place.
        {"Jump", Key::J, {Key::J}, "Fire", {Key::LeftCtrl, Key::Space}},
        // Between the two directions of one axis.
        {"MoveLeft", Key::D, {Key::D, Key::A}, "MoveRight", {Key::RightArrow, Key::LeftArrow}},
        // Its own alternate: the two trade places.
        {"Trait", Key::F, {Key::F, Key::LeftShift}, "Jump", {Key::Space}},
        // A free key simply replaces the main one.
        {"Pause", Key::P, {Key::P}, "Jump", {Key::Space}},
        // An action with nothing yet takes the key; the one it came from loses it.
        {"SwitchGun", Key::Space, {Key::Space}, "Jump", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        InputBindings b = DefaultBindings();
        // For MoveLeft the defaults are LeftArrow and A, against RightArrow and D for MoveRight.
        // Taking D replaces the main key LeftArrow, which moves into D's old place: {D, A} and
        // {RightArrow, LeftArrow}.
        RebindKey(b, kSlots, Slot(c.action), c.key);
        EXPECT_EQ(KeysOf(b, c.action), c.mine);
        EXPECT_EQ(KeysOf(b, c.other), c.theirs);
        EXPECT_EQ(MainKey(b, kSlots[Slot(c.action)]), c.key);
    }
}

TEST(Rebinding, ATakenPadButtonSwapsAndThePlayerFeelsIt) {
    InputBindings b = DefaultBindings();
    RebindPad(b, kSlots, Slot("Jump"), ControllerButton::X);
    EXPECT_EQ(PadsOf(b, "Jump"), std::vector{ControllerButton::X});
    EXPECT_EQ(PadsOf(b, "Fire"), std::vector{ControllerButton::A});
    RebindKey(b, kSlots, Slot("Jump"), Key::J);

    Input in;
    in.SetBindings(b);
    // X and Space go down together but now belong to different actions, so both must show a press.
    Step(in, {InputEvent::MakeController(1, true), InputEvent::MakeControllerButton(1, ControllerButton::X, true),
              Down(Key::Space)});
    EXPECT_TRUE(in.ButtonPressed("Jump"));
    EXPECT_TRUE(in.ButtonPressed("Fire1"));  // by Space, which it took from Jump
    // J goes down in the frame that lets X go, so Jump is still held, while Fire1 loses Space, the
    // only source it had.
    Step(in, {InputEvent::MakeControllerButton(1, ControllerButton::X, false), Up(Key::Space), Down(Key::J)});
    EXPECT_TRUE(in.ButtonHeld("Jump"));
    EXPECT_FALSE(in.ButtonHeld("Fire1"));
}

class StoredBindings : public ::testing::Test {
  protected:
    // One file per test and process: tests run side by side.
    std::string path = (std::filesystem::temp_directory_path() /
                        ("vorlan-rebinding-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
                         "-" + std::to_string(::getpid()) + ".json"))
                           .string();
    // Removing the file up front too keeps one left by an interrupted run from being read.
    void SetUp() override { std::filesystem::remove(path); }
    void TearDown() override { std::filesystem::remove(path); }
};

TEST_F(StoredBindings, ARebindingComesBackAfterARestart) {
    {
        // This store ends with the block, so the second one can learn of the changes only from the
        // file.
        PrefStore store;
        store.Open(path);
        InputBindings b = DefaultBindings();
        RebindKey(b, kSlots, Slot("MoveLeft"), Key::J);   // swaps with Fire
        RebindPad(b, kSlots, Slot("DashLeft"), ControllerButton::Y);  // swaps with Trait
        StoreBindings(store, b, kSlots);
        ASSERT_TRUE(store.Save());
    }
    PrefStore again;
    ASSERT_TRUE(again.Open(path));
    InputBindings b = DefaultBindings();
    LogCapture log;
    ApplyStoredBindings(again, b);
    EXPECT_EQ(log.Problems(), 0) << log.Text();
    EXPECT_EQ(KeysOf(b, "MoveLeft"), (std::vector{Key::J, Key::A}));
    EXPECT_EQ(KeysOf(b, "Fire"), (std::vector{Key::LeftCtrl, Key::LeftArrow}));
    EXPECT_EQ(PadsOf(b, "DashLeft"), std::vector{ControllerButton::Y});
    EXPECT_EQ(PadsOf(b, "Trait"), std::vector{ControllerButton::LeftShoulder});
    // What was not on the page keeps its defaults.
    ASSERT_NE(b.FindAxis("Horizontal"), nullptr);
    EXPECT_TRUE(b.FindAxis("Horizontal")->hasControllerAxis);
    EXPECT_EQ(b.FindButton("Submit")->keys, (std::vector{Key::Enter, Key::KeypadEnter}));
}

TEST_F(StoredBindings, ADamagedOverrideIsLoggedAndTheDefaultsStay) {
    PrefStore store;
    store.Open(path);
    // The text misspells the key and also lacks its last closing brace. Even so, one problem is
    // expected, and it must name the preference key.
    store.SetString(kStoredBindingsKey, "{\"buttons\": {\"Jump\": {\"keys\": [\"Spaec\"]}}");
    InputBindings b = DefaultBindings();
    LogCapture log;
    ApplyStoredBindings(store, b);
    EXPECT_EQ(log.Problems(), 1);
    EXPECT_TRUE(log.Contains(kStoredBindingsKey));
    EXPECT_EQ(KeysOf(b, "Jump"), std::vector{Key::Space});
}

}  // namespace
}  // namespace inputtest
