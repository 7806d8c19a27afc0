// The controls page of the options panel, opened from the pause menu and
// played with the mouse, keys, a controller and a finger through the same
// input path as the game.
#include <gtest/gtest.h>

#include <string>

#include "FlowStoreFixture.h"
#include "common/GVars.h"
#include "flow/ControlsPage.h"
#include "flow/DesktopOptions.h"
#include "platform/app/UiBridge.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "presentation/GlobalVariables.h"

namespace vorlan {
namespace {

using engine::ControllerButton;
using engine::InputEvent;
using engine::Key;

constexpr float kFrame = 1.0f / 60;
// The cancel event of this level's EventSystem is wired to Pause on the GlobalVariables object. A
// back press that gets past the page therefore flips the pause state, which is how the tests below
// notice a leaked Escape.
constexpr const char* kLevel = R"({"name":"Level","objects":[
  {"name":"GlobalVariables","id":"gv","components":[{"type":"GlobalVariables","pauseCanvas":"PauseCanvas",
     "optionsCanvas":"OptionsCanvas","quitCanvas":"QuitCanvas"}]},
  {"name":"EventSystem","components":[{"type":"EventSystem",
     "onCancel":[{"target":{"ref":"gv"},"op":"Pause"}]}]}]})";
const std::string kPage = "ControlsPage(Clone)/ControlsPanel/";

// Starts a test with the game paused and the controls page already open over the options. Input
// goes in as raw events through Frame(), and results are read back from the cell labels, the
// bindings, the selection and the pause flag.
class ControlsPageTest : public flowtest::StoreFixture {
protected:
    engine::World world;
    engine::Input input;
    // Both pointers are borrowed: ui belongs to the world's subsystems and gv to the loaded level,
    // so neither is deleted here.
    engine::UISystem* ui = nullptr;
    GlobalVariables* gv = nullptr;

    // The order matters: the bindings come from the "input" section of the settings, so
    // project.json has to be loaded first, and gv can be looked up only once the level exists. A
    // failed ASSERT here keeps the test body from running, so the bodies can use Page() without
    // checking it first.
    void SetUp() override {
        StoreFixture::SetUp();
        world.SetAssetRoot(VORLAN_ASSETS);
        world.MakeCurrent();
        input.MakeCurrent();
        std::string err;
        ASSERT_TRUE(world.settings().LoadFile(world.AssetPath("project.json"), err)) << err;
        engine::InputBindings b = engine::InputBindings::Load(world.settings().Section("input"), "project.json", "");
        // Defaults and current bindings start out equal. The defaults stay as the reference that a
        // reset goes back to and that stored bindings are laid over.
        input.SetDefaultBindings(b);
        input.SetBindings(b);
        world.GetSubsystem<engine::AudioSystem>().Init(engine::AudioBackend::Loopback);
        ui = &world.GetSubsystem<engine::UISystem>();
        // The same size goes to the interface and through the input, so that pointer positions and
        // the rectangles they aim at share one coordinate space.
        ui->SetScreenSize({2960, 1440});
        Frame({InputEvent::MakeScreenSize(2960, 1440)});
        ASSERT_TRUE(world.LoadSceneFromText(kLevel, "level.json"));
        gv = world.Find("GlobalVariables")->GetComponent<GlobalVariables>();
        // Pause() is a toggle and this flag is global. Were it left true by an earlier test, the
        // call below would resume the game instead of pausing it.
        GVars::paused = false;
        gv->Pause();
        // The pause menu's OPTIONS: the options take its place.
        gv->pauseCanvas.get()->SetActive(false);
        gv->optionsCanvas.get()->SetActive(true);
        Frame();
        Frame();
        Click(Rect(&gv->transform().Find("OptionsCanvas(Clone)/OptionsPanel/Controls")->gameObject()));
        ASSERT_NE(Page(), nullptr);
    }
    // Navigation capture, the time scale and the pause flag are global and outlive the world. A
    // test may end while paused or with a cell still waiting for a key, so they are put back here
    // for the next one.
    void TearDown() override {
        engine::SetNavigationCaptured(false);
        engine::Time::SetTimeScale(1);
        GVars::paused = false;
        StoreFixture::TearDown();
    }
    // One frame as the app runs it: input, the interface fed from it, the world.
    void Frame(std::initializer_list<InputEvent> events = {}) {
        input.BeginFrame();
        // Events passed in one call fall within the same frame. A press and its release need two
        // calls if the game is to see the button down for a frame.
        for (const InputEvent& e : events) input.Apply(e);
        input.EndEvents(kFrame);
        engine::FeedInterface(world, input);
        world.Frame(kFrame);
    }
    // Null once the page is closed, which the tests use as their check that it has gone.
    engine::Object* Page() { return world.Find("ControlsPage(Clone)"); }
    // Cell("Jump", true) looks up "ControlsPanel/Jump/Pad". An unknown action gives null, but the
    // page itself must be open, since Page() is dereferenced unchecked.
    engine::Object* Cell(const std::string& action, bool pad) {
        engine::Transform* t = Page()->transform().Find("ControlsPanel/" + action + (pad ? "/Pad" : "/Key"));
        return t ? &t->gameObject() : nullptr;
    }
    // Reads the visible label, so while a cell is waiting this returns the prompt, such as "PRESS
    // A KEY", rather than a binding.
    std::string Shown(const std::string& action, bool pad) {
        return Cell(action, pad)->transform().Find("Label")->gameObject().GetComponent<engine::Text>()->text;
    }
    // Returns the centre of the object's screen rectangle, not the rectangle: x 100 with width 40
    // gives 120. Clicks and taps aim at this point.
    static engine::Vec2 Rect(engine::Object* o) {
        engine::UiRect r = o->GetComponent<engine::RectTransform>()->screenRect();
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    void Click(engine::Vec2 p) {
        Frame({InputEvent::MakeMouseMove(p), InputEvent::MakeMouseButton(0, true)});
        Frame({InputEvent::MakeMouseButton(0, false)});
    }
    void Tap(engine::Vec2 p) {
        // The finger id, 7, has to be the same in both events for the lift to end this touch.
        Frame({InputEvent::MakeTouch(engine::InputEventType::TouchDown, 7, p)});
        Frame({InputEvent::MakeTouch(engine::InputEventType::TouchUp, 7, p)});
    }
    void Press(Key k) {
        Frame({InputEvent::MakeKey(k, true)});
        Frame({InputEvent::MakeKey(k, false)});
    }
    // Sent as controller 1, which the tests connect with MakeController(1, true) beforehand.
    void PressPad(ControllerButton b) {
        Frame({InputEvent::MakeControllerButton(1, b, true)});
        Frame({InputEvent::MakeControllerButton(1, b, false)});
    }
};

TEST_F(ControlsPageTest, ListsEveryActionWithItsKeyAndButton) {
    EXPECT_FALSE(gv->optionsCanvas.get()->activeSelf());  // the page takes the panel's place
    struct Row {
        const char* action;
        const char* key;
        const char* pad;
    } rows[] = {{"MoveLeft", "LEFT", "D-PAD LEFT"}, {"MoveRight", "RIGHT", "D-PAD RIGHT"},
                {"Jump", "SPACE", "A"},             {"Fire", "LEFT CTRL", "X"},
                {"Special", "K", "RIGHT STICK"},    {"Trait", "LEFT SHIFT", "Y"},
                {"SwitchGun", "C", "LEFT STICK"},   {"DashLeft", "Q", "LB"},
                {"DashRight", "E", "RB"},           {"Pause", "ESCAPE", "B"}};
    // Without this check, an action added to the game but not to the table would go untested and
    // the loop would still pass.
    ASSERT_EQ(std::size(rows), ControlActions().size());
    for (const Row& r : rows) {
        SCOPED_TRACE(r.action);
        ASSERT_NE(Cell(r.action, false), nullptr);
        EXPECT_EQ(Shown(r.action, false), r.key);
        EXPECT_EQ(Shown(r.action, true), r.pad);
    }
}

TEST_F(ControlsPageTest, AClickedKeyCellTakesTheNextKeyAndSwapsAConflict) {
    // Jump starts on SPACE and Fire on LEFT CTRL. Giving LEFT CTRL to Jump hands SPACE to Fire, so
    // neither action loses its key and no key serves both.
    Click(Rect(Cell("Jump", false)));
    EXPECT_EQ(Shown("Jump", false), "PRESS A KEY");
    Press(Key::LeftCtrl);  // Fire's key
    EXPECT_EQ(Shown("Jump", false), "LEFT CTRL");
    EXPECT_EQ(Shown("Fire", false), "SPACE");
    // The labels alone could be right while the game still used the old keys, so the live input is
    // asked too. Fire is known to the input as "Fire1".
    Frame({InputEvent::MakeKey(Key::LeftCtrl, true)});
    EXPECT_TRUE(input.ButtonPressed("Jump"));
    EXPECT_FALSE(input.ButtonHeld("Fire1"));
    Frame({InputEvent::MakeKey(Key::LeftCtrl, false)});

    // Stored at once: the next run starts with it.
    engine::PrefStore disk;
    // Saving and then reading into a separate store makes the checks below depend on what reached
    // the disk, not on the values in memory.
    ASSERT_TRUE(engine::Prefs::Save());
    OpenFromDisk(disk);
    engine::InputBindings next = input.defaultBindings();
    engine::ApplyStoredBindings(disk, next);
    // Indexes 2 and 3 must be Jump and Fire, so reordering the list of actions means changing
    // these two lines.
    EXPECT_EQ(engine::MainKey(next, ControlActions()[2]), Key::LeftCtrl);
    EXPECT_EQ(engine::MainKey(next, ControlActions()[3]), Key::Space);
}

TEST_F(ControlsPageTest, EscapeCancelsAndReachesNoMenu) {
    Click(Rect(Cell("Trait", false)));
    Press(Key::Escape);
    EXPECT_EQ(Shown("Trait", false), "LEFT SHIFT");
    EXPECT_TRUE(GVars::paused);  // the pause menu's back action did not hear it
    // A cancelled choice writes nothing, so the player stays on the defaults.
    EXPECT_FALSE(engine::Prefs::HasKey(engine::kStoredBindingsKey));
    // Arrows bound while waiting do not move the selection either.
    auto* es = world.FindObjectOfType<engine::EventSystem>();
    engine::Object* before = es->selected();
    Click(Rect(Cell("MoveLeft", false)));
    // Taken again after the click, because choosing a cell may itself move the selection. The
    // comparison is meant to cover the key press alone.
    before = es->selected();
    Press(Key::DownArrow);
    EXPECT_EQ(es->selected(), before);
    EXPECT_EQ(Shown("MoveLeft", false), "DOWN");
}

TEST_F(ControlsPageTest, AControllerChoosesACellAndBindsItsButton) {
    Frame({InputEvent::MakeController(1, true)});
    world.FindObjectOfType<engine::EventSystem>()->SetSelected(Cell("Fire", true));
    PressPad(ControllerButton::A);  // submit: the press that chose the cell is not taken
    EXPECT_EQ(Shown("Fire", true), "PRESS A BUTTON");
    // Fire was on X and Trait on Y, so the two trade places. Had the submitting A been taken
    // instead, Fire would show A by now.
    PressPad(ControllerButton::Y);  // the trait's
    EXPECT_EQ(Shown("Fire", true), "Y");
    EXPECT_EQ(Shown("Trait", true), "X");
}

TEST_F(ControlsPageTest, AFingerChoosesACellAndATapElsewhereCancels) {
    Tap(Rect(Cell("Special", false)));
    EXPECT_EQ(Shown("Special", false), "PRESS A KEY");
    // The header is not a cell, so the tap ends the wait and the old key, K, is shown again.
    Tap(Rect(&Page()->transform().Find("ControlsPanel/Header")->gameObject()));
    EXPECT_EQ(Shown("Special", false), "K");
}

TEST_F(ControlsPageTest, ResetBringsBackTheDefaultsAndForgetsTheStoredOnes) {
    Click(Rect(Cell("DashLeft", false)));
    // E belongs to DashRight, which receives Q in exchange. Both rows now differ from their
    // defaults, so the reset has two rows to restore.
    Press(Key::E);
    EXPECT_EQ(Shown("DashRight", false), "Q");
    // Proves that something was stored, without which the absence checked after the reset would
    // mean nothing.
    ASSERT_TRUE(engine::Prefs::HasKey(engine::kStoredBindingsKey));
    Click(Rect(&Page()->transform().Find("ControlsPanel/Reset")->gameObject()));
    EXPECT_EQ(Shown("DashLeft", false), "Q");
    EXPECT_EQ(Shown("DashRight", false), "E");
    EXPECT_FALSE(engine::Prefs::HasKey(engine::kStoredBindingsKey));
    Click(Rect(&Page()->transform().Find("ControlsPanel/Back")->gameObject()));
    EXPECT_FALSE(Page());
    EXPECT_TRUE(gv->optionsCanvas.get()->activeSelf());
}

TEST_F(ControlsPageTest, TheControllersStickAndDPadMoveThroughTheCells) {
    auto* es = world.FindObjectOfType<engine::EventSystem>();
    ASSERT_EQ(es->selected(), Cell("MoveLeft", false));  // where the page starts
    // A negative LeftY moves down a row, here from MoveLeft to MoveRight.
    Frame({InputEvent::MakeController(1, true), InputEvent::MakeControllerAxis(1, engine::ControllerAxis::LeftY, -0.9f)});
    EXPECT_EQ(es->selected(), Cell("MoveRight", false));
    Frame();
    Frame({InputEvent::MakeControllerAxis(1, engine::ControllerAxis::LeftY, -0.5f)});  // still out: one step only
    EXPECT_EQ(es->selected(), Cell("MoveRight", false));
    // Returning the stick to the centre is what allows the next push to count as a new step.
    Frame({InputEvent::MakeControllerAxis(1, engine::ControllerAxis::LeftY, 0)});
    Frame({InputEvent::MakeControllerAxis(1, engine::ControllerAxis::LeftY, -0.9f)});
    EXPECT_EQ(es->selected(), Cell("Jump", false));
    Frame({InputEvent::MakeControllerAxis(1, engine::ControllerAxis::LeftY, 0)});
    // Sideways moves go between the key and the controller column of the same row.
    PressPad(ControllerButton::DPadRight);
    EXPECT_EQ(es->selected(), Cell("Jump", true));
}

TEST_F(ControlsPageTest, ResumingTheGameTakesThePageAway) {
    gv->Pause();  // the HUD's pause button, from under every panel
    Frame();
    EXPECT_FALSE(GVars::paused);
    EXPECT_EQ(Page(), nullptr);
    EXPECT_FALSE(gv->optionsCanvas.get()->activeSelf());
}

// Escape, or the pad's back button, closes one panel a press: the page, the
// options, then the pause itself.
TEST_F(ControlsPageTest, EscapeAndThePadsBackButtonGoBackOnePanelAPressThenResume) {
    // Both passes share one world. The first uses the page opened by SetUp and ends with the game
    // resumed, so the second finds no page and opens it again in the same way.
    for (bool pad : {false, true}) {
        SCOPED_TRACE(pad ? "pad B" : "Escape");
        if (pad) Frame({InputEvent::MakeController(1, true)});
        if (!Page()) {  // from the pause menu again
            gv->Pause();
            gv->pauseCanvas.get()->SetActive(false);
            gv->optionsCanvas.get()->SetActive(true);
            Frame();
            Frame();
            Click(Rect(&gv->transform().Find("OptionsCanvas(Clone)/OptionsPanel/Controls")->gameObject()));
        }
        ASSERT_NE(Page(), nullptr);
        auto back = [&] { pad ? PressPad(ControllerButton::B) : Press(Key::Escape); };
        back();
        EXPECT_EQ(Page(), nullptr);
        EXPECT_TRUE(gv->optionsCanvas.get()->activeSelf());
        // The outer layers are checked after a press as well: one press that closed two panels, or
        // resumed too early, would fail here.
        EXPECT_TRUE(GVars::paused);
        Frame();
        Frame();
        Frame();  // past the options' guard
        back();
        EXPECT_FALSE(gv->optionsCanvas.get()->activeSelf());
        EXPECT_TRUE(gv->pauseCanvas.get()->activeSelf());
        EXPECT_TRUE(GVars::paused);
        back();
        EXPECT_FALSE(GVars::paused);
        EXPECT_FALSE(gv->pauseCanvas.get()->activeSelf());
    }
}

TEST_F(ControlsPageTest, ThePanelsPauseWhenAwayToggleIsStoredAndHeeded) {
    // The toggle sits on the options panel, which is hidden while the controls page is up.
    Click(Rect(&Page()->transform().Find("ControlsPanel/Back")->gameObject()));
    Frame();
    Frame();
    Frame();  // past the options' guard
    engine::Object* toggle = &gv->transform().Find("OptionsCanvas(Clone)/OptionsPanel/PauseOnFocusLoss")->gameObject();
    EXPECT_TRUE(toggle->GetComponent<engine::Toggle>()->isOn);
    Click(Rect(toggle));
    EXPECT_EQ(keys::PauseOnFocusLoss.Get(), 0);
    gv->Pause();  // back to the game
    // The game has to be running before the focus is lost, or the last check would say nothing
    // about the toggle.
    ASSERT_FALSE(GVars::paused);
    world.NotifyApplicationFocus(false);
    Frame();
    EXPECT_FALSE(GVars::paused);
}

}  // namespace
}  // namespace vorlan
