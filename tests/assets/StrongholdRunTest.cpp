// The stronghold's scripted runs: each replay under tests/fixtures/app is
// played as the headless game plays it (seed 1, fixed frame time, nothing
// drawn) on each mech, and must win what it was written for.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "bosses/E_Reactor.h"
#include "enemies/EnemyHealth.h"
#include "platform/app/UiBridge.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputPlayer.h"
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
                      Play{"ReactorPhoenix", "ReactorArena", "reactor-arena.jsonl", "Phoenix", false, 9000, ReactorBroken}),
    [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace engine
