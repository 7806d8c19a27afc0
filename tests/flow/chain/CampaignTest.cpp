// The whole campaign from the first scene to the credits and back to the
// title, on each mech and once more in hard mode, played on the real scenes
// with frames of 1/60 s. Each scene is one leg in a table: what the player
// does there. A leg is taps on the interface, a recorded input timeline
// (tests/fixtures/story), or, for a level still without a recorded run, the
// mech walked over the level's finish line (the object "Finish"). When a level's own replay lands,
// its leg becomes `Replay("that-level.jsonl", next)` and nothing else changes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "common/StoredKeys.h"
#include "flow/Story.h"
#include "flow/Tutorial.h"
#include "flow/VictoryScreen.h"
#include "platform/app/UiBridge.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputTimeline.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Prefs.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UISystem.h"
#include "player/VorlanControl.h"

namespace vorlan {
namespace {

namespace fs = std::filesystem;
using engine::InputEvent;
using engine::Object;

constexpr float kDt = 1.0f / 60;
constexpr float kScreenW = 1280, kScreenH = 720;

class Campaign : public ::testing::Test {
public:  // the legs below play through these
    engine::World world;
    engine::Input input;
    fs::path dir;
    std::vector<InputEvent> next;
    // A timeline being played: its events, where it is, the frame it began.
    const engine::InputTimeline* timeline = nullptr;
    size_t timelineNext = 0;
    int64_t frame = 0, timelineStart = 0;

    void SetUp() override {
        world.SetAssetRoot(VORLAN_ASSETS);
        std::string err;
        ASSERT_TRUE(world.settings().LoadFile(world.AssetPath("project.json"), err)) << err;
        world.time().fixedDeltaTime = world.settings().fixedDeltaTime;
        world.GetSubsystem<engine::AudioSystem>().Init(engine::AudioBackend::Silent);
        // As the headless game: nothing is drawn, everything else runs.
        world.GetSubsystem<engine::RenderSystem>().SetDrawing(false);
        input.MakeCurrent();
        input.SetBindings(engine::InputBindings::Load(world.settings().Section("input"), "project.json input", ""));
        std::string pattern = (fs::temp_directory_path() / "vorlan-campaign-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        ASSERT_TRUE(engine::Prefs::Open((dir / "settings.json").string()));
        next.push_back(InputEvent::MakeScreenSize(static_cast<int>(kScreenW), static_cast<int>(kScreenH)));
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    void Frame() {
        input.BeginFrame();
        for (const InputEvent& e : next) input.Apply(e);
        next.clear();
        if (timeline) {
            const auto& events = timeline->events();
            while (timelineNext < events.size() && events[timelineNext].frame <= frame - timelineStart)
                input.Apply(events[timelineNext++].event);
        }
        input.EndEvents(kDt);
        world.GetSubsystem<engine::UISystem>().SetScreenSize({kScreenW, kScreenH});
        engine::FeedInterface(world, input);
        world.Frame(kDt);
        ++frame;
    }
    bool Until(const std::function<bool()>& done, float limit) {
        for (int i = 0; i < static_cast<int>(limit / kDt); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
    bool InScene(std::string_view name, float limit) {
        return Until([&] { return world.activeSceneName() == name; }, limit);
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / kDt + 0.5f); ++i) Frame();
    }

    // "Root/Child/..." by name prefixes, active objects only.
    Object* At(std::string_view path) {
        Object* found = nullptr;
        size_t slash = path.find('/');
        const std::string_view root = path.substr(0, slash);
        world.ForEachObject([&](Object& o) {
            if (!found && !o.transform().parent() && o.activeInHierarchy() && o.name().starts_with(root)) found = &o;
        });
        while (found && slash != std::string_view::npos) {
            path.remove_prefix(slash + 1);
            slash = path.find('/');
            const std::string_view step = path.substr(0, slash);
            Object* child = nullptr;
            for (engine::Transform* t : found->transform().children())
                if (!child && t->gameObject().name().starts_with(step) && t->gameObject().activeInHierarchy())
                    child = &t->gameObject();
            found = child;
        }
        return found;
    }
    // A touch on the middle of what the player sees at `path`.
    bool Tap(std::string_view path) {
        Frame();
        Object* o = At(path);
        auto* rt = o ? o->GetComponent<engine::RectTransform>() : nullptr;
        if (!rt) {
            ADD_FAILURE() << "nothing to tap at " << path << " in " << world.activeSceneName();
            return false;
        }
        const engine::UiRect r = rt->screenRect();
        const engine::Vec2 at{r.x + r.w / 2, r.y + r.h / 2};
        next.push_back(InputEvent::MakeTouch(engine::InputEventType::TouchDown, 1, at));
        Frame();
        next.push_back(InputEvent::MakeTouch(engine::InputEventType::TouchUp, 1, at));
        Frame();
        return true;
    }
    // Plays a recorded timeline until the scene `until` is up.
    bool PlayTimeline(const std::string& file, std::string_view until, float limit) {
        engine::InputTimeline t;
        if (!t.Load(std::string(VORLAN_TEST_FIXTURES) + "/story/" + file)) {
            ADD_FAILURE() << "cannot read " << file;
            return false;
        }
        timeline = &t;
        timelineNext = 0;
        timelineStart = frame;
        const bool reached = InScene(until, limit);
        timeline = nullptr;
        input.Apply(InputEvent::MakeReleaseAll());
        return reached;
    }
    // The mech is put a few steps before the finish line and walked over it
    // with the arrow key held, until `done` holds; past the beam-in first when
    // `settle`. A walker that wanders in and throws the mech back gets another go.
    bool WalkOver(float finishX, float y, const std::function<bool()>& done, bool settle = true) {
        if (!Until([&] { return world.FindObjectOfType<VorlanControl>() != nullptr; }, 4)) return false;
        if (settle) Seconds(2.7f);  // landed and in control
        bool reached = false;
        for (int attempt = 0; attempt < 3 && !reached; ++attempt) {
            VorlanControl* v = world.FindObjectOfType<VorlanControl>();
            if (!v) return false;
            Object& mech = v->gameObject();
            mech.transform().SetPosition({finishX - 4, y, 0});
            if (auto* body = mech.GetComponent<engine::Rigidbody2D>()) {
                body->SetPosition({finishX - 4, y});
                body->SetVelocity({0, 0});
            }
            next.push_back(InputEvent::MakeKey(engine::Key::RightArrow, true));
            reached = Until(done, 8);
            next.push_back(InputEvent::MakeKey(engine::Key::RightArrow, false));
            Frame();
        }
        return reached;
    }
    // The training: its first NEXT, each floor marker walked into in turn, and
    // the last NEXT (which has the keyboard's focus) by Enter.
    bool PlayTraining() {
        if (!Until([&] { return world.FindObjectOfType<VorlanControl>() != nullptr; }, 4)) return false;
        Seconds(2.7f);
        Tap("TutorialCanvas/Panel/Next");
        std::vector<AdvanceTutorial*> markers;
        world.FindObjectsOfType(markers);
        std::sort(markers.begin(), markers.end(),
                  [](auto* a, auto* b) { return a->transform().position().x < b->transform().position().x; });
        if (markers.empty()) return false;
        for (AdvanceTutorial* m : markers)
            if (!WalkOver(m->transform().position().x, 2, [&] { return m->used; }, false)) return false;
        next.push_back(InputEvent::MakeKey(engine::Key::Enter, true));
        Frame();
        next.push_back(InputEvent::MakeKey(engine::Key::Enter, false));
        Frame();
        return markers.back()->finished;
    }
    bool WalkOverFinish(float finishX, float y, std::string_view screen) {
        return WalkOver(finishX, y, [&] { return At(screen) != nullptr; });
    }
};

// One scene of the campaign: where it starts and what the player does there.
// `play` returns false when the leg could not be played through.
struct Leg {
    std::string scene;
    std::function<bool(Campaign&)> play;
};

// The run of one campaign: its legs, written once for every mech and mode.
struct CampaignRun {
    const char* mech;  // "Behemoth" or "Phoenix"
    bool hard;         // hard mode switched on in the level select
    bool watch;        // the cutscenes and credits watched through, or skipped
};

// Where the level's finish line stands (the object "Finish"), so the walk
// follows a level as it is rebuilt.
bool FinishAt(Campaign& c, float& x, float& y) {
    if (!c.Until([&] { return c.world.Find("Finish") != nullptr; }, 4)) return false;
    const engine::Vec3 p = c.world.Find("Finish")->transform().position();
    x = p.x;
    y = p.y - 1;
    return true;
}

// A level still without a recorded run: over its finish line.
Leg Level(const char* scene, const char* victoryTitle, const char* next) {
    return {scene, [=](Campaign& c) {
                float x = 0, y = 0;
                if (!FinishAt(c, x, y) || !c.WalkOverFinish(x, y, "LevelFinishVictory")) return false;
                const VictoryTextManager* v = c.world.FindObjectOfType<VictoryTextManager>();
                EXPECT_EQ(v->levelName.get()->text, victoryTitle);
                EXPECT_EQ(v->credits.get()->text, std::to_string(keys::Credits.Get())) << "the whole balance";
                return c.Tap("LevelFinishVictory/Panel/Continue") && c.InScene(next, 3);
            }};
}

// The garage, then the level select's card at `position` into its level.
Leg ToLevel(int position, const char* level, bool hardToggle = false) {
    return {"VorlanGarage", [=](Campaign& c) {
                c.Seconds(0.3f);
                if (c.At("Canvas/Welcome")) c.Tap("Canvas/Welcome/Panel/Ok");
                if (!c.Tap("Canvas/Launch") || !c.InScene("LevelChoose", 3)) return false;
                c.Seconds(0.3f);
                if (hardToggle) c.Tap("Canvas/HardMode");
                c.Tap("Canvas/Cards/Card" + std::to_string(position));
                c.Seconds(0.3f);
                c.Tap("Canvas/Continue");
                return c.InScene("LoadingScreen", 3) && c.InScene(level, 6);
            }};
}

Leg Story(const char* scene, const char* next, bool watch) {
    return {scene, [=](Campaign& c) {
                return c.PlayTimeline(watch ? "watch.jsonl" : "skip.jsonl", next, watch ? 60.0f : 5.0f);
            }};
}

std::vector<Leg> Legs(const CampaignRun& r) {
    std::vector<Leg> legs;
    if (!r.hard) {
        legs.push_back({"Title", [](Campaign& c) {
                            if (!c.Tap("Canvas/Menu/Start")) return false;
                            if (c.At("Canvas/Menu/FirstTime")) {
                                c.Tap("Canvas/Menu/FirstTime/NewGame");
                            } else {
                                // A new game over a finished one: through the warning,
                                // which erases the finish with the rest.
                                c.Tap("Canvas/Menu/Returning/NewGame");
                                c.Tap("Canvas/Warning/WarningPanel/Erase");
                                EXPECT_EQ(keys::GameFinish.Get(), 0);
                                EXPECT_EQ(keys::ShownHardMode.Get(), 0);
                                EXPECT_EQ(keys::LevelsFinished.Get(), 0);
                            }
                            return c.InScene("PrologueCutScene", 3);
                        }});
        legs.push_back(Story("PrologueCutScene", "VorlanChoose", r.watch));
        legs.push_back({"VorlanChoose", [=](Campaign& c) {
                            if (std::string_view(r.mech) == "Phoenix") c.Tap("Canvas/PhoenixPick");
                            return c.Tap("Canvas/Deploy") && c.InScene("TrainingRoom", 6);
                        }});
        legs.push_back({"TrainingRoom", [](Campaign& c) { return c.PlayTraining() && c.InScene("Caran", 8); }});
    } else {
        // A finished game, continued from the title with hard mode on.
        legs.push_back({"Title", [](Campaign& c) {
                            return c.Tap("Canvas/Menu/Start") && c.Tap("Canvas/Menu/Returning/Continue") &&
                                   c.InScene("VorlanGarage", 4);
                        }});
        legs.push_back(ToLevel(0, "Caran", true));
    }
    legs.push_back(Level("Caran", "Caran Cleared!", "VorlanGarage"));
    legs.push_back(ToLevel(1, "Voex"));
    legs.push_back(Level("Voex", "Voex Cleared!", "VorlanGarage"));
    legs.push_back(ToLevel(2, "LavaLevel"));
    legs.push_back(Level("LavaLevel", "Demon Planet Cleared!", "VorlanGarage"));
    legs.push_back(ToLevel(3, "FlyScene"));
    legs.push_back({"FlyScene", [](Campaign& c) {
                        // The flying stage's exit leads through the transit into the stronghold.
                        // The ship, once launched, is put just before the exit (the whole flight
                        // is played in tests/assets/FlyRunTest).
                        auto ship = [&]() -> engine::Object* {
                            engine::Object* s = c.world.Find("Ship");
                            return s && s->CompareTag("PlayerSpace") ? s : nullptr;
                        };
                        engine::Object* exit = c.world.Find("Exit");
                        if (!exit || !c.Until([&] { return ship() != nullptr; }, 5)) return false;
                        const engine::Vec3 at{exit->transform().position().x - 4, 0, 0};
                        ship()->transform().SetPosition(at);
                        if (auto* body = ship()->GetComponent<engine::Rigidbody2D>()) body->SetPosition({at.x, at.y});
                        return c.InScene("SpaceDock", 4) && c.InScene("Space Scene", 10);
                    }});
    legs.push_back(Level("Space Scene", "Terran Stronghold Cleared!", "EpilogueCutScene"));
    legs.push_back(Story("EpilogueCutScene", "CreditsScene", r.watch));
    legs.push_back({"CreditsScene", [=](Campaign& c) {
                        if (r.watch) return c.InScene("Title", 90);
                        c.Seconds(1);
                        return c.Tap("Canvas/TapArea") && (c.Seconds(1), c.Tap("Canvas/Skip")) && c.InScene("Title", 4);
                    }});
    return legs;
}

void Play(Campaign& c, const CampaignRun& r) {
    for (const Leg& leg : Legs(r)) {
        SCOPED_TRACE(leg.scene);
        ASSERT_TRUE(c.InScene(leg.scene, 8)) << "the campaign is in " << c.world.activeSceneName();
        ASSERT_TRUE(leg.play(c)) << "stuck in " << c.world.activeSceneName();
    }
}

TEST_F(Campaign, ANewGameOnEachMechThenHardModeRunsToTheCreditsAndHome) {
    ASSERT_TRUE(world.LoadSceneNow("Init"));
    ASSERT_TRUE(InScene("Title", 2));
    for (const CampaignRun& r : {CampaignRun{"Behemoth", false, true}, CampaignRun{"Phoenix", false, false}, CampaignRun{"Phoenix", true, false}}) {
        SCOPED_TRACE(std::string(r.mech) + (r.hard ? " in hard mode" : ""));
        if (r.hard) {
            // The title's banner has told of hard mode by now, once.
            EXPECT_EQ(keys::ShownHardMode.Get(), 1);
        }
        Play(*this, r);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(world.activeSceneName(), "Title");
        EXPECT_EQ(keys::GameFinish.Get(), 1);
        EXPECT_EQ(keys::HardMode.Get(), r.hard ? 1 : 0);
        EXPECT_EQ(keys::hasData.Get(), 1);
        EXPECT_EQ(keys::LevelsFinished.Get(), r.hard ? 8 : 4);  // hard mode counts from 5
        EXPECT_EQ(std::string(r.mech) == "Behemoth" ? keys::BehemothFinish.Get() : keys::PhoenixFinish.Get(), 1);
        if (!r.hard) {
            // A new game erases the finish flags with the rest, so each mech's
            // run records only its own finish.
            EXPECT_EQ(std::string(r.mech) == "Behemoth" ? keys::PhoenixFinish.Get() : keys::BehemothFinish.Get(), 0);
            // Back on the title after a finish, the hard-mode banner drops in.
            Seconds(1);
            const HardModeUnlocked* banner = world.FindObjectOfType<HardModeUnlocked>();
            ASSERT_NE(banner, nullptr);
            EXPECT_TRUE(banner->move);
            EXPECT_EQ(keys::ShownHardMode.Get(), 1);
        }
        Seconds(4.5f);  // the banner has gone again
    }
}

}  // namespace
}  // namespace vorlan
