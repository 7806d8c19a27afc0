// The title and pause menus as a player drives them: every button pressed by
// mouse, by a finger and by keyboard/controller navigation, frames stepped at
// fixed times.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "FlowStoreFixture.h"
#include "common/GVars.h"
#include "common/StoredKeys.h"
#include "flow/MenuButtons.h"
#include "flow/StoredProgress.h"
#include "platform/app/OpenUrl.h"
#include "platform/app/UiBridge.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace vorlan {
namespace {

namespace fs = std::filesystem;
using engine::Object;

// Every step uses this fixed length, so waits turn into frame counts and do not depend on the
// speed of the machine.
constexpr float kFrame = 1.0f / 60;

// Where the menus lead; each stands in as an empty scene so a load is seen.
const char* const kDestinations[] = {"PrologueCutScene", "EpilogueCutScene", "VorlanGarage", "CreditsScene",
                                     "VorlanChoose",     "LevelChoose",      "LoadingScreen", "Playground"};

// A level with the scene's pause holder, sounds, fader and a HUD pause button.
constexpr const char* kLevel = R"({"name":"Level","objects":[
  {"name":"GlobalVariables","components":[{"type":"GlobalVariables","pauseCanvas":"PauseCanvas",
     "optionsCanvas":"OptionsCanvas","quitCanvas":"QuitCanvas"}]},
  {"name":"SoundFX","components":[{"type":"AudioSource","playOnAwake":false},
     {"type":"SoundFX","progress":"ui_progress","good":"ui_confirm","bad":"ui_error"}]},
  {"name":"Music","components":[{"type":"AudioSource","playOnAwake":false},{"type":"MusicManager"}]},
  {"template":"Fader"},
  {"name":"EventSystem","components":[{"type":"EventSystem","firstSelected":{"ref":"pause"}}]},
  {"name":"HUD","components":[{"type":"Canvas"},{"type":"RectTransform"}],"children":[
    {"name":"PauseButton","id":"pause","components":[
      {"type":"RectTransform","anchorMin":[1,1],"anchorMax":[1,1],"pivot":[1,1],"anchoredPosition":[-40,-40],"sizeDelta":[200,200]},
      {"type":"Image"},
      {"type":"Button","onClick":[{"target":{"ref":"gv"},"op":"Pause"}]}]}]}
]})";

enum class Way { Mouse, Finger, Keys };
// Used in trace messages, so a failure inside the nested loops tells which way of pressing was
// running.
const char* Name(Way w) { return w == Way::Mouse ? "mouse" : w == Way::Finger ? "finger" : "keys"; }

// Holds a world with the real title scene, a generated level and empty scenes for the places the
// menus lead to. Tests enter a scene, press buttons by path and compare the active scene and the
// visible panels. Pause flag, shake, time scale and link opener are shared beyond one world, so
// SetUp and TearDown both take care of them.
class MenuWorld : public flowtest::StoreFixture {
protected:
    engine::World world;
    // Belongs to the world and is set in SetUp, so it is not deleted here.
    engine::UISystem* ui = nullptr;
    std::string opened;  // the last outside link handed to the platform
    fs::path assets;

    // The asset folder has to be complete before the world is pointed at it, because the project
    // settings are read through that root.
    void SetUp() override {
        StoreFixture::SetUp();
        // The game's assets with stand-ins for the scenes the menus lead to.
        assets = fs::path(File()).parent_path() / "assets";
        fs::create_directories(assets / "scenes");
        // Links everything except the scenes folder. If that were linked too, the scenes written
        // below would go into the real asset folder.
        for (const auto& e : fs::directory_iterator(VORLAN_ASSETS))
            if (e.path().filename() != "scenes") fs::create_directory_symlink(e.path(), assets / e.path().filename());
        fs::create_symlink(fs::path(VORLAN_ASSETS) / "scenes" / "Title.json", assets / "scenes" / "Title.json");
        for (const char* s : kDestinations)
            WriteScene(s, std::string(R"({"name":")") + s + R"(","objects":[]})");
        std::string level = kLevel;
        // The 12 is the exact length of the replaced text, so both must change together. The pause
        // button then refers to the holder by its object name, as the scene gives it no id.
        level.replace(level.find(R"({"ref":"gv"})"), 12, R"({"ref":"GlobalVariables"})");
        WriteScene("Level", level);

        world.SetAssetRoot(assets.string());
        std::string err;
        ASSERT_TRUE(world.settings().LoadFile(world.AssetPath("project.json"), err)) << err;
        world.MakeCurrent();
        world.GetSubsystem<engine::AudioSystem>().Init(engine::AudioBackend::Loopback);
        ui = &world.GetSubsystem<engine::UISystem>();
        // Pointer presses aim at the centre of a button's screen rectangle, so a fixed size keeps
        // those positions the same on every run.
        ui->SetScreenSize({2960, 1440});
        GVars::paused = false;
        GVars::trauma = 0;
        // Records the link instead of opening it and reports success to the caller.
        engine::SetUrlOpener([this](const std::string& url) {
            opened = url;
            return true;
        });
    }
    void TearDown() override {
        // The opener captures this, so it must be dropped before the fixture goes away.
        engine::SetUrlOpener(nullptr);
        // A test may end while paused, and a stopped clock would carry over into the next one.
        engine::Time::SetTimeScale(1);
        GVars::paused = false;
        GVars::trauma = 0;
        StoreFixture::TearDown();
    }
    void WriteScene(const std::string& name, const std::string& text) {
        FILE* f = std::fopen((assets / "scenes" / (name + ".json")).c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fputs(text.c_str(), f);
        std::fclose(f);
    }

    void Enter(const char* scene) {
        ASSERT_TRUE(world.LoadSceneNow(scene));
        // Two frames let the new scene start and lay itself out before buttons are looked up by
        // position.
        Step(2);
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Frame(kFrame);
    }
    // Rounds because the division may land just off a whole number: 0.9 seconds is 54 frames, and
    // a value slightly below that would be cut to 53.
    void StepSeconds(float s) { Step(static_cast<int>(std::lround(s / kFrame))); }
    const std::string& scene() const { return world.activeSceneName(); }

    // "Canvas/Menu/Start": a path from a root object, active or not.
    Object* At(const std::string& path) const {
        auto slash = path.find('/');
        std::string rootName = path.substr(0, slash);
        // A root with the right name but without the child does not end the search; the next root
        // of the same name is tried as well.
        for (Object* r : world.roots()) {
            if (r->name() != rootName) continue;
            if (slash == std::string::npos) return r;
            if (engine::Transform* t = r->transform().Find(path.substr(slash + 1))) return &t->gameObject();
        }
        return nullptr;
    }
    bool Shown(const std::string& path) const {
        Object* o = At(path);
        // Needs the object and all its parents to be active, so a panel under a hidden canvas does
        // not count as shown.
        return o && o->activeInHierarchy();
    }
    // Expects a RectTransform on the object, which holds for the buttons the tests press.
    engine::Vec2 Centre(Object* o) const { return o->GetComponent<engine::RectTransform>()->screenRect().center(); }

    // Presses the button at `path` the given way; false when it cannot be
    // reached. With `thenBack`, Escape (or B) comes in the same frame.
    bool Press(const std::string& path, Way way, bool thenBack = false) {
        // Queues the cancel after the press but before the frame runs, so the interface handles
        // both in the same frame.
        auto back = [&] {
            if (thenBack) ui->Feed(engine::NavEvent{engine::NavCommand::Cancel});
        };
        Object* target = At(path);
        // A hidden button is refused at once. This matters for pointer presses, which would
        // otherwise feed a click at its position and report success.
        if (!target || !target->activeInHierarchy()) return false;
        if (way != Way::Keys) {
            // The pointer id is the only difference between the two ways here; an id other than
            // the mouse's stands for a finger.
            int id = way == Way::Mouse ? engine::kMousePointerId : 3;
            engine::Vec2 p = Centre(target);
            // Down and up are fed at one point before a single frame, so the whole click completes
            // in that frame.
            ui->Feed(engine::PointerEvent{id, engine::PointerPhase::Down, p});
            ui->Feed(engine::PointerEvent{id, engine::PointerPhase::Up, p});
            back();
            Step();
            return true;
        }
        // Arrow keys toward the target, then Enter.
        for (int i = 0; i < 16; ++i) {
            // Read afresh on each turn, because the previous move may have changed the selection
            // and a press may have replaced the panel.
            Object* sel = ui->eventSystem() ? ui->eventSystem()->selected() : nullptr;
            if (sel == target) {
                ui->Feed(engine::NavEvent{engine::NavCommand::Submit});
                back();
                Step();
                return true;
            }
            // With nothing selected, or a selection that is now hidden, there is no position to
            // steer from, so Down is sent to get a selection going.
            engine::NavCommand c = engine::NavCommand::Down;
            if (sel && sel->activeInHierarchy()) {
                engine::Vec2 d = Centre(target) - Centre(sel);
                // Moves along the longer distance, with y growing upwards: a target 300 to the
                // right and 100 below gives Right. Equal distances go vertical.
                if (std::fabs(d.x) > std::fabs(d.y)) c = d.x > 0 ? engine::NavCommand::Right : engine::NavCommand::Left;
                else c = d.y > 0 ? engine::NavCommand::Up : engine::NavCommand::Down;
            }
            ui->Feed(engine::NavEvent{c});
            Step();
        }
        // The target was not selected within the allowed turns. This is how a button that
        // navigation cannot reach makes the keyboard runs fail.
        return false;
    }
};

// ---- title

struct TitleCase {
    const char* name;
    // Runs after the store has been wiped and before the title loads, so it describes everything
    // stored on arrival.
    std::function<void()> before;      // stored state on arrival
    std::vector<const char*> presses;  // buttons, in order
    const char* sceneAfter;            // after the fade, or at once
    float wait;                        // seconds the loader waits (0: at once)
    std::vector<const char*> shown, hidden;
    std::string link;  // the outside link opened
};

// Leaves the store empty after the wipe, which is what the title finds on a fresh install.
void NoSetup() {}
// This flag decides whether Start offers to continue or only a new game.
void Returning() { keys::hasData.Set(1); }

// Plays the whole table once for each way of pressing. Every case starts from an empty store and a
// freshly loaded title, so the cases do not depend on their order.
TEST_F(MenuWorld, EveryTitleButtonWorksByMouseFingerAndKeys) {
    const std::vector<TitleCase> cases = {
        {"start on a fresh install offers a new game", NoSetup, {"Canvas/Menu/Start"}, "Title", 0,
         {"Canvas/Menu/FirstTime"}, {"Canvas/Menu/Start", "Canvas/Menu/Returning"}, ""},
        {"start after the opening offers continue", Returning, {"Canvas/Menu/Start"}, "Title", 0,
         {"Canvas/Menu/Returning"}, {"Canvas/Menu/Start", "Canvas/Menu/FirstTime"}, ""},
        {"first new game goes to the prologue", NoSetup, {"Canvas/Menu/Start", "Canvas/Menu/FirstTime/NewGame"},
         "PrologueCutScene", 1, {}, {}, ""},
        {"continue goes to the garage", Returning, {"Canvas/Menu/Start", "Canvas/Menu/Returning/Continue"},
         "VorlanGarage", 1, {}, {}, ""},
        {"new game over progress asks first", Returning,
         {"Canvas/Menu/Start", "Canvas/Menu/Returning/NewGame"}, "Title", 0, {"Canvas/Warning"}, {}, ""},
        {"the warning's cancel keeps the progress", Returning,
         {"Canvas/Menu/Start", "Canvas/Menu/Returning/NewGame", "Canvas/Warning/WarningPanel/Cancel"}, "Title", 0,
         {"Canvas/Menu/Returning"}, {"Canvas/Warning"}, ""},
        {"the warning's erase starts over", Returning,
         {"Canvas/Menu/Start", "Canvas/Menu/Returning/NewGame", "Canvas/Warning/WarningPanel/Erase"},
         "PrologueCutScene", 1, {}, {}, ""},
        {"options replace the title", NoSetup, {"Canvas/Menu/Options"}, "Title", 0, {"TitleOptions"}, {"Canvas"}, ""},
        {"options back returns to the title", NoSetup, {"Canvas/Menu/Options", "TitleOptions/OptionsPanel/Back"},
         "Title", 0, {"Canvas/Menu/Start"}, {"TitleOptions"}, ""},
        {"credits", NoSetup, {"Canvas/Menu/Credits"}, "CreditsScene", 1, {}, {}, ""},
        {"playground for testers", NoSetup, {"Canvas/Menu/Playground"}, "Playground", 0, {}, {}, ""},
        {"feedback mail", NoSetup, {"Canvas/Feedback"}, "Title", 0, {}, {}, SupportMailLink()},
        {"store page", NoSetup, {"Canvas/Rate"}, "Title", 0, {}, {}, StorePageLink()},
    };
    for (Way way : {Way::Mouse, Way::Finger, Way::Keys}) {
        for (const TitleCase& c : cases) {
            SCOPED_TRACE(std::string(Name(way)) + ": " + c.name);
            engine::Prefs::DeleteAll();
            c.before();
            // Without this a link from an earlier case would still be there, and cases that open
            // no link expect an empty string.
            opened.clear();
            Enter("Title");
            for (const char* p : c.presses) ASSERT_TRUE(Press(p, way)) << p;
            if (c.wait > 0) {
                // Checks both sides of the delay. For a wait of 1 second the title must still be
                // up at about 0.9 seconds, and the next scene must be there by 1.1.
                StepSeconds(c.wait - 0.1f);
                EXPECT_EQ(scene(), "Title") << "the fade runs first";
                StepSeconds(0.2f);
            } else {
                // Panels and immediate loads have no fade, so two frames are enough for them to
                // take effect.
                Step(2);
            }
            EXPECT_EQ(scene(), c.sceneAfter);
            for (const char* p : c.shown) EXPECT_TRUE(Shown(p)) << p;
            for (const char* p : c.hidden) EXPECT_FALSE(Shown(p)) << p;
            EXPECT_EQ(opened, c.link);
        }
    }
}

// Escape and the pad's back button close the panel on top, one a press, as
// its BACK or CANCEL would.
TEST_F(MenuWorld, EscapeAndThePadsBackButtonCloseOnePanelAPress) {
    // What must be visible and hidden after one back press. A case lists one of these for each
    // panel it has open, from the top one down.
    struct Back {
        std::vector<const char*> shown, hidden;
    };
    struct Case {
        const char* name;
        std::function<void()> before;
        std::vector<const char*> presses;
        std::vector<Back> backs;
    };
    const std::vector<Case> cases = {
        {"options", NoSetup, {"Canvas/Menu/Options"}, {{{"Canvas/Menu/Start"}, {"TitleOptions"}}}},
        {"controls over the options", NoSetup, {"Canvas/Menu/Options", "TitleOptions/OptionsPanel/Controls"},
         {{{"TitleOptions/OptionsPanel"}, {"ControlsPage(Clone)"}}, {{"Canvas/Menu/Start"}, {"TitleOptions"}}}},
        {"the new-game warning", Returning, {"Canvas/Menu/Start", "Canvas/Menu/Returning/NewGame"},
         {{{"Canvas/Menu/Returning"}, {"Canvas/Warning"}}}},
    };
    // Press feeds navigation commands straight to the interface. This test starts from key and pad
    // events instead, so the project's bindings take part in the result.
    engine::Input input;
    input.MakeCurrent();
    input.SetBindings(engine::InputBindings::Load(world.settings().Section("input"), "project.json", ""));
    // Follows the order of a game frame: collect the event, close the input frame, pass the input
    // to the interface, then run the world.
    auto frame = [&](const engine::InputEvent& e) {
        input.BeginFrame();
        input.Apply(e);
        input.EndEvents(kFrame);
        engine::FeedInterface(world, input);
        world.Frame(kFrame);
    };
    // Announces the controller with id 1, the id that the later button events carry.
    frame(engine::InputEvent::MakeController(1, true));
    for (bool pad : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(pad ? "pad B: " : "Escape: ") + c.name);
            engine::Prefs::DeleteAll();
            c.before();
            Enter("Title");
            for (const char* p : c.presses) ASSERT_TRUE(Press(p, Way::Mouse)) << p;
            Step(2);
            for (const Back& b : c.backs) {
                // Press and release go in separate frames, so the next round begins with the
                // button up and counts as a new press.
                frame(pad ? engine::InputEvent::MakeControllerButton(1, engine::ControllerButton::B, true)
                          : engine::InputEvent::MakeKey(engine::Key::Escape, true));
                frame(pad ? engine::InputEvent::MakeControllerButton(1, engine::ControllerButton::B, false)
                          : engine::InputEvent::MakeKey(engine::Key::Escape, false));
                Step(2);
                for (const char* p : b.shown) EXPECT_TRUE(Shown(p)) << p;
                for (const char* p : b.hidden) EXPECT_FALSE(Shown(p)) << p;
            }
            // Closing panels must not leave the title, even after the last one is gone.
            EXPECT_EQ(scene(), "Title");
        }
    }
}

// Stores values of both kinds, progress that has to go and choices that have to stay, then erases
// through the real buttons and compares the two groups.
TEST_F(MenuWorld, NewGameErasesProgressButKeepsTheMechAndOptions) {
    keys::hasData.Set(1);
    keys::LevelsFinished.Set(3);
    keys::Credits.Set(4200);
    keys::HardMode.Set(1);
    keys::PhoenixColor.Set(5);
    keys::Upgrade(4).Set(2);
    keys::VorlanType.Set("Phoenix");
    keys::MasterVolume.Set(0.4f);
    keys::EarlyAdopter.Set(1);
    Enter("Title");
    ASSERT_TRUE(Press("Canvas/Menu/Start", Way::Mouse));
    ASSERT_TRUE(Press("Canvas/Menu/Returning/NewGame", Way::Mouse));
    EXPECT_EQ(keys::Credits.Get(), 4200) << "the warning alone erases nothing";
    ASSERT_TRUE(Press("Canvas/Warning/WarningPanel/Erase", Way::Mouse));

    // Committed: a later run finds the erase on disk.
    engine::PrefStore disk;
    OpenFromDisk(disk);
    // Reading with -1 as the fallback tells a stored 0 from an absent key, so the erase has to
    // write each key and not just drop it.
    for (std::string_view k : NewGameEraseKeys()) EXPECT_EQ(disk.GetInt(k, -1), 0) << k;
    EXPECT_FALSE(HasSavedProgress());
    EXPECT_EQ(keys::VorlanType.Get(), "Phoenix");
    EXPECT_FLOAT_EQ(keys::MasterVolume.Get(), 0.4f);
    EXPECT_TRUE(keys::EarlyAdopter.Present());
    // Passes the one-second fade before the prologue appears.
    StepSeconds(1.1f);
    EXPECT_EQ(scene(), "PrologueCutScene");
}

TEST_F(MenuWorld, OutsideLinksAreEscapedMailAndStoreLinks) {
    // Looking backwards from position 0 can match only at the start, so this checks the prefix.
    EXPECT_EQ(SupportMailLink().rfind("mailto:", 0), 0u);
    // The exclamation mark has to appear as %21, its escaped form in a link.
    EXPECT_NE(SupportMailLink().find("?subject=Android-Feedback%21&body="), std::string::npos);
    EXPECT_EQ(SupportMailLink().back(), '=') << "the body is empty";
    EXPECT_EQ(StorePageLink().find(' '), std::string::npos);
}

// ---- pause

struct PauseCase {
    const char* name;
    std::vector<const char*> presses;  // after the HUD's pause button
    const char* sceneAfter;
    // Seconds before the scene changes; 0 means that the result is checked after two frames.
    float wait;
    // The expected pause state also fixes the expected time scale: 0 when paused and 1 otherwise.
    bool pausedAfter;
    std::vector<const char*> shown, hidden;
};

// Each case loads the level anew, pauses through the HUD button and then presses the listed
// buttons. The frames still run while game time is stopped, so the menus must react without it.
TEST_F(MenuWorld, EveryPauseButtonWorksByMouseFingerAndKeys) {
    const std::vector<PauseCase> cases = {
        {"pause shows the menu", {}, "Level", 0, true, {"GlobalVariables/PauseCanvas(Clone)"}, {}},
        {"resume", {"GlobalVariables/PauseCanvas(Clone)/PausePanel/Resume"}, "Level", 0, false, {},
         {"GlobalVariables/PauseCanvas(Clone)"}},
        {"restart reloads through the loading screen", {"GlobalVariables/PauseCanvas(Clone)/PausePanel/Restart"},
         "LoadingScreen", 0, false, {}, {}},
        {"options", {"GlobalVariables/PauseCanvas(Clone)/PausePanel/Options"}, "Level", 0, true,
         {"GlobalVariables/OptionsCanvas(Clone)"}, {"GlobalVariables/PauseCanvas(Clone)"}},
        {"options back",
         {"GlobalVariables/PauseCanvas(Clone)/PausePanel/Options", "GlobalVariables/OptionsCanvas(Clone)/OptionsPanel/Back"},
         "Level", 0, true, {"GlobalVariables/PauseCanvas(Clone)"}, {"GlobalVariables/OptionsCanvas(Clone)"}},
        {"quit asks first", {"GlobalVariables/PauseCanvas(Clone)/PausePanel/Quit"}, "Level", 0, true,
         {"GlobalVariables/QuitCanvas(Clone)"}, {"GlobalVariables/PauseCanvas(Clone)", "GlobalVariables/OptionsCanvas(Clone)"}},
        {"quit cancelled",
         {"GlobalVariables/PauseCanvas(Clone)/PausePanel/Quit", "GlobalVariables/QuitCanvas(Clone)/QuitPanel/Cancel"}, "Level", 0,
         true, {"GlobalVariables/PauseCanvas(Clone)"}, {"GlobalVariables/QuitCanvas(Clone)"}},
        {"quit confirmed leaves for the title after 2 s",
         {"GlobalVariables/PauseCanvas(Clone)/PausePanel/Quit", "GlobalVariables/QuitCanvas(Clone)/QuitPanel/Confirm"}, "Title", 2,
         false, {}, {}},
    };
    for (Way way : {Way::Mouse, Way::Finger, Way::Keys}) {
        for (const PauseCase& c : cases) {
            SCOPED_TRACE(std::string(Name(way)) + ": " + c.name);
            // The previous case may have ended paused, and the flag and time scale outlive its
            // scene.
            GVars::paused = false;
            engine::Time::SetTimeScale(1);
            Enter("Level");
            // Set after entering, so the frames run there do not wear it down. The value must
            // vanish on pause and return on resume.
            GVars::trauma = 0.7f;
            ASSERT_TRUE(Press("HUD/PauseButton", way));
            EXPECT_TRUE(GVars::paused);
            EXPECT_EQ(engine::Time::timeScale(), 0.0f);
            EXPECT_EQ(GVars::trauma, 0.0f) << "the shake is parked";
            for (const char* p : c.presses) ASSERT_TRUE(Press(p, way)) << p;
            if (c.wait > 0) {
                // Confirming quit has to restart the clock while the level is still up, because a
                // delay counted in game time would not pass at scale 0.
                EXPECT_EQ(engine::Time::timeScale(), 1.0f) << "the loader runs on game time";
                StepSeconds(c.wait - 0.1f);
                EXPECT_EQ(scene(), "Level");
                StepSeconds(0.2f);
            } else {
                Step(2);
            }
            EXPECT_EQ(scene(), c.sceneAfter);
            EXPECT_EQ(GVars::paused, c.pausedAfter);
            EXPECT_EQ(engine::Time::timeScale(), c.pausedAfter ? 0.0f : 1.0f);
            // The shake is compared only while the level is still active; cases that leave it make
            // no claim about the value.
            if (std::string(c.sceneAfter) == "Level") {
                if (c.pausedAfter) EXPECT_EQ(GVars::trauma, 0.0f);
                else EXPECT_NEAR(GVars::trauma, 0.7f, 0.05f) << "the parked shake comes back";
            }
            for (const char* p : c.shown) EXPECT_TRUE(Shown(p)) << p;
            for (const char* p : c.hidden) EXPECT_FALSE(Shown(p)) << p;
        }
    }
}

// Leaving the level from the pause menu ends in the next scene with time
// running, even when the game is paused again in the same frame (Escape or
// the pad's B pressed with Enter): the loading screen then loads the level,
// and the title's buttons answer.
TEST_F(MenuWorld, EveryPauseButtonThatLeavesTheLevelArrivesWithTimeRunning) {
    // The empty scene written in SetUp has to be removed first, since a link cannot be created
    // over an existing file.
    fs::remove(assets / "scenes" / "LoadingScreen.json");
    fs::create_symlink(fs::path(VORLAN_ASSETS) / "scenes" / "LoadingScreen.json", assets / "scenes" / "LoadingScreen.json");
    // Level 0 leads the real loading screen to this scene, so the restart case has somewhere to
    // arrive.
    WriteScene("Caran", R"({"name":"Caran","objects":[]})");
    std::string level = kLevel;
    // Adds a cancel action that pauses the game. The 31 is the exact length of the replaced text,
    // so a change to either needs the other adjusted.
    level.replace(level.find(R"("firstSelected":{"ref":"pause"})"), 31,
                  R"("firstSelected":{"ref":"pause"},"onCancel":[{"target":{"ref":"GlobalVariables"},"op":"Pause"}])");
    level.replace(level.find(R"({"ref":"gv"})"), 12, R"({"ref":"GlobalVariables"})");
    WriteScene("Level", level);
    struct LeaveCase {
        const char* name;
        std::vector<const char*> presses;  // the last one leaves
        std::vector<const char*> scenes;   // in the order they come
    };
    const std::vector<LeaveCase> cases = {
        {"restart", {"GlobalVariables/PauseCanvas(Clone)/PausePanel/Restart"}, {"LoadingScreen", "Caran"}},
        {"quit to the title",
         {"GlobalVariables/PauseCanvas(Clone)/PausePanel/Quit", "GlobalVariables/QuitCanvas(Clone)/QuitPanel/Confirm"},
         {"Title"}},
    };
    // The second round sends Cancel in the same frame as the leaving press, so the level is paused
    // again just after the button has released it.
    for (bool pausedAgain : {false, true}) {
        for (Way way : {Way::Mouse, Way::Keys}) {
            for (const LeaveCase& c : cases) {
                SCOPED_TRACE(std::string(Name(way)) + ": " + c.name + (pausedAgain ? ", paused again" : ""));
                GVars::paused = false;
                engine::Time::SetTimeScale(1);
                // Stored for every case so that the loading screen knows which level to fetch.
                keys::LevelLoad.Set(0);
                Enter("Level");
                ASSERT_TRUE(Press("HUD/PauseButton", way));
                ASSERT_TRUE(GVars::paused);
                // Presses all but the last button. Comparing i + 1 avoids subtracting from an
                // unsigned size, which would wrap around for an empty list.
                for (size_t i = 0; i + 1 < c.presses.size(); ++i) ASSERT_TRUE(Press(c.presses[i], way));
                // Only the leaving press is combined with Cancel; on an earlier one it would act
                // on a menu that is still in use.
                ASSERT_TRUE(Press(c.presses.back(), way, pausedAgain));
                for (const char* next : c.scenes) {
                    // Allows up to 360 frames, 6 seconds, for each scene. The loop stops on
                    // arrival, so the checks below see the state in which the scene begins.
                    for (int frame = 0; frame < 6 * 60 && scene() != next; ++frame) Step();
                    ASSERT_EQ(scene(), next);
                    // Checked in every scene on the way, because a clock still stopped in the
                    // loading screen would keep the level from loading.
                    EXPECT_FALSE(GVars::paused);
                    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
                }
            }
        }
    }
}

}  // namespace
}  // namespace vorlan
