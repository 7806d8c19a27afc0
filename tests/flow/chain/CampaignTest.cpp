// The whole campaign from the first scene to the credits and back to the
// title, on each mech and once more in hard mode, played on the real scenes
// with frames of 1/60 s. Each scene is one leg in a table: what the player
// does there. A leg is taps on the interface, a recorded input timeline
// (tests/fixtures/story), a level's own recorded run (tests/fixtures/app), or,
// for a level still without a recording for that mech and mode, the mech
// walked over the level's finish line (the object "Finish").
//
// A level's recorded run is played as the game's --replay run plays it: a new
// world started on the level with seed 1 and a fresh input, frame for frame,
// on the store the campaign has made so far (the garage levels set to those
// the recording was made with). The campaign then goes on in that world. These
// legs are the only place those recordings are played.
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../../assets/BossChecks.h"
#include "bosses/EInterceptor.h"
#include "bosses/ESandShark.h"
#include "common/GVars.h"
#include "common/StoredKeys.h"
#include "enemies/EnemyHealth.h"
#include "flow/LevelFinish.h"
#include "flow/Story.h"
#include "flow/VictoryScreen.h"
#include "platform/app/RunReport.h"
#include "platform/app/UiBridge.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputEvent.h"
#include "platform/input/InputPlayer.h"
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
    std::unique_ptr<engine::World> world;
    std::unique_ptr<engine::Input> input;
    fs::path dir;
    std::vector<InputEvent> next;
    // A timeline being played: its events, where it is, the frame it began.
    const engine::InputTimeline* timeline = nullptr;
    size_t timelineNext = 0;
    int64_t frame = 0, timelineStart = 0;
    // A level's recording being played from the first frame of its world.
    std::unique_ptr<engine::InputPlayer> recording;

    // A world and an input as the game starts them: silent, nothing drawn
    // (as the headless game), the project's bindings.
    void NewWorld() {
        recording.reset();
        world.reset();  // the old one goes first, as a run ends before the next begins
        GVars::trauma = 0;  // the game-wide values as a new run has them
        GVars::paused = false;
        world = std::make_unique<engine::World>();
        world->SetAssetRoot(VORLAN_ASSETS);
        std::string err;
        ASSERT_TRUE(world->settings().LoadFile(world->AssetPath("project.json"), err)) << err;
        const auto& s = world->settings();
        world->time().fixedDeltaTime = s.fixedDeltaTime;
        world->time().maximumDeltaTime = s.maximumDeltaTime;
        world->time().targetFrameRate = s.targetFrameRate;
        world->GetSubsystem<engine::AudioSystem>().Init(engine::AudioBackend::Silent);
        world->GetSubsystem<engine::RenderSystem>().SetDrawing(false);
        engine::AttachInterfacePainter(*world);
        input = std::make_unique<engine::Input>();
        input->MakeCurrent();
        input->SetBindings(engine::InputBindings::Load(s.Section("input"), "project.json input", ""));
        next.assign(1, InputEvent::MakeScreenSize(static_cast<int>(kScreenW), static_cast<int>(kScreenH)));
        timeline = nullptr;
    }

    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vorlan-campaign-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        ASSERT_TRUE(engine::Prefs::Open((dir / "settings.json").string()));
        NewWorld();
    }
    void TearDown() override {
        recording.reset();
        world.reset();
        std::error_code ec;
        fs::remove_all(dir, ec);
    }

    void Frame() {
        input->BeginFrame();
        for (const InputEvent& e : next) input->Apply(e);
        next.clear();
        if (recording) recording->Feed(*input);
        if (timeline) {
            const auto& events = timeline->events();
            while (timelineNext < events.size() && events[timelineNext].frame <= frame - timelineStart)
                input->Apply(events[timelineNext++].event);
        }
        input->EndEvents(kDt);
        if (!recording) world->GetSubsystem<engine::UISystem>().SetScreenSize({kScreenW, kScreenH});
        engine::FeedInterface(*world, *input);
        world->Frame(kDt);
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
        return Until([&] { return world->activeSceneName() == name; }, limit);
    }
    void Seconds(float s) {
        for (int i = 0; i < static_cast<int>(s / kDt + 0.5f); ++i) Frame();
    }

    // What --report would write now.
    nlohmann::json Report() const { return engine::RunReport().Build(*world); }

    // "Root/Child/..." by name prefixes, active objects only.
    Object* At(std::string_view path) {
        Object* found = nullptr;
        size_t slash = path.find('/');
        const std::string_view root = path.substr(0, slash);
        world->ForEachObject([&](Object& o) {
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
            ADD_FAILURE() << "nothing to tap at " << path << " in " << world->activeSceneName();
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
        input->Apply(InputEvent::MakeReleaseAll());
        return reached;
    }
    // A level's recording (tests/fixtures/app/`file`) played in a new world
    // started on `scene`, until `done` holds: at most twenty seconds past its
    // last input; `during` looks on after each frame (its number). `garage`
    // is what the recording was made with.
    bool PlayRecording(const std::string& file, const std::vector<std::pair<const char*, int>>& garage,
                       std::string_view scene, const std::function<bool()>& done,
                       const std::function<void(int64_t)>& during = {}) {
        for (const auto& [key, level] : garage) engine::Prefs::SetInt(key, level);
        engine::InputTimeline t;
        if (!t.Load(std::string(VORLAN_TEST_FIXTURES) + "/app/" + file)) {
            ADD_FAILURE() << "cannot read " << file;
            return false;
        }
        const int64_t last = t.events().empty() ? 0 : t.events().back().frame;
        NewWorld();
        engine::Random::Seed(1);  // as --seed 1
        if (!world->LoadSceneNow(scene)) return false;
        recording = std::make_unique<engine::InputPlayer>(std::move(t));
        bool reached = false;
        for (int64_t f = 0; f <= last + 1200 && !(reached = done()); ++f) {
            Frame();
            if (during) during(f + 1);
        }
        recording.reset();
        input->Apply(InputEvent::MakeReleaseAll());
        return reached;
    }
    // The mech is put a few steps before the finish line and walked over it
    // with the arrow key held, until `done` holds, once past the beam-in. A
    // walker that wanders in and throws the mech back gets another go.
    bool WalkOver(float finishX, float y, const std::function<bool()>& done) {
        if (!Until([&] { return world->FindObjectOfType<VorlanControl>() != nullptr; }, 4)) return false;
        Seconds(2.7f);  // landed and in control
        bool reached = false;
        for (int attempt = 0; attempt < 3 && !reached; ++attempt) {
            VorlanControl* v = world->FindObjectOfType<VorlanControl>();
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
    if (!c.Until([&] { return c.world->Find("Finish") != nullptr; }, 4)) return false;
    const engine::Vec3 p = c.world->Find("Finish")->transform().position();
    x = p.x;
    y = p.y - 1;
    return true;
}

// A level's own recorded run, the garage it was made with (health and the
// pistol, laser and SMG damage all at one level), and what its end must show
// besides the victory screen.
struct Recording {
    const char* file = nullptr;  // none: the leg walks over the finish
    int garage = 0;
    std::function<void(Campaign&)> atEnd = {};
    const char* mech = nullptr;  // made on the other mech: switched to in the garage before
    bool homingAndSpread = false;  // the homing and spread guns' damage at `garage` too
};
std::vector<std::pair<const char*, int>> Garage(int level, bool homingAndSpread = false) {
    const int more = homingAndSpread ? level : 0;
    return {{"HealthUpgrade", level}, {"PistolDamage", level}, {"LaserDamage", level},
            {"SMGDamage", level},     {"HomingDamage", more},  {"SpreadDamage", more}};
}

void InterceptorDown(Campaign& c) {
    std::vector<EInterceptor*> found;
    c.world->FindObjectsOfType(found, true);
    ASSERT_FALSE(found.empty()) << "the lift fight's interceptor";
    for (EInterceptor* i : found) {
        const EnemyHealth* h = i->GetComponent<EnemyHealth>();
        ASSERT_NE(h, nullptr);
        EXPECT_TRUE(h->dead) << "the interceptor is down";
    }
}
void BothSharksDead(Campaign& c) {
    std::vector<ESandShark*> sharks;
    c.world->FindObjectsOfType(sharks, true);
    ASSERT_EQ(sharks.size(), 2u);
    for (auto* s : sharks) EXPECT_TRUE(s->dead) << (s->firstTime ? "first" : "second") << " shark";
}
void BothLavaFightsWon(Campaign& c) {
    const nlohmann::json report = c.Report();
    EXPECT_GT(report["mech"]["position"][0].get<float>(), 1140.0f) << "through the magma arena";
    EXPECT_GE(report["mech"]["lives"].get<int>(), 1) << "finished on the last life";
    // Both fights won on the way, not walked past.
    std::map<std::string, std::string> bosses;
    for (const auto& b : report["bosses"]) bosses[b["class"].get<std::string>()] = b["state"].get<std::string>();
    EXPECT_EQ(bosses["DrillBoss"], "fallen");
    EXPECT_EQ(bosses["EMagmaBoss"], "dead");
}

void StrongholdWon(Campaign& c) {
    const nlohmann::json report = c.Report();
    EXPECT_GE(report["mech"]["lives"].get<int>(), 1) << "finished on the last life";
    ::test::ExpectStrongholdBeaten(report);
}

// A level played to its victory screen, by its recording or over its finish
// line; then the screen's title and balance, and on through its button.
Leg Level(const char* scene, const char* victoryTitle, const char* next, Recording rec = {}) {
    return {scene, [=](Campaign& c) {
                const int finishes = FinishLevel::finishes;
                if (rec.file) {
                    if (!c.PlayRecording(rec.file, Garage(rec.garage, rec.homingAndSpread), scene,
                                         [&] { return c.At("LevelFinishVictory") != nullptr; })) {
                        ADD_FAILURE() << rec.file << " did not reach the victory screen";
                        return false;
                    }
                    if (rec.atEnd) rec.atEnd(c);
                } else {
                    float x = 0, y = 0;
                    if (!FinishAt(c, x, y) || !c.WalkOverFinish(x, y, "LevelFinishVictory")) return false;
                }
                EXPECT_EQ(FinishLevel::finishes, finishes + 1);
                const VictoryTextManager* v = c.world->FindObjectOfType<VictoryTextManager>();
                EXPECT_EQ(v->levelName.get()->text, victoryTitle);
                EXPECT_EQ(v->credits.get()->text, std::to_string(keys::Credits.Get())) << "the whole balance";
                return c.Tap("LevelFinishVictory/Panel/Continue") && c.InScene(next, 3);
            }};
}

// The garage (its mech switch to `mech`, when given), then the level
// select's card at `position` into its level.
Leg ToLevel(int position, const char* level, bool hardToggle = false, const char* mech = nullptr) {
    return {"VorlanGarage", [=](Campaign& c) {
                c.Seconds(0.3f);
                if (c.At("Canvas/Welcome")) c.Tap("Canvas/Welcome/Panel/Ok");
                if (mech && keys::VorlanType.Get() != mech) {
                    c.Tap("Canvas/Switch");
                    EXPECT_EQ(keys::VorlanType.Get(), mech);
                }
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

// Which recordings each run plays: one run per recording, so none is
// played twice. A level without one for that mech and mode is walked.
struct Recordings {
    Recording training, caran, voex, lava, fly, stronghold;  // in the campaign's order
};
Recordings RecordingsFor(const CampaignRun& r) {
    if (r.hard)
        return {{}, {"caran-victory-phoenix-hard.jsonl", 3, InterceptorDown}, {},
                {"lava-run-phoenix-hard.jsonl", 5, BothLavaFightsWon}, {"fly-hard.jsonl"}, {}};
    if (std::string_view(r.mech) == "Behemoth")
        return {{"training-behemoth-keys.jsonl"}, {"caran-victory-behemoth.jsonl", 0, InterceptorDown},
                {"voex-behemoth.jsonl", 0, BothSharksDead}, {"lava-run-behemoth.jsonl", 3, BothLavaFightsWon},
                {"fly-run.jsonl"}, {"stronghold-run-behemoth.jsonl", 4, StrongholdWon, nullptr, true}};
    return {{"training-phoenix-touch.jsonl"}, {"caran-victory-phoenix.jsonl", 0, InterceptorDown},
            {"voex-phoenix.jsonl", 0, BothSharksDead}, {"lava-run-phoenix.jsonl", 3, BothLavaFightsWon},
            {"fly-touch.jsonl"}, {"stronghold-run-phoenix.jsonl", 4, StrongholdWon, nullptr, true}};
}

// Every instruction of the training each mech is shown, in order.
std::vector<int> Lessons(std::string_view mech) {
    if (mech == "Behemoth") return {0, 1, 2, 3, 4, 5, 6, 7, 9, 10, 12, 13};
    return {0, 1, 2, 3, 4, 5, 6, 8, 9, 11, 12, 13};
}

std::vector<Leg> Legs(const CampaignRun& r) {
    const Recordings rec = RecordingsFor(r);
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
        // The mech choice and the training, by the training's own recording
        // (the choice, every lesson, on into Caran).
        legs.push_back({"VorlanChoose", [=](Campaign& c) {
                            nlohmann::json seen, mech;  // the training's last look
                            auto look = [&](int64_t f) {
                                if (f % 30 != 0 || c.world->activeSceneName() != "TrainingRoom") return;
                                const nlohmann::json report = c.Report();
                                if (report["tutorial"].is_object()) seen = report["tutorial"]["seen"];
                                if (report["mech"].is_object()) mech = report["mech"];
                            };
                            if (!c.PlayRecording(rec.training.file, {}, "VorlanChoose",
                                                 [&] { return c.world->activeSceneName() == "Caran"; }, look)) {
                                ADD_FAILURE() << rec.training.file << " did not reach Caran";
                                return false;
                            }
                            EXPECT_EQ(seen, nlohmann::json(Lessons(r.mech))) << "every lesson, in order";
                            EXPECT_GT(mech.value("health", 0.0), 0) << "the mech came through the training";
                            EXPECT_EQ(keys::VorlanType.Get(), r.mech);
                            EXPECT_EQ(keys::hasData.Get(), 1);
                            return true;
                        }});
    } else {
        // A finished game, continued from the title with hard mode on.
        legs.push_back({"Title", [](Campaign& c) {
                            return c.Tap("Canvas/Menu/Start") && c.Tap("Canvas/Menu/Returning/Continue") &&
                                   c.InScene("VorlanGarage", 4);
                        }});
        legs.push_back(ToLevel(0, "Caran", true));
    }
    legs.push_back(Level("Caran", "Caran Cleared!", "VorlanGarage", rec.caran));
    legs.push_back(ToLevel(1, "Voex"));
    legs.push_back(Level("Voex", "Voex Cleared!", "VorlanGarage", rec.voex));
    legs.push_back(ToLevel(2, "LavaLevel"));
    legs.push_back(Level("LavaLevel", "Demon Planet Cleared!", "VorlanGarage", rec.lava));
    legs.push_back(ToLevel(3, "FlyScene", false, rec.stronghold.mech));
    legs.push_back({"FlyScene", [=](Campaign& c) {
                        // The flying stage's exit leads through the transit into the stronghold.
                        bool docked = false;
                        auto through = [&] {
                            docked = docked || c.world->activeSceneName() == "SpaceDock";
                            return c.world->activeSceneName() == "Space Scene";
                        };
                        if (rec.fly.file) {
                            // A minute and a half in: flying, inside the band, shooting things down.
                            bool looked = false;
                            auto midway = [&](int64_t f) {
                                if (f != 60 * 90) return;
                                looked = true;
                                const nlohmann::json report = c.Report();
                                EXPECT_EQ(report["scene"], "FlyScene");
                                ASSERT_TRUE(report["ship"].is_object());
                                const nlohmann::json& ship = report["ship"];
                                EXPECT_TRUE(ship["flying"].get<bool>());
                                EXPECT_GT(ship["position"][0].get<double>(), 200);
                                EXPECT_LE(std::fabs(ship["position"][1].get<double>()), 5.5 + 1e-3);
                                EXPECT_GT(ship["credits"].get<int>(), 0);
                                EXPECT_FALSE(report["enemies"].empty()) << "enemy ships are listed with the enemies";
                            };
                            const bool reached = c.PlayRecording(rec.fly.file, {}, "FlyScene", through, midway);
                            EXPECT_TRUE(looked);
                            EXPECT_TRUE(docked) << "through the transit";
                            return reached;
                        }
                        // The ship, once launched, is put just before the exit.
                        auto ship = [&]() -> engine::Object* {
                            engine::Object* s = c.world->Find("Ship");
                            return s && s->CompareTag("PlayerSpace") ? s : nullptr;
                        };
                        engine::Object* exit = c.world->Find("Exit");
                        if (!exit || !c.Until([&] { return ship() != nullptr; }, 5)) return false;
                        const engine::Vec3 at{exit->transform().position().x - 4, 0, 0};
                        ship()->transform().SetPosition(at);
                        if (auto* body = ship()->GetComponent<engine::Rigidbody2D>()) body->SetPosition({at.x, at.y});
                        return c.InScene("SpaceDock", 4) && c.InScene("Space Scene", 10);
                    }});
    legs.push_back(Level("Space Scene", "Terran Stronghold Cleared!", "EpilogueCutScene", rec.stronghold));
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
        ASSERT_TRUE(c.InScene(leg.scene, 8)) << "the campaign is in " << c.world->activeSceneName();
        ASSERT_TRUE(leg.play(c)) << "stuck in " << c.world->activeSceneName();
    }
}

TEST_F(Campaign, ANewGameOnEachMechThenHardModeRunsToTheCreditsAndHome) {
    ASSERT_TRUE(world->LoadSceneNow("Init"));
    ASSERT_TRUE(InScene("Title", 2));
    for (const CampaignRun& r : {CampaignRun{"Behemoth", false, true}, CampaignRun{"Phoenix", false, false}, CampaignRun{"Phoenix", true, false}}) {
        SCOPED_TRACE(std::string(r.mech) + (r.hard ? " in hard mode" : ""));
        if (r.hard) {
            // The title's banner has told of hard mode by now, once.
            EXPECT_EQ(keys::ShownHardMode.Get(), 1);
        }
        Play(*this, r);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(world->activeSceneName(), "Title");
        EXPECT_EQ(keys::GameFinish.Get(), 1);
        EXPECT_EQ(keys::HardMode.Get(), r.hard ? 1 : 0);
        EXPECT_EQ(keys::hasData.Get(), 1);
        EXPECT_EQ(keys::LevelsFinished.Get(), r.hard ? 8 : 4);  // hard mode counts from 5
        // The mech that finished the stronghold (the run's, unless the garage switched).
        const std::string finisher = RecordingsFor(r).stronghold.mech ? RecordingsFor(r).stronghold.mech : r.mech;
        EXPECT_EQ(keys::VorlanType.Get(), finisher);
        EXPECT_EQ(finisher == "Behemoth" ? keys::BehemothFinish.Get() : keys::PhoenixFinish.Get(), 1);
        if (!r.hard) {
            // A new game erases the finish flags with the rest, so each mech's
            // run records only its own finish.
            EXPECT_EQ(finisher == "Behemoth" ? keys::PhoenixFinish.Get() : keys::BehemothFinish.Get(), 0);
            // Back on the title after a finish, the hard-mode banner drops in.
            Seconds(1);
            const HardModeUnlocked* banner = world->FindObjectOfType<HardModeUnlocked>();
            ASSERT_NE(banner, nullptr);
            EXPECT_TRUE(banner->move);
            EXPECT_EQ(keys::ShownHardMode.Get(), 1);
        }
        Seconds(4.5f);  // the banner has gone again
    }
}

}  // namespace
}  // namespace vorlan
