// One frame of the playground, headless, with the mech walking right over flat
// snow: the level start, the camera rig, the backdrop, snowfall, the controls
// and the bullet pools all run. Reports heap allocations per steady frame.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/AllocationCounter.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputEvent.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/store/Prefs.h"
#include "player/VorlanControl.h"

namespace {

namespace fs = std::filesystem;
constexpr float kDt = 1.0f / 60;

void BM_PlaygroundWalkingFrame(benchmark::State& state) {
    engine::World world;
    engine::Input input;
    world.SetAssetRoot(VORLAN_ASSETS);
    std::string err;
    if (!world.settings().LoadFile(world.AssetPath("project.json"), err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    world.GetSubsystem<engine::AudioSystem>().Init(engine::AudioBackend::Silent);
    input.MakeCurrent();
    input.SetBindings(engine::InputBindings::Load(world.settings().Section("input"), "project.json", ""));
    const fs::path dir = fs::temp_directory_path() / ("vorlan_bench_player_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    engine::Prefs::Open((dir / "settings.json").string());
    if (!world.LoadSceneNow("Playground")) {
        state.SkipWithError("the playground did not load");
        return;
    }
    auto frame = [&] {
        input.BeginFrame();
        world.Frame(kDt);
    };
    for (int i = 0; i < 180; ++i) frame();  // beam-in and landing
    auto* mech = world.FindObjectOfType<vorlan::VorlanControl>();
    engine::Rigidbody2D* body = mech ? mech->rb.get() : nullptr;
    if (!body) {
        state.SkipWithError("no mech");
        return;
    }
    const engine::Vec2 start = body->position();
    input.BeginFrame();
    input.Apply(engine::InputEvent::MakeKey(engine::Key::RightArrow, true));
    world.Frame(kDt);
    // Back to the start before the slope: every frame walks on flat snow.
    int sinceStart = 0;
    auto walkBack = [&] {
        if (++sinceStart < 70) return;
        body->SetPosition(start);
        sinceStart = 0;
    };
    // Six seconds of walking before timing: the level start's effects have
    // been destroyed, pools, particles, contacts and sounds are warm.
    for (int i = 0; i < 360; ++i) {
        frame();
        walkBack();
    }

    int64_t allocs = 0, frames = 0;
    for (auto _ : state) {
        const int64_t before = bench::AllocationCount();
        frame();
        allocs += bench::AllocationCount() - before;
        ++frames;
        state.PauseTiming();
        walkBack();
        state.ResumeTiming();
    }
    state.counters["allocs/frame"] = frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
    std::error_code ec;
    fs::remove_all(dir, ec);
}
BENCHMARK(BM_PlaygroundWalkingFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
