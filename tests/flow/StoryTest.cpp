// The story screens' parts as the cutscenes, the title and the victory screen
// use them: small scenes written here, frames stepped at fixed times, taps
// fed to the interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "FlowStoreFixture.h"
#include "common/GVars.h"
#include "common/StoredKeys.h"
#include "flow/StoredProgress.h"
#include "flow/Story.h"
#include "flow/VictoryScreen.h"
#include "platform/anim/Animator.h"
#include "platform/app/RunReport.h"
#include "platform/render/RenderSystem.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "presentation/Fader.h"

namespace vorlan {
namespace {

// One fixed step for the whole suite, so a time in seconds is always the same number of frames and
// no test depends on the machine's speed.
constexpr float kFrame = 1.0f / 60;

// Holds a world with input and interface for scenes written as text. The store is prepared first
// and the world after it, because scene parts look at stored keys as they load. Tests set keys,
// load a scene, step frames and then look objects up by name.
class Story : public flowtest::StoreFixture {
protected:
    engine::World world;
    engine::Input input;
    engine::UISystem* ui = nullptr;

    void SetUp() override {
        StoreFixture::SetUp();
        // Has to come before the settings are loaded, since the path of project.json is asked from
        // the world.
        world.SetAssetRoot(VORLAN_ASSETS);
        std::string err;
        ASSERT_TRUE(world.settings().LoadFile(world.AssetPath("project.json"), err)) << err;
        world.MakeCurrent();
        world.GetSubsystem<engine::AudioSystem>().Init(engine::AudioBackend::Silent);
        input.MakeCurrent();
        ui = &world.GetSubsystem<engine::UISystem>();
        // Fixes the screen size, so layout checks such as the victory title fitting its box do not
        // depend on a real window.
        ui->SetScreenSize({1280, 720});
        // A global that outlives the fixture, so a pause left on by another test would carry over
        // into this one.
        GVars::paused = false;
    }
    void TearDown() override {
        // Runs while the world is still alive, because the fixture's members are destroyed after
        // TearDown.
        engine::Time::SetTimeScale(1);
        StoreFixture::TearDown();
    }
    bool Load(const std::string& json) { return world.LoadSceneFromText(json, "story-test.json"); }
    // Input is opened and closed before the world's frame, so the frame sees a finished set of
    // events. Events have to be applied between BeginFrame and EndEvents, so a test that presses a
    // key writes that frame out by hand instead of calling this.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            input.BeginFrame();
            input.EndEvents(kFrame);
            world.Frame(kFrame);
        }
    }
    // Rounds to the nearest frame: 0.25 s is 15 frames. Plain truncation could lose a frame where
    // the division lands just under a whole number.
    void StepSeconds(float s) { Step(static_cast<int>(std::lround(s / kFrame))); }
    // Active or not, the first object of that name.
    engine::Object* Find(const char* name) {
        engine::Object* found = nullptr;
        world.ForEachObject([&](engine::Object& o) {
            // The walk goes on through the remaining objects, so the test on found is what keeps
            // the first match from being replaced by a later one of the same name.
            if (!found && o.name() == name) found = &o;
        });
        return found;
    }
    template <class T>
    T* Get(const char* name) {
        // Gives null for a missing object, so a test can check one pointer for both a missing
        // object and a missing component.
        engine::Object* o = Find(name);
        return o ? o->GetComponent<T>() : nullptr;
    }
};

// Three shots, each a camera object with a cover; the caption sits on a
// backing image.
const char* kCaptionScene = R"({"name": "CaptionTest", "objects": [
  {"name": "Cam0", "id": "c0", "components": [{"type": "ShapeRenderer", "color": "#000000ff"}]},
  {"name": "Cam1", "id": "c1", "active": false, "components": [{"type": "ShapeRenderer", "color": "#000000ff"}]},
  {"name": "Cam2", "id": "c2", "active": false, "components": [{"type": "ShapeRenderer", "color": "#000000ff"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
    {"name": "Backing", "components": [{"type": "RectTransform"}, {"type": "Image"}], "children": [
      {"name": "Caption", "components": [{"type": "RectTransform"}, {"type": "Text", "color": "#bfe9ff"},
        {"type": "CutsceneTextAlpha", "texts": ["first", "second", "third"],
         "camTransforms": [{"ref": "c0"}, {"ref": "c1"}, {"ref": "c2"}],
         "blacks": [{"ref": "c0"}, {"ref": "c1"}, {"ref": "c2"}]}]}]}]}]})";

TEST_F(Story, TheCaptionFollowsTheActiveShotAndFadesWithItsCover) {
    ASSERT_TRUE(Load(kCaptionScene));
    struct Case {
        bool active[3];
        float cover[3];
        const char* text;
        float alpha;
        bool backing;
    };
    // The caption's alpha is 1 minus the cover of the shot it follows: a cover of 0.25 gives 0.75.
    // With shots 1 and 2 both active, the text is "third" and the alpha comes from cover 2, 1 -
    // 0.6 = 0.4.
    const Case cases[] = {
        {{true, false, false}, {1, 1, 1}, "first", 0, false},     // shot under a closed cover
        {{true, false, false}, {0.25f, 1, 1}, "first", 0.75f, true},
        {{true, false, false}, {0.995f, 1, 1}, "first", 0.005f, false},  // too faint for the backing
        {{false, true, false}, {0, 0.5f, 1}, "second", 0.5f, true},
        {{false, true, true}, {0, 0, 0.6f}, "third", 0.4f, true},  // the last active shot wins
        {{false, false, true}, {0, 0, 0}, "third", 1, true},
    };
    auto* caption = Get<CutsceneTextAlpha>("Caption");
    ASSERT_NE(caption, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        for (int i = 0; i < 3; ++i) {
            const std::string name = "Cam" + std::to_string(i);
            engine::Object* cam = Find(name.c_str());
            ASSERT_NE(cam, nullptr);
            // All three shots are set in each row, since the scene is loaded once and would
            // otherwise keep the state of the row before.
            cam->SetActive(c.active[i]);
            cam->GetComponent<engine::ShapeRenderer>()->color.a = c.cover[i];
        }
        // The caption picks up the new shot and cover during a frame, so one has to pass before
        // the checks.
        Step();
        const engine::Text* t = Get<engine::Text>("Caption");
        EXPECT_EQ(t->text, c.text);
        EXPECT_NEAR(t->color.a, c.alpha, 1e-5);
        // The scene gives the text the colour #bfe9ff, whose blue is full. It must stay 1 while
        // the alpha changes, so the fade may touch alpha alone.
        EXPECT_NEAR(t->color.b, 1.0f, 1e-5) << "the text keeps its own colour";
        EXPECT_EQ(Get<engine::Image>("Backing")->enabled(), c.backing);
        // The reported text follows the same faintness rule as the backing: with a cover of 0.995
        // the words are set but count as not shown.
        EXPECT_EQ(caption->shownText(), c.alpha > CutsceneTextAlpha::kShownAbove ? c.text : "");
    }
}

// A row of shots 2 s, 3 s and 2 s long with 0.5 s fades.
const char* kShotsScene = R"({"name": "ShotsTest", "objects": [
  {"name": "Director", "id": "d", "components": [{"type": "CutsceneShots",
    "shots": [{"ref": "s0"}, {"ref": "s1"}, {"ref": "s2"}], "durations": [2, 3, 2],
    "blacks": [{"ref": "k0"}, {"ref": "k1"}, {"ref": "k2"}], "fadeTime": 0.5, "musicFadeBefore": 3,
    "onMusicFade": [{"target": {"ref": "music"}, "op": "EnableFadeMusic", "component": "FinishIntroCutscene"}],
    "activateAtEnd": {"ref": "end"}}]},
  {"name": "Shot0", "id": "s0", "children": [{"name": "Cam0", "id": "k0", "components": [{"type": "ShapeRenderer"},
     {"type": "ShotMove", "from": [0, 0, -10], "to": [4, 2, -8], "fromRoll": 0, "toRoll": 10, "duration": 2}]}]},
  {"name": "Shot1", "id": "s1", "children": [{"name": "Cam1", "id": "k1", "components": [{"type": "ShapeRenderer"}]}]},
  {"name": "Shot2", "id": "s2", "children": [{"name": "Cam2", "id": "k2", "components": [{"type": "ShapeRenderer"}]}]},
  {"name": "Music", "id": "music", "components": [{"type": "AudioSource", "volume": 0.5}, {"type": "FinishIntroCutscene", "aS": {"ref": "music"}}]},
  {"name": "End", "id": "end", "active": false}]})";

TEST_F(Story, ShotsRunInTurnWithTheirCoversOpeningAndClosingAndTheEndCallsOnce) {
    ASSERT_TRUE(Load(kShotsScene));
    auto* d = Get<CutsceneShots>("Director");
    ASSERT_NE(d, nullptr);
    // The sum of the durations, 2 + 3 + 2. The fades lie inside the shots and add nothing to it.
    EXPECT_FLOAT_EQ(d->length(), 7);
    auto cover = [&](int i) {
        const std::string name = "Cam" + std::to_string(i);
        return Find(name.c_str())->GetComponent<engine::ShapeRenderer>()->color.a;
    };
    // True when shot i is active and the other two are not, so it also catches two shots
    // overlapping at a change.
    auto only = [&](int i) {
        for (int s = 0; s < 3; ++s) {
            const std::string name = "Shot" + std::to_string(s);
            if (Find(name.c_str())->activeSelf() != (s == i)) return false;
        }
        return true;
    };
    EXPECT_TRUE(only(0)) << "the first shot is up from the start";
    StepSeconds(0.25f);
    // The cover opens over 0.5 s, so 0.25 s leaves it at one half. One frame moves it by about
    // 0.033, and the tolerance of 0.05 leaves room for being a frame early or late.
    EXPECT_NEAR(cover(0), 0.5f, 0.05f) << "half open a quarter second in";
    StepSeconds(0.75f);  // 1 s
    EXPECT_FLOAT_EQ(cover(0), 0);
    engine::Transform& cam = Find("Cam0")->transform();
    // At 1 s of a 2 s move the camera is at the midpoints: x between 0 and 4 is 2, z between -10
    // and -8 is -9, and the roll between 0 and 10 degrees is 5.
    EXPECT_NEAR(cam.localPosition().x, 2, 0.1f) << "the camera is half way at half the shot";
    EXPECT_NEAR(cam.localPosition().z, -9, 0.1f);
    EXPECT_NEAR(cam.localEulerAngles().z, 5, 0.3f);
    StepSeconds(0.75f);  // 1.75 s: closing
    // Closing starts 0.5 s before the shot's end, at 1.5 s, so at 1.75 s the cover is half shut
    // again.
    EXPECT_NEAR(cover(0), 0.5f, 0.05f);
    StepSeconds(0.5f);  // 2.25 s: the second shot, opening
    EXPECT_TRUE(only(1));
    // The second shot began at 2 s with its cover closed, so a quarter second later it is half
    // open, just as the first one was.
    EXPECT_NEAR(cover(1), 0.5f, 0.05f);
    auto* music = Get<FinishIntroCutscene>("Music");
    EXPECT_FALSE(music->fadeMusic);
    // The music call is due at 7 - 3 = 4 s. The check sits 0.1 s later, six frames, to stay clear
    // of the exact boundary.
    StepSeconds(1.85f);  // 4.1 s: three seconds before the end
    EXPECT_TRUE(music->fadeMusic);
    // The director never names this key: EnableFadeMusic on the music object writes it, so a 1
    // here shows that the call went through.
    EXPECT_EQ(keys::hasData.Get(), 1);
    EXPECT_FALSE(Find("End")->activeSelf());
    StepSeconds(1.5f);  // 5.6 s
    // The third shot starts at 2 + 3 = 5 s.
    EXPECT_TRUE(only(2));
    StepSeconds(1.5f);  // 7.1 s
    EXPECT_TRUE(d->ended());
    EXPECT_TRUE(Find("End")->activeSelf());
    EXPECT_TRUE(only(2)) << "the last shot holds";
    // The cover stays closed after the end, so the held last shot does not flash up while
    // something else takes over.
    EXPECT_FLOAT_EQ(cover(2), 1);
    // Switched off by hand, so a director that activated it again on any later frame would be
    // caught.
    Find("End")->SetActive(false);
    StepSeconds(1);
    EXPECT_FALSE(Find("End")->activeSelf()) << "the end is called once";
}

const char* kIntroEnd = R"({"name": "PrologueCutScene", "objects": [
  {"name": "Music", "id": "m", "components": [{"type": "AudioSource", "volume": 0.8}, {"type": "FinishIntroCutscene", "aS": {"ref": "m"}}]}]})";

TEST_F(Story, TheOpeningEndFadesItsMusicByFrameTimeAndGoesToTheMechChoice) {
    ASSERT_TRUE(Load(kIntroEnd));
    auto* f = Get<FinishIntroCutscene>("Music");
    auto* src = Get<engine::AudioSource>("Music");
    StepSeconds(1);
    EXPECT_FLOAT_EQ(src->volume, 0.8f) << "untouched until asked";
    // Playing the scene is not enough to mark progress; the key appears when the fade is asked
    // for, and then at once, before another frame runs.
    EXPECT_FALSE(keys::hasData.Present());
    f->EnableFadeMusic();
    EXPECT_EQ(keys::hasData.Get(), 1);
    Step();
    // Each frame takes off a share of what is left, so 0.8 becomes 0.8 * 59/60, about 0.787. The
    // volume therefore falls quickly at first and then ever more slowly.
    EXPECT_NEAR(src->volume, 0.8f * (1 - kFrame), 1e-4) << "a linear blend toward 0 by frame time";
    keys::hasData.Set(0);
    Step();
    EXPECT_EQ(keys::hasData.Get(), 1) << "written again each frame while fading";
    StepSeconds(2);
    // By now 122 frames have faded it: (59/60)^122 is about 0.13, which leaves a volume near 0.10,
    // well under the limit of 0.16.
    EXPECT_LT(src->volume, 0.8f * 0.2f);
    f->GoToNext();
    // Called a second time while the change may still be under way; the scene must still arrive at
    // the mech choice.
    f->GoToNext();
    // Waits for the change instead of assuming how long it takes, but gives up after 600 frames,
    // which is 10 s.
    for (int i = 0; i < 600 && world.activeSceneName() != "VorlanChoose"; ++i) Step();
    EXPECT_EQ(world.activeSceneName(), "VorlanChoose");
}

const char* kEpilogueEnd = R"({"name": "EpilogueCutScene", "objects": [
  {"template": "Fader"},
  {"name": "End", "active": false, "components": [{"type": "LoadCreditsScene"}]}]})";

TEST_F(Story, TheClosingEndFadesAndLoadsTheCreditsASecondLater) {
    ASSERT_TRUE(Load(kEpilogueEnd));
    StepSeconds(0.5f);
    ASSERT_NE(Fader::_instance.get(), nullptr);
    EXPECT_FALSE(Fader::_instance->fadeToBlack);
    // Activating the object is the trigger. The fade flag is checked with no frame in between, so
    // it has to be raised during the activation itself.
    Find("End")->SetActive(true);
    EXPECT_TRUE(Fader::_instance->fadeToBlack);
    // The two checks bracket the delay: nothing has changed at 0.9 s, and the credits are up at
    // 1.1 s.
    StepSeconds(0.9f);
    EXPECT_EQ(world.activeSceneName(), "EpilogueCutScene");
    StepSeconds(0.2f);
    EXPECT_EQ(world.activeSceneName(), "CreditsScene");
}

// The banner on a screen of its own, anchored to the top edge.
const char* kBanner = R"({"name": "Title", "objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "RectTransform"}], "children": [
    {"name": "Banner", "components": [{"type": "RectTransform", "anchoredPosition": [0, 50]}, {"type": "HardModeUnlocked"}]}]}]})";

TEST_F(Story, TheHardModeBannerPlaysOnceAfterTheGameIsFinished) {
    struct Case {
        int gameFinish, shown;
        bool plays;
    };
    // The banner plays for just one of the four combinations: the game finished and the banner not
    // yet shown.
    const Case cases[] = {{0, 0, false}, {1, 0, true}, {1, 1, false}, {0, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "GameFinish " << c.gameFinish << ", ShownHardMode " << c.shown);
        // The keys go in before the scene loads, so the banner finds them in place when it starts.
        keys::GameFinish.Set(c.gameFinish);
        keys::ShownHardMode.Set(c.shown);
        ASSERT_TRUE(Load(kBanner));
        auto* rect = Get<engine::RectTransform>("Banner");
        StepSeconds(1);
        EXPECT_EQ(Get<HardModeUnlocked>("Banner")->move, c.plays);
        // At rest it sits at y 50, its place in the scene; while it plays it has moved to 0.
        EXPECT_NEAR(rect->anchoredPosition.y, c.plays ? 0 : 50, 0.1f);
        // Already marked as shown while the banner is still out, so leaving the screen early does
        // not bring it back next time.
        EXPECT_EQ(keys::ShownHardMode.Get(), c.plays ? 1 : c.shown);
        StepSeconds(3.2f);  // 4.2 s: gone again
        EXPECT_FALSE(Get<HardModeUnlocked>("Banner")->move);
        StepSeconds(1);
        // The move flag drops first and the banner then needs time to slide back, hence the extra
        // second before its position is checked.
        EXPECT_NEAR(rect->anchoredPosition.y, 50, 0.1f);
    }
    // Seen once: the next visit keeps it away; a new game erases the memory
    // with the finish, so it waits for the next finish.
    ASSERT_TRUE(Load(kBanner));
    StepSeconds(1);
    EXPECT_FALSE(Get<HardModeUnlocked>("Banner")->move);
    keys::GameFinish.Set(1);
    keys::ShownHardMode.Set(1);
    // Sets both GameFinish and ShownHardMode to 0, so writing GameFinish alone further down is
    // enough to bring the banner back.
    EraseProgressForNewGame();
    ASSERT_TRUE(Load(kBanner));
    StepSeconds(1);
    EXPECT_FALSE(Get<HardModeUnlocked>("Banner")->move);
    keys::GameFinish.Set(1);
    ASSERT_TRUE(Load(kBanner));
    StepSeconds(1);
    EXPECT_TRUE(Get<HardModeUnlocked>("Banner")->move);
}

TEST_F(Story, TheKKeyPlaysTheBannerAgainForItsFullTime) {
    ASSERT_TRUE(Load(kBanner));
    auto* banner = Get<HardModeUnlocked>("Banner");
    StepSeconds(1);
    // The store is fresh and GameFinish unset, so the banner stays away by itself, and what
    // follows is the key's doing.
    EXPECT_FALSE(banner->move);
    input.BeginFrame();
    input.Apply(engine::InputEvent::MakeKey(engine::Key::K, true));
    input.EndEvents(kFrame);
    world.Frame(kFrame);
    EXPECT_TRUE(banner->move);
    StepSeconds(3);
    input.BeginFrame();
    // Step sends no key events, so K is still held from the first press. It has to be released
    // before it can count as pressed again.
    input.Apply(engine::InputEvent::MakeKey(engine::Key::K, false));
    input.Apply(engine::InputEvent::MakeKey(engine::Key::K, true));
    input.EndEvents(kFrame);
    world.Frame(kFrame);
    StepSeconds(2);  // 5 s after the first press, 2 s after the second
    // The first run would have ended at 4 s. Counting from the second press at about 3 s, the
    // banner has until about 7 s, and the next check comes 4.2 s after that press.
    EXPECT_TRUE(banner->move) << "the second press restarts the 4 s";
    StepSeconds(2.2f);
    EXPECT_FALSE(banner->move);
}

// Each level's victory screen: the cleared planet and the whole balance.
TEST_F(Story, EveryLevelsVictoryScreenNamesItsPlanetAndTheWholeBalance) {
    struct Case {
        const char* scene;
        const char* title;
    };
    // The title is not always built from the scene's name: LavaLevel shows Demon Planet and Space
    // Scene shows Terran Stronghold.
    const Case cases[] = {{"Caran", "Caran Cleared!"},
                          {"Voex", "Voex Cleared!"},
                          {"LavaLevel", "Demon Planet Cleared!"},
                          {"Space Scene", "Terran Stronghold Cleared!"},
                          {"Playground", "PLANET CLEARED"}};  // no title of its own: the screen's text
    // Raised by 1111 after each level, so a balance left over from the screen before cannot pass
    // as the new one.
    int balance = 48210;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // Stored before the load, because the screen takes the balance from the store.
        keys::Credits.Set(balance);
        ASSERT_TRUE(Load(std::string(R"({"name": ")") + c.scene + R"(", "objects": [{"template": "LevelFinishVictory"}]})"));
        // Gives the screen one frame to fill in its texts.
        Step();
        const VictoryTextManager* v = world.FindObjectOfType<VictoryTextManager>();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->levelName.get()->text, c.title);
        EXPECT_EQ(v->credits.get()->text, std::to_string(balance));
        // On one line: a long name is set smaller rather than broken in two.
        const engine::Text* title = v->levelName.get();
        const auto* box = title->gameObject().GetComponent<engine::RectTransform>();
        ASSERT_NE(box, nullptr);
        // Compares the width the text would like with the width of its own box, as laid out for
        // the 1280 by 720 screen.
        EXPECT_LE(title->PreferredSize(ui->measurer()).x, box->canvasRect().w);
        // What the report says is on screen.
        const nlohmann::json r = engine::RunReport().Build(world);
        ASSERT_TRUE(r["victory"].is_object()) << r.dump();
        EXPECT_EQ(r["victory"]["title"], c.title);
        EXPECT_EQ(r["victory"]["credits"], std::to_string(balance));
        const auto& texts = r["victory"]["texts"];
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.title), texts.end());
        EXPECT_NE(std::find(texts.begin(), texts.end(), "CONTINUE"), texts.end());
        balance += 1111;
    }
}

TEST_F(Story, TheReportGivesTheCaptionOnlyWhileItShows) {
    ASSERT_TRUE(Load(kCaptionScene));
    Step();
    // The cover's colour ends in ff, so it is fully closed from the start and the caption's alpha
    // is 0; the report must give null and not an empty caption.
    EXPECT_TRUE(engine::RunReport().Build(world)["caption"].is_null()) << "under a closed cover";
    EXPECT_TRUE(engine::RunReport().Build(world)["victory"].is_null());
    // A cover of 0.2 leaves the caption at 1 - 0.2 = 0.8, the alpha the report has to carry.
    Find("Cam0")->GetComponent<engine::ShapeRenderer>()->color.a = 0.2f;
    Step();
    // Built again after the frame, since an earlier report keeps the state it was made from.
    const nlohmann::json r = engine::RunReport().Build(world);
    EXPECT_EQ(r["caption"]["text"], "first");
    EXPECT_NEAR(r["caption"]["alpha"].get<double>(), 0.8, 1e-5);
}

// Which mech and mode the closing story shows.
const char* kVariants = R"({"name": "EpilogueCutScene", "objects": [
  {"name": "Caption", "id": "cap", "components": [{"type": "Text"},
    {"type": "CutsceneTextAlpha", "texts": ["plain", "plain"]}]},
  {"name": "Big", "components": [{"type": "StoryVariant", "vorlanType": "Behemoth"}]},
  {"name": "Small", "components": [{"type": "StoryVariant", "vorlanType": "Phoenix"}]},
  {"name": "Hard", "components": [{"type": "StoryVariant", "hardMode": 1}]},
  {"name": "Easy", "components": [{"type": "StoryVariant", "hardMode": 0}]},
  {"name": "V1", "components": [{"type": "CaptionVariant", "captions": {"ref": "cap"}, "shot": 0, "text": "phoenix", "vorlanType": "Phoenix"}]},
  {"name": "V2", "components": [{"type": "CaptionVariant", "captions": {"ref": "cap"}, "shot": 1, "text": "hard", "hardMode": 1}]}]})";

TEST_F(Story, TheClosingStoryShowsTheMechThatFinishedAndTheHardModeWords) {
    struct Case {
        const char* type;
        int hard;
        bool big, small, hardShown;
        const char* shot0;
        const char* shot1;
    };
    // Everything but Phoenix gets the Behemoth's picture, the empty name and Fenrir included. Mech
    // and mode are judged apart: Phoenix changes the words of shot 0, hard mode those of shot 1,
    // and the fourth row changes both.
    const Case cases[] = {
        {"Behemoth", 0, true, false, false, "plain", "plain"},
        {"Fenrir", 0, true, false, false, "plain", "plain"},
        {"Phoenix", 0, false, true, false, "phoenix", "plain"},
        {"Phoenix", 1, false, true, true, "phoenix", "hard"},
        {"", 1, true, false, true, "plain", "hard"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " hard " << c.hard);
        keys::VorlanType.Set(c.type);
        keys::HardMode.Set(c.hard);
        // The checks follow without a single frame, so the variants have to settle while the scene
        // loads. Loading anew for each row also brings back the plain captions.
        ASSERT_TRUE(Load(kVariants));
        EXPECT_EQ(Find("Big")->activeSelf(), c.big);
        EXPECT_EQ(Find("Small")->activeSelf(), c.small);
        EXPECT_EQ(Find("Hard")->activeSelf(), c.hardShown);
        // Easy asks for hard mode 0 and names no mech, so it must be the exact opposite of Hard in
        // each row.
        EXPECT_EQ(Find("Easy")->activeSelf(), !c.hardShown);
        const auto* cap = Get<CutsceneTextAlpha>("Caption");
        EXPECT_EQ(cap->texts[0], c.shot0);
        EXPECT_EQ(cap->texts[1], c.shot1);
    }
}

// The closing story's walk-out is the mech's own animated rig: the Behemoth
// walks its walk cycle across the ledge; the Phoenix takes a few steps, then
// hovers on its thrusters.
TEST_F(Story, TheWalkOutMovesTheMechsOwnRigInItsWalkAndHover) {
    struct Case {
        const char* type;
        const char* shown;  // the shot's object for that mech
        float at;           // seconds into the shot
        const char* state;
    };
    // Each mech is looked at early and late. The Behemoth must still be walking at 5 s, while the
    // Phoenix has to have gone from Walk to Hover between 1 s and 4 s.
    const Case cases[] = {
        {"Behemoth", "BehemothWalk", 1.5f, "Walk"},
        {"Behemoth", "BehemothWalk", 5.0f, "Walk"},
        {"Phoenix", "PhoenixRise", 1.0f, "Walk"},
        {"Phoenix", "PhoenixRise", 4.0f, "Hover"},
    };
    // The checks need states and positions, not pictures, so drawing is turned off for the many
    // frames stepped here.
    world.GetSubsystem<engine::RenderSystem>().SetDrawing(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " at " << c.at << " s");
        keys::VorlanType.Set(c.type);
        // Unlike the small scenes above, this one is loaded by name, so the test depends on the
        // project's own epilogue and its object names.
        ASSERT_TRUE(world.LoadSceneNow("EpilogueCutScene"));
        engine::Object* shot = Find("Shot2Walk");
        ASSERT_NE(shot, nullptr);
        // Runs the earlier shots until this one comes up, for at most 2400 frames or 40 s.
        // Stopping on the first active frame makes the times in the table count from the start of
        // the shot.
        for (int i = 0; i < 60 * 40 && !shot->activeInHierarchy(); ++i) Step();
        ASSERT_TRUE(shot->activeInHierarchy());
        StepSeconds(c.at);
        engine::Object* mech = Find(c.shown);
        ASSERT_NE(mech, nullptr);
        ASSERT_TRUE(mech->activeInHierarchy());
        engine::Transform* rig = mech->transform().Find("Rig");
        ASSERT_NE(rig, nullptr);
        const auto* anim = rig->gameObject().GetComponent<engine::Animator>();
        ASSERT_NE(anim, nullptr);
        EXPECT_EQ(anim->CurrentStateName(), c.state);
        // Over the next second: walking, a shin swings through its stride;
        // hovering, the mech rises.
        engine::Transform* shin = rig->Find("Hip/ThighF/ShinF");
        ASSERT_NE(shin, nullptr);
        const float y0 = rig->position().y;
        // The bounds start the wrong way round, so the first angle measured sets both.
        float lo = 1e9f, hi = -1e9f;
        for (int i = 0; i < 60; ++i) {
            Step();
            // Brings the angle into -180 to 180. A swing from 359 to 1 degree then reads as -1 to
            // 1, a span of 2, where the raw angles would give 358 and let a nearly still leg pass
            // as walking.
            const float a = std::remainder(shin->localEulerAngles().z, 360.0f);  // no wrap at 0
            lo = std::min(lo, a);
            hi = std::max(hi, a);
        }
        if (std::string(c.state) == "Walk") {
            // A shin that barely moves would mean a rig sliding along in a fixed pose although its
            // state says Walk, so a full second of the stride has to span more than 30 degrees.
            EXPECT_GT(hi - lo, 30.0f) << "the shin held at " << lo;
        } else {
            // Measures the rig's own height against that of a second ago, so the state name Hover
            // alone is not enough: the mech has to climb.
            EXPECT_GT(rig->position().y - y0, 0.2f) << "rising";
        }
    }
}

}  // namespace
}  // namespace vorlan
