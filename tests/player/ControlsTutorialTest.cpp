// The training room's tutorial in the shipped scene, on both mechs: the
// instructions in order (with the other mech's ones skipped), the controls
// each one reveals, the markers, the way out to the first planet, and the
// words for each kind of input, rebound keys included.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "ShippedScene.h"
#include "common/StoredKeys.h"
#include "enemies/EnemyHealth.h"
#include "enemies/TrainingTarget.h"
#include "flow/ControlsPage.h"
#include "flow/Tutorial.h"
#include "platform/core/Object.h"
#include "platform/input/InputEvent.h"
#include "platform/input/Rebinding.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "presentation/Fader.h"
#include "scenery/Throb.h"

namespace vorlan::playertest {
namespace {

// Plays the training level through the shipped-scene fixture, once for each mech name, with 60
// frames to the second. Markers are sorted by x and the mech is set down in them one after
// another; every step is then checked through the tutorial's index, its text, the on-screen
// controls and the stored level. The first press of the next button has to come before the
// markers, because it takes the index from 0 to 1. The word tests at the end need no level: they
// hand bindings and an input kind straight to TutorialPhrase and FillTutorialText.
constexpr int kSecond = 60;

class Training : public ::testing::TestWithParam<const char*>, protected ShippedScene {
protected:
    TutorialText* tutorial = nullptr;
    std::vector<AdvanceTutorial*> markers;  // left to right

    // The stored keys are written before LoadLevel so that the level comes up with this mech
    // chosen. The tutorial and the markers can only be looked up after it.
    void SetUp() override {
        OpenGame("tutorial");
        // A failed ASSERT inside a helper returns from that helper alone, so the set-up has to
        // stop itself here.
        if (HasFatalFailure()) return;
        world.GetSubsystem<engine::RenderSystem>().SetDrawing(false);
        keys::VorlanType.Set(GetParam());
        keys::LevelLoad.Set(4);  // as the mech choice leaves it
        LoadLevel("TrainingRoom", 3 * kSecond);
        if (HasFatalFailure()) return;
        tutorial = world.FindObjectOfType<TutorialText>();
        ASSERT_NE(tutorial, nullptr);
        world.FindObjectsOfType(markers);
        // The tests pick markers by their place along the lane, so markers[4] must be the fifth
        // from the left whatever order the search returns.
        std::sort(markers.begin(), markers.end(), [](AdvanceTutorial* a, AdvanceTutorial* b) {
            return a->transform().position().x < b->transform().position().x;
        });
        // One marker for each entry in the lists of expected indices below; the tests also index
        // up to markers[7] without checking.
        ASSERT_EQ(markers.size(), 9u);
    }
    // GetParam gives a char pointer; wrapping it in a string compares the letters, not the
    // addresses.
    bool Phoenix() const { return std::string(GetParam()) == "Phoenix"; }
    // Moves the transform and the physics body together so the two agree, keeps the depth, and
    // clears the speed so that an earlier fall does not carry the mech out of the zone.
    void Put(engine::Vec2 at) {
        mech->transform().SetPosition({at.x, at.y, mech->transform().position().z});
        if (auto* rb = mech->GetComponent<engine::Rigidbody2D>()) {
            rb->SetPosition(at);
            rb->SetVelocity({0, 0});
        }
    }
    // The mech set down left of the marker's zone, then moved into it.
    void WalkInto(const AdvanceTutorial& m) {
        // Starting 3 units to the left makes each call a fresh entry, even when the mech already
        // stands in this marker. The frames after each move let physics notice the leaving and
        // then the entering.
        const engine::Vec3 at = m.transform().position();
        Put({at.x - 3, at.y - 2});
        Frames(2);
        Put({at.x, at.y - 2});
        Frames(3);
    }
    void PressNext() { tutorial->nextButton->Press(); }
    std::string Shown() const { return tutorial->text->text; }
    // Looked up anew on each call. A missing canvas or child gives null, which Shows and Throbs
    // report as false; every name used here is also expected to show at some point, so a wrong
    // name fails there.
    engine::Object* Control(const char* name) const {
        engine::Object* canvas = world.Find("ControlsCanvas");
        engine::Transform* t = canvas ? canvas->transform().Find(name) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    // Reads the control's own active flag, not that of its parents.
    bool Shows(const char* name) const {
        engine::Object* o = Control(name);
        return o && o->activeSelf();
    }
    bool Throbs(const char* name) const {
        engine::Object* o = Control(name);
        Throb* t = o ? o->GetComponent<Throb>() : nullptr;
        return t && t->throb;
    }
};

TEST_P(Training, TheInstructionsRunInOrderSkippingTheOtherMechsOnes) {
    EXPECT_EQ(tutorial->index, 0);
    EXPECT_NE(Shown().find("Welcome"), std::string::npos) << Shown();
    PressNext();
    EXPECT_EQ(tutorial->index, 1);
    // Index reached after each marker, from the left. The sixth takes a Behemoth from 6 to 7 and a
    // Phoenix from 6 to 8; the eighth gives 10 or 11. So a Behemoth never sees 8 and 11, a Phoenix
    // never 7 and 10.
    const std::vector<int> behemoth = {2, 3, 4, 5, 6, 7, 9, 10, 12};
    const std::vector<int> phoenix = {2, 3, 4, 5, 6, 8, 9, 11, 12};
    const std::vector<int>& expected = Phoenix() ? phoenix : behemoth;
    std::vector<int> seen;
    for (AdvanceTutorial* m : markers) {
        WalkInto(*m);
        seen.push_back(tutorial->index);
        EXPECT_TRUE(m->used);
        // A marker moves the instructions on only once.
        WalkInto(*m);
        EXPECT_EQ(tutorial->index, seen.back()) << "marker at x " << m->transform().position().x;
        // The expected text is filled from the raw instruction with the live input and bindings,
        // so this holds for any wording. The phrases themselves are checked in TutorialWords.
        EXPECT_EQ(Shown(), FillTutorialText(tutorial->texts[static_cast<size_t>(tutorial->index)],
                                            CurrentTutorialInput(), input.bindings()));
    }
    EXPECT_EQ(seen, expected);
}

// A key rebound while an instruction shows is named by it from the next frame.
TEST_P(Training, AReboundKeyShowsInTheInstructionAtOnce) {
    ASSERT_EQ(tutorial->index, 0);
    const std::string before = Shown();
    // Without the pause tip in this first instruction, the rebinding below would have nothing to
    // change.
    ASSERT_NE(before.find("pauses."), std::string::npos) << before;
    const auto slots = ControlActions();
    // RebindKey takes the position of an action in the slot list, so the iterator is turned into
    // an index.
    const auto pause = static_cast<size_t>(std::find_if(slots.begin(), slots.end(), [](const engine::ActionSlot& s) {
                                               return std::string(s.id) == "Pause";
                                           }) - slots.begin());
    // The bindings are copied, changed and handed back whole through SetBindings.
    engine::InputBindings b = input.bindings();
    engine::RebindKey(b, slots, pause, engine::Key::P);
    input.SetBindings(std::move(b));
    Frames(1);
    EXPECT_NE(Shown(), before);
    // The leading space makes P the whole key name and not the last letter of a longer one.
    EXPECT_NE(Shown().find(" P pauses."), std::string::npos) << Shown();
}

TEST_P(Training, EachInstructionRevealsItsControlAndMakesItPulse) {
    // Hidden until their instructions come.
    for (const char* c : {"MoveStick", "ShootButton", "SwitchButton", "TraitButton", "SpecialButton"})
        EXPECT_FALSE(Shows(c)) << c;
    // Index 1, the walking instruction, brings the stick.
    PressNext();
    EXPECT_TRUE(Shows("MoveStick"));
    EXPECT_FALSE(tutorial->nextButton->interactable) << "from here the markers lead";
    WalkInto(*markers[0]);
    EXPECT_TRUE(Shows("ShootButton"));
    EXPECT_TRUE(Throbs("ShootButton"));
    // Markers 1 to 3 lead to index 5, where the pulse passes from the fire button to the switch
    // button.
    for (int i = 1; i <= 3; ++i) WalkInto(*markers[static_cast<size_t>(i)]);
    EXPECT_TRUE(Shows("SwitchButton"));
    EXPECT_FALSE(Throbs("ShootButton"));
    EXPECT_TRUE(Throbs("SwitchButton"));
    WalkInto(*markers[4]);
    // Here the mechs part: index 7 brings the Behemoth its shield button, while the Phoenix goes
    // to 8, gets no new control and keeps the switch button pulsing.
    WalkInto(*markers[5]);
    EXPECT_EQ(Shows("TraitButton"), !Phoenix()) << "only the Behemoth is shown a shield";
    EXPECT_EQ(Throbs("TraitButton"), !Phoenix());
    EXPECT_EQ(Throbs("SwitchButton"), Phoenix());
    EXPECT_FALSE(Shows("SpecialButton"));
    // Below 1 the special is not charged yet; the marker that reveals its button must also fill
    // the timer, as checked further down.
    EXPECT_LT(mech->special1Timer, 1);
    WalkInto(*markers[6]);
    WalkInto(*markers[7]);
    EXPECT_TRUE(Shows("SpecialButton"));
    EXPECT_TRUE(Throbs("SpecialButton"));
    EXPECT_FALSE(Throbs("TraitButton"));
    EXPECT_FALSE(Throbs("SwitchButton"));
    EXPECT_GE(mech->special1Timer, 1) << "the special comes charged";
    // Can only fail for the Phoenix, whose shield button has to stay hidden to the end.
    EXPECT_FALSE(Shows("TraitButton") && Phoenix());
}

TEST_P(Training, TheNextButtonEndsTheTrainingOnlyAfterTheLastMarker) {
    PressNext();
    // Stops one short of the end: eight of the nine markers, so the last instruction is still to
    // come.
    for (size_t i = 0; i + 1 < markers.size(); ++i) WalkInto(*markers[i]);
    const int before = tutorial->index;
    PressNext();  // not usable: nothing happens
    EXPECT_EQ(tutorial->index, before);
    EXPECT_FALSE(markers.back()->finished);

    WalkInto(*markers.back());
    EXPECT_EQ(tutorial->index, 12);
    EXPECT_TRUE(tutorial->nextButton->interactable);
    // Reaching the last marker must not move the stored level on; only the press after it does.
    EXPECT_EQ(keys::LevelLoad.Get(), 4);
    EXPECT_FALSE(markers.back()->finished);
    PressNext();
    EXPECT_EQ(tutorial->index, 13);
    EXPECT_TRUE(markers.back()->finished);
    EXPECT_EQ(keys::LevelLoad.Get(), 0) << "the first planet is next";
    ASSERT_NE(Fader::_instance, nullptr);
    EXPECT_TRUE(Fader::_instance->fadeToBlack);
    EXPECT_FALSE(tutorial->nextButton->interactable) << "nothing more to press while it fades";
    PressNext();  // a second press starts nothing more
    // 60 * 29 / 10 is 174 frames, or 2.9 seconds, and the level must still be there. Multiplying
    // first matters, as 29 / 10 alone would be cut to 2.
    Frames(kSecond * 29 / 10);
    EXPECT_EQ(world.activeSceneName(), "TrainingRoom");
    // 12 more frames make 186, so the change of scene has to fall between 2.9 and 3.1 seconds
    // after the press.
    Frames(kSecond / 5);
    EXPECT_EQ(world.activeSceneName(), "LoadingScreen");
    // Waits at most 600 frames and stops as soon as the planet is active; the check after it
    // reports a load that never got there.
    for (int i = 0; i < 10 * kSecond && world.activeSceneName() != "Caran"; ++i) Frames(1);
    EXPECT_EQ(world.activeSceneName(), "Caran");
}

TEST_P(Training, EveryMarkersParticlesSitOnTheFloorBelowIt) {
    for (AdvanceTutorial* m : markers) {
        ASSERT_NE(m->ps.get(), nullptr);
        const engine::Vec3 p = m->transform().position();
        // Straight down from the marker with no limit on length, hitting only the layers the
        // marker itself counts as floor.
        engine::RaycastHit2D hit = engine::Physics2D::Raycast({p.x, p.y}, {0, -1}, engine::kInfiniteCast, m->floorMask);
        ASSERT_TRUE(hit);
        const engine::Vec3 at = m->ps->transform().position();
        EXPECT_NEAR(at.x, hit.point.x, 1e-3f);
        EXPECT_NEAR(at.y, hit.point.y, 1e-3f);
        EXPECT_LT(at.y, p.y - 1) << "below the marker's middle";
    }
}

// Restarting from the pause menu plays the training again.
TEST_P(Training, TheStoredLevelStaysTheTrainingUntilItsEnd) {
    PressNext();
    // Every marker but the last, so the instructions are still short of the press that ends the
    // training.
    for (size_t i = 0; i + 1 < markers.size(); ++i) WalkInto(*markers[i]);
    EXPECT_EQ(keys::LevelLoad.Get(), 4);
}

// A death in the training: the continue brings the mech back at the start
// with the way ahead clear (the walkers it met go back to their spawners).
TEST_P(Training, AfterADeathNoWalkerStandsAtTheSpawn) {
    PressNext();
    // Taken before the mech is moved, as the place the continue should bring it back to.
    const engine::Vec2 spawn = mech->transform().position().xy();
    Put({40, 2});  // among the lane's walkers
    // Time for the walkers to gather round the mech before it dies.
    Frames(6 * kSecond);
    const int deaths = mech->deaths;
    mech->ApplyDamage(100000);
    Frames(8 * kSecond);
    // Both are needed: the death was counted, and the mech is alive again after the continue.
    ASSERT_GT(mech->deaths, deaths);
    ASSERT_GT(mech->health, 0);
    // A walker that had followed the mech would have time to reach the spawn by now.
    Frames(6 * kSecond);
    std::vector<EnemyHealth*> enemies;
    world.FindObjectsOfType(enemies);
    for (EnemyHealth* e : enemies) {
        if (e->GetComponent<TrainingTarget>()) continue;  // the mech passes through targets
        const engine::Vec3 p = e->transform().position();
        EXPECT_GT(std::abs(p.x - spawn.x), 8) << e->gameObject().name() << " stands by the spawn at x " << p.x;
    }
}

// The mech's name ends each test's name, which may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Mechs, Training, ::testing::Values("Behemoth", "Phoenix"),
                         [](const auto& info) { return std::string(info.param); });

// ---- the words for each input

struct Words {
    // The name that stands between braces in an instruction, given here without them.
    const char* control;
    TutorialInput in;
    const char* says;
};

TEST(TutorialWords, EachInputNamesItsOwnControls) {
    engine::InputBindings b;
    // Bindings of the test's own, so the expected words do not change with the project's settings.
    // The order of the keys counts: RightArrow before D reads "RIGHT or D".
    b.MergeText(R"({"axes": {"Horizontal": {"positive": ["RightArrow", "D"], "negative": ["LeftArrow", "A"],
                                             "controllerAxis": "LeftX", "controllerPositive": ["DPadRight"]},
                             "Dash": {"positive": ["E"], "negative": ["Q"],
                                      "controllerPositive": ["RightShoulder"], "controllerNegative": ["LeftShoulder"]},
                             "Aim": {"controllerAxis": "RightY"}},
                    "buttons": {"Jump": {"keys": ["Space"], "controller": ["A"]},
                                "Fire1": {"keys": ["LeftCtrl", "J"], "mouse": [0], "controller": ["X"]},
                                "Trait": {"keys": ["LeftShift"], "controller": ["Y"]},
                                "Special": {"keys": ["K"], "controller": ["RightStick"]},
                                "SwitchGun": {"keys": ["C"], "controller": ["LeftStick"]},
                                "Cancel": {"keys": ["Escape"], "controller": ["B"]}}})",
                "test");
    using I = TutorialInput;
    // The two tips carry their own leading space and are empty for touch, so a sentence that ends
    // with one closes up without a gap.
    const Words cases[] = {
        {"walk", I::Keys, "hold RIGHT or D"},
        {"walk", I::Pad, "push the left stick right or hold D-PAD RIGHT"},
        {"jump", I::Keys, "press SPACE"},
        {"jump", I::Pad, "press A"},
        {"jump", I::Touch, "push the stick up"},
        {"hover", I::Keys, "hold SPACE as you fall"},
        {"fire", I::Keys, "hold LEFT CTRL or J or the left mouse button"},
        {"fire", I::Pad, "hold X"},
        {"fire", I::Touch, "hold the fire button at the bottom right"},
        {"aim", I::Pad, "push the right stick up"},
        {"aim", I::Touch, "slide the fire button up while you hold it"},
        {"switch", I::Keys, "press C"},
        {"switch", I::Pad, "press LEFT STICK"},
        {"switch", I::Touch, "tap the switch button"},
        {"shield", I::Keys, "hold LEFT SHIFT"},
        {"shield", I::Pad, "hold Y"},
        {"special", I::Keys, "hold K"},
        {"special", I::Pad, "hold RIGHT STICK"},
        {"special", I::Touch, "hold the special button"},
        {"next", I::Keys, "press ENTER"},
        {"next", I::Touch, "tap NEXT"},
        {"dashtip", I::Keys, " Dash with E or Q."},
        {"dashtip", I::Pad, " Dash with RB or LB."},
        {"dashtip", I::Touch, ""},
        {"pausetip", I::Keys, " ESCAPE pauses."},
        {"pausetip", I::Touch, ""},
    };
    for (const Words& w : cases)
        EXPECT_EQ(TutorialPhrase(w.control, w.in, b), w.says) << w.control << " for input " << static_cast<int>(w.in);

    // A sentence starts with a capital; unknown names stay as written.
    EXPECT_EQ(FillTutorialText("Jump: {jump}. {next} to go on.", I::Keys, b), "Jump: press SPACE. Press ENTER to go on.");
    EXPECT_EQ(FillTutorialText("{nothing} here", I::Keys, b), "{nothing} here");

    // A rebound key shows rebound; an action left with no key says where to give it one.
    const auto slots = ControlActions();
    const auto jump = static_cast<size_t>(std::find_if(slots.begin(), slots.end(), [](const engine::ActionSlot& s) {
                                              return std::string(s.id) == "Jump";
                                          }) - slots.begin());
    engine::RebindKey(b, slots, jump, engine::Key::W);
    EXPECT_EQ(TutorialPhrase("jump", I::Keys, b), "press W");
    engine::InputBindings none;
    // With no bindings at all, the phrase must not fall back on a usual key.
    EXPECT_EQ(TutorialPhrase("shield", I::Keys, none).find("LEFT SHIFT"), std::string::npos);
    EXPECT_NE(TutorialPhrase("shield", I::Keys, none).find("CONTROLS"), std::string::npos);
}

// No instruction names a control of another input: touch words hold no key or
// button names, pad words no keys and keyboard words no on-screen buttons.
TEST(TutorialWords, NoInstructionNamesAControlThePlayerCannotUse) {
    // Serves only for the settings and the asset paths; no scene is loaded into it.
    engine::World world;
    world.SetAssetRoot(VORLAN_ASSETS);
    std::string err;
    ASSERT_TRUE(world.settings().LoadFile(world.AssetPath("project.json"), err)) << err;
    engine::InputBindings b = engine::InputBindings::Load(world.settings().Section("input"), "project.json", "");
    std::ifstream file(world.AssetPath("scenes/TrainingRoom.json"));
    // The scene is read as plain JSON, which gives the instructions as written, before any
    // filling. A file that cannot be parsed throws and fails the test.
    const nlohmann::json scene = nlohmann::json::parse(file);
    std::vector<std::string> texts;
    // A std::function, because the walk calls itself for the children. Objects without components
    // or children count as having empty lists.
    std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& o) {
        for (const auto& c : o.value("components", nlohmann::json::array()))
            if (c.value("type", "") == "TutorialText") texts = c["texts"].get<std::vector<std::string>>();
        for (const auto& ch : o.value("children", nlohmann::json::array())) walk(ch);
    };
    for (const auto& o : scene["objects"]) walk(o);
    // Indices 0 to 13, the last being the one shown once the training is over.
    ASSERT_EQ(texts.size(), 14u);
    struct Forbidden {
        TutorialInput in;
        std::vector<std::string> words;
    };
    // The search minds capitals. The brace catches a name that was not filled in, since
    // FillTutorialText leaves unknown ones as written.
    const Forbidden kinds[] = {
        {TutorialInput::Touch, {"SPACE", "ENTER", "SHIFT", "CTRL", "mouse", "RIGHT or", "press A", "D-PAD", "{"}},
        {TutorialInput::Pad, {"SPACE", "ENTER", "SHIFT", "CTRL", "mouse", "the stick on", "button at the", "tap", "{"}},
        {TutorialInput::Keys, {"the stick", "fire button", "switch button", "shield button", "special button", "tap", "{"}},
    };
    // Goes through all 14 texts for each input, those of both mechs included.
    for (const Forbidden& k : kinds)
        for (const std::string& t : texts) {
            const std::string shown = FillTutorialText(t, k.in, b);
            for (const std::string& w : k.words)
                EXPECT_EQ(shown.find(w), std::string::npos) << "input " << static_cast<int>(k.in) << ": " << shown;
        }
}

}  // namespace
}  // namespace vorlan::playertest
