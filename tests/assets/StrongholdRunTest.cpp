// The stronghold's scripted runs: each replay under tests/fixtures/app is
// played as the headless game plays it (seed 1, fixed frame time, nothing
// drawn) on each mech, and must win what it was written for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>

#include "bosses/E_Anubis.h"
#include "bosses/E_Reactor.h"
#include "flow/LevelFinish.h"
#include "enemies/EnemyHealth.h"
#include "platform/app/UiBridge.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputPlayer.h"
#include "platform/input/InputRecorder.h"
#include "platform/input/InputTimeline.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Prefs.h"
#include "player/VorlanControl.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

struct Play {
    const char* name;
    const char* scene;
    const char* replay;  // under tests/fixtures/app
    const char* mech;
    bool hard;
    int frames;  // at most
    // Won: checked after every frame; the run stops once it holds.
    std::function<bool(World&)> won;
};

void PrintTo(const Play& r, std::ostream* os) { *os << r.name; }

bool ReactorBroken(World& w) {
    auto* r = w.FindObjectOfType<vorlan::E_Reactor>();
    return r && r->broken();
}

// A mech that has come through three planets' garages: its pistol and armour upgraded.
void Veteran() {
    Prefs::SetInt("PistolDamage", 4);
    Prefs::SetInt("HealthUpgrade", 3);
}

bool Finished(World& w) {
    auto* f = w.FindObjectOfType<vorlan::FinishLevel>();
    return f && f->done;
}

class StrongholdRun : public ::testing::TestWithParam<Play> {
protected:
    World w;
    Input input;
    fs::path dir;

    void SetUp() override {
        w.SetAssetRoot(VORLAN_ASSETS);
        std::string err;
        ASSERT_TRUE(w.settings().LoadFile(w.AssetPath("project.json"), err)) << err;
        w.GetSubsystem<AudioSystem>().Init(AudioBackend::Silent);
        w.GetSubsystem<RenderSystem>().SetDrawing(false);
        input.MakeCurrent();
        input.SetBindings(InputBindings::Load(w.settings().Section("input"), "project.json input", ""));
        dir = fs::temp_directory_path() / ("vorlan_stronghold_" + std::string(GetParam().name) + std::to_string(getpid()));
        fs::create_directories(dir);
        ASSERT_TRUE(Prefs::Open((dir / "settings.json").string()));
        Prefs::SetString("VorlanType", GetParam().mech);
        if (GetParam().hard) Prefs::SetInt("HardMode", 1);
        Veteran();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

TEST_P(StrongholdRun, TheReplayWins) {
    const Play& run = GetParam();
    InputTimeline timeline;
    ASSERT_TRUE(timeline.Load(std::string(VORLAN_TEST_FIXTURES) + "/app/" + run.replay));
    InputPlayer player(std::move(timeline));
    Random::Seed(1);
    ASSERT_TRUE(w.LoadSceneNow(run.scene));
    const float dt = 1.0f / static_cast<float>(w.time().targetFrameRate);
    int f = 0;
    bool won = false;
    for (; f < run.frames && !won; ++f) {
        input.BeginFrame();
        player.Feed(input);
        input.EndEvents(dt);
        FeedInterface(w, input);
        w.Frame(dt);
        won = run.won(w);
    }
    auto* mech = w.FindObjectOfType<vorlan::VorlanControl>();
    EXPECT_TRUE(won) << run.name << " not won in " << f << " frames; the mech at "
                     << (mech ? mech->transform().position().x : 0.0f) << " with health "
                     << (mech ? mech->health : 0.0f) << " in " << w.activeSceneName();
}

INSTANTIATE_TEST_SUITE_P(
    Fights, StrongholdRun,
    ::testing::Values(Play{"ReactorBehemoth", "ReactorArena", "reactor-arena.jsonl", "Behemoth", false, 9000, ReactorBroken},
                      Play{"ReactorPhoenix", "ReactorArena", "reactor-arena.jsonl", "Phoenix", false, 9000, ReactorBroken},
                      Play{"AnubisBehemoth", "AnubisArena", "anubis-arena-behemoth.jsonl", "Behemoth", false, 12000,
                           Finished},
                      Play{"AnubisPhoenix", "AnubisArena", "anubis-arena-phoenix.jsonl", "Phoenix", false, 12000,
                           Finished}),
    [](const auto& i) { return std::string(i.param.name); });

// Writes the command hall's replays (run by hand when the fight changes:
// --gtest_also_run_disabled_tests --gtest_filter='*Record*'): a player that
// walks in, holds the shoot control, turns its aim toward the boss and hops
// over its laser and swoop.
struct Take {
    const char* name;
    const char* scene;
    const char* mech;
    const char* file;
};
void PrintTo(const Take& t, std::ostream* os) { *os << t.name; }

class StrongholdRecord : public ::testing::TestWithParam<Take> {
protected:
    World w;
    Input input;
    fs::path dir;
    void SetUp() override {
        w.SetAssetRoot(VORLAN_ASSETS);
        std::string err;
        ASSERT_TRUE(w.settings().LoadFile(w.AssetPath("project.json"), err)) << err;
        w.GetSubsystem<AudioSystem>().Init(AudioBackend::Silent);
        w.GetSubsystem<RenderSystem>().SetDrawing(false);
        input.MakeCurrent();
        input.SetBindings(InputBindings::Load(w.settings().Section("input"), "project.json input", ""));
        dir = fs::temp_directory_path() / ("vorlan_record_" + std::string(GetParam().name) + std::to_string(getpid()));
        fs::create_directories(dir);
        ASSERT_TRUE(Prefs::Open((dir / "settings.json").string()));
        Prefs::SetString("VorlanType", GetParam().mech);
        Veteran();
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
};

TEST_P(StrongholdRecord, DISABLED_WritesTheReplay) {
    constexpr int kW = 384, kH = 216;
    constexpr float kPressX = 334, kPressY = 20;
    constexpr float kStepPixels = 54;  // one 15-degree mouse aim step: a quarter of the height
    constexpr float kStandX = 11;
    input.Apply(InputEvent::MakeScreenSize(kW, kH));
    InputRecorder rec(input);
    Random::Seed(1);
    ASSERT_TRUE(w.LoadSceneNow(GetParam().scene));
    const float dt = 1.0f / static_cast<float>(w.time().targetFrameRate);
    bool walking = false, pressed = false, won = false;
    int jumpUntil = -1, f = 0;
    float lastY = -1;
    std::ostringstream trail;
    for (; f < 60 * 200 && !won; ++f) {
        input.BeginFrame();
        auto* mech = w.FindObjectOfType<vorlan::VorlanControl>();
        const float x = mech ? mech->transform().position().x : 0;
        if (f >= 150 && mech) {
            const bool wantWalk = x < kStandX;
            if (wantWalk != walking) input.Apply(InputEvent::MakeKey(Key::RightArrow, walking = wantWalk));
            if (!wantWalk && !pressed) {
                input.Apply(InputEvent::MakeMouseMove({kPressX, kPressY}));
                input.Apply(InputEvent::MakeMouseButton(0, pressed = true));
            }
            auto* boss = w.FindObjectOfType<vorlan::E_Anubis>();
            if (pressed && boss && !boss->dead) {
                const Vec3 b = boss->transform().position(), m = mech->transform().position() + Vec3{0, 1, 0};
                const float deg = std::atan2(b.y - m.y, b.x - m.x) * kRad2Deg;
                const float steps = std::clamp(std::round(deg / 15), -1.0f, 3.0f);
                const float y = kPressY + steps * kStepPixels;
                if (y != lastY) input.Apply(InputEvent::MakeMouseMove({kPressX, lastY = y}));
                const Object* beam = w.Find("Anubis/Laser");
                const bool laser = beam && beam->activeInHierarchy();
                const bool swoopNear = boss->rand == 3 && b.y < 4.5f && std::fabs(b.x - x) < 9;
                if ((laser || swoopNear) && f > jumpUntil) {
                    input.Apply(InputEvent::MakeKey(Key::Space, true));
                    jumpUntil = f + 50;
                }
            }
            if (f == jumpUntil - 47) input.Apply(InputEvent::MakeKey(Key::Space, false));
        }
        input.EndEvents(dt);
        FeedInterface(w, input);
        w.Frame(dt);
        won = Finished(w);
        if (f % 600 == 0 && mech) {
            auto* boss = w.FindObjectOfType<vorlan::E_Anubis>();
            trail << "  t=" << f / 60 << "s mech (" << x << ", " << mech->health << ") boss "
                  << (boss ? boss->Health() : -1) << "\n";
        }
    }
    const std::string out = won ? std::string(VORLAN_TEST_FIXTURES) + "/app/" + GetParam().file
                                : (dir / GetParam().file).string() + ".lost";
    ASSERT_TRUE(rec.Save(out));
    if (!won) fs::copy_file(out, fs::temp_directory_path() / (std::string(GetParam().file) + ".lost"),
                            fs::copy_options::overwrite_existing);
    ASSERT_TRUE(won) << "not won in " << f << " frames\n" << trail.str();
}

INSTANTIATE_TEST_SUITE_P(Takes, StrongholdRecord,
                         ::testing::Values(Take{"AnubisBehemoth", "AnubisArena", "Behemoth", "anubis-arena-behemoth.jsonl"},
                                           Take{"AnubisPhoenix", "AnubisArena", "Phoenix", "anubis-arena-phoenix.jsonl"}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace engine
