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

#include "HeadlessLevel.h"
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

class StrongholdRun : public ::testing::TestWithParam<Play>, protected test::HeadlessLevel {
protected:
    void SetUp() override {
        ASSERT_TRUE(Open("stronghold_" + std::string(GetParam().name)));
        Prefs::SetString("VorlanType", GetParam().mech);
        if (GetParam().hard) Prefs::SetInt("HardMode", 1);
        Veteran();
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
// over its laser and swoop; through the level it walks on, aims at the
// nearest enemy ahead and hops when held up.
struct Take {
    const char* name;
    const char* scene;
    const char* mech;
    const char* file;
    int frames;  // at most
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
    constexpr float kPressX = 200, kPressY = 54;  // mid-screen: the aim can go one step down and three up
    constexpr float kStepPixels = 54;  // one 15-degree mouse aim step: a quarter of the height
    constexpr float kReach = 20;       // enemies further ahead are left for later
    input.Apply(InputEvent::MakeScreenSize(kW, kH));
    InputRecorder rec(input);
    Random::Seed(1);
    ASSERT_TRUE(w.LoadSceneNow(GetParam().scene));
    const float dt = 1.0f / static_cast<float>(w.time().targetFrameRate);
    bool walking = false, pressed = false, won = false;
    int jumpUntil = -1, f = 0, stuckSince = 0, closeSince = 0;
    float lastY = -1, lastX = -1e9f;
    std::ostringstream trail;
    const Object* anchor = w.Find("Anubis Anchor");
    for (; f < GetParam().frames && !won; ++f) {
        input.BeginFrame();
        auto* mech = w.FindObjectOfType<vorlan::VorlanControl>();
        if (f >= 150 && mech && mech->health > 0) {
            const Vec3 m = mech->transform().position();
            auto* anubis = w.FindObjectOfType<vorlan::E_Anubis>();
            auto* reactor = w.FindObjectOfType<vorlan::E_Reactor>();
            const bool anubisOn = anubis && anubis->gameObject().activeInHierarchy() && !anubis->dead;
            const bool reactorOn = reactor && reactor->gameObject().activeInHierarchy() && !reactor->dead &&
                                   std::fabs(reactor->transform().position().x - m.x) < 30;
            // Where to stand: off the bosses, else on to the right.
            float standX = 1e9f;
            if (anubisOn) standX = (anchor ? anchor->transform().position().x : m.x) + 11;
            if (reactorOn) standX = reactor->transform().position().x - 17;
            if (!pressed) {
                input.Apply(InputEvent::MakeMouseMove({kPressX, kPressY}));
                input.Apply(InputEvent::MakeMouseButton(0, pressed = true));
            }
            // What to aim at: the boss under way, else the nearest enemy ahead.
            bool have = false;
            Vec3 aim;
            if (anubisOn) {
                aim = anubis->transform().position();
                have = true;
            } else if (reactorOn) {
                aim = reactor->transform().position() + Vec3{0, 3, 0};
                have = true;
            } else {
                float best = kReach;
                for (vorlan::EnemyHealth* e : vorlan::EnemyHealth::Pool) {
                    if (e->health <= 0 || !e->gameObject().activeInHierarchy()) continue;
                    const Vec3 p = e->transform().position();
                    const float d = p.x - m.x;
                    if (d < 0.5f || d > best || std::fabs(p.y - m.y) > 12) continue;
                    best = d;
                    aim = p;
                    have = true;
                }
            }
            // Close to what it shoots it waits for it to go (a door, a hatch's
            // button), but not for ever.
            const Object* gun = mech->gunEnd.get();
            const Vec3 muzzle = gun ? gun->transform().position() : m + Vec3{3, 0, 0};
            const bool close = have && !anubisOn && !reactorOn && aim.x - muzzle.x < (aim.y < muzzle.y ? 2.5f : 5.0f);
            if (!close) closeSince = f;
            const bool wantWalk = m.x < standX && (!close || f - closeSince > 360);
            if (wantWalk != walking) input.Apply(InputEvent::MakeKey(Key::RightArrow, walking = wantWalk));
            const Vec3 from = muzzle;
            const float deg = have ? std::atan2(aim.y - from.y, aim.x - from.x) * kRad2Deg : 0;
            const float steps = std::clamp(std::round(deg / 15), -1.0f, 3.0f);
            const float y = std::clamp(kPressY + steps * kStepPixels, 1.0f, kH - 1.0f);
            if (y != lastY) input.Apply(InputEvent::MakeMouseMove({kPressX, lastY = y}));
            // Hop when held up, and over the last boss's beam and swoop.
            if (std::fabs(m.x - lastX) > 0.05f || !walking) stuckSince = f;
            lastX = m.x;
            bool hop = walking && f - stuckSince > 20;
            if (anubisOn) {
                const Object* beam = w.Find("Anubis/Laser");
                const Vec3 b = anubis->transform().position();
                hop = hop || (beam && beam->activeInHierarchy()) ||
                      (anubis->rand == 3 && b.y - m.y < 4.5f && std::fabs(b.x - m.x) < 9);
            }
            if (hop && f > jumpUntil) {
                input.Apply(InputEvent::MakeKey(Key::Space, true));
                jumpUntil = f + 50;
            }
            if (f == jumpUntil - 47) input.Apply(InputEvent::MakeKey(Key::Space, false));
        }
        input.EndEvents(dt);
        FeedInterface(w, input);
        w.Frame(dt);
        won = Finished(w);
        if (f % 600 == 0 && mech) {
            auto* boss = w.FindObjectOfType<vorlan::E_Anubis>();
            trail << "  t=" << f / 60 << "s mech (" << mech->transform().position().x << ", "
                  << mech->transform().position().y << ", " << mech->health << ") lives " << mech->lives
                  << " boss " << (boss ? boss->Health() : -1) << "\n";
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
                         ::testing::Values(Take{"AnubisBehemoth", "AnubisArena", "Behemoth", "anubis-arena-behemoth.jsonl", 12000},
                                           Take{"AnubisPhoenix", "AnubisArena", "Phoenix", "anubis-arena-phoenix.jsonl", 12000}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace engine
