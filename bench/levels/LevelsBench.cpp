// Every shipped level, headless, played the way the level tests play it: hold
// right, jump every 0.75 s, fire. One iteration is one load and one run of
// kFrames frames, without drawing (/0, as the headless game runs) and with
// drawing for the null backend (/1), on a sound card without drawing (/2: ALSOFT_DRIVERS=null
// gives one that plays to nowhere), and the same making each effect on first use rather
// than on the worker (/3, as before); the counters are what docs/performance.md tabulates:
//   load_ms      the scene load (LoadSceneNow)
//   first_ms     the first frame after it (every Start runs there)
//   median_us, p99_us, max_us   the frames after the first
//   allocs/frame heap allocations per frame after a warm-up of kWarmUp frames
//   frames       frames played in the level (a run that reaches the finish stops there)
//   load_cpu_ms, first_cpu_ms   the same two in this thread's processor time, which a
//                machine busy with other work leaves steady where the clock is not
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "common/AllocationCounter.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/render/RenderSystem.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputEvent.h"
#include "platform/store/Prefs.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
constexpr float kDt = 1.0f / 60;
constexpr int kFrames = 3000;
constexpr int kWarmUp = 600;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

double ThreadCpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

void BM_Level(benchmark::State& state, const char* scene) {
    const fs::path dir = fs::temp_directory_path() / ("vorlan_bench_levels_" + std::to_string(::getpid()));
    std::vector<double> frameUs;
    frameUs.reserve(kFrames);
    double loadMs = 0, firstMs = 0, loadCpuMs = 0, firstCpuMs = 0;
    int64_t allocs = 0, counted = 0;
    for (auto _ : state) {
        engine::World world;
        engine::Input input;
        world.SetAssetRoot(VORLAN_ASSETS);
        std::string err;
        if (!world.settings().LoadFile(world.AssetPath("project.json"), err)) {
            state.SkipWithError(err.c_str());
            return;
        }
        const int64_t mode = state.range(0);
        auto& audio = world.GetSubsystem<engine::AudioSystem>();
        audio.Init(mode >= 2 ? engine::AudioBackend::Device : engine::AudioBackend::Silent);
        if (mode == 3) audio.clips().SetAsyncEffects(false);
        // As a headless run of the game: nothing drawn (mode 1 draws for the null backend).
        world.GetSubsystem<engine::RenderSystem>().SetDrawing(mode == 1);
        input.MakeCurrent();
        input.SetBindings(engine::InputBindings::Load(world.settings().Section("input"), "project.json", ""));
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Prefs::Open((dir / "settings.json").string());

        auto t0 = Clock::now();
        const double c0 = ThreadCpuMs();
        if (!world.LoadSceneNow(scene)) {
            state.SkipWithError("the scene did not load");
            return;
        }
        loadMs = Ms(Clock::now() - t0);
        loadCpuMs = ThreadCpuMs() - c0;
        frameUs.clear();
        for (int i = 0; i < kFrames; ++i) {
            input.BeginFrame();
            if (i == 0) input.Apply(engine::InputEvent::MakeKey(engine::Key::RightArrow, true));
            if (i % 45 == 0) input.Apply(engine::InputEvent::MakeKey(engine::Key::Space, true));
            if (i % 45 == 8) input.Apply(engine::InputEvent::MakeKey(engine::Key::Space, false));
            if (i % 20 == 0) input.Apply(engine::InputEvent::MakeKey(engine::Key::J, true));
            if (i % 20 == 10) input.Apply(engine::InputEvent::MakeKey(engine::Key::J, false));
            const int64_t before = bench::AllocationCount();
            auto f0 = Clock::now();
            const double fc0 = i == 0 ? ThreadCpuMs() : 0;
            world.Frame(kDt);
            double ms = Ms(Clock::now() - f0);
            if (i == 0) firstCpuMs = ThreadCpuMs() - fc0;
            // The level's finish leads elsewhere: what follows is not this level.
            if (world.activeSceneName() != scene) break;
            if (i == 0) firstMs = ms;
            else frameUs.push_back(ms * 1000);
            if (i >= kWarmUp) {
                allocs += bench::AllocationCount() - before;
                ++counted;
            }
        }
    }
    std::sort(frameUs.begin(), frameUs.end());
    auto at = [&](double q) { return frameUs.empty() ? 0.0 : frameUs[static_cast<size_t>(q * (frameUs.size() - 1))]; };
    state.counters["load_ms"] = loadMs;
    state.counters["first_ms"] = firstMs;
    state.counters["load_cpu_ms"] = loadCpuMs;
    state.counters["first_cpu_ms"] = firstCpuMs;
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["max_us"] = frameUs.empty() ? 0.0 : frameUs.back();
    state.counters["frames"] = static_cast<double>(frameUs.size() + 1);
    state.counters["allocs/frame"] = counted ? static_cast<double>(allocs) / static_cast<double>(counted) : 0.0;
    std::error_code ec;
    fs::remove_all(dir, ec);
}

BENCHMARK_CAPTURE(BM_Level, TrainingRoom, "TrainingRoom")->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Level, Caran, "Caran")->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Level, Voex, "Voex")->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Level, LavaLevel, "LavaLevel")->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Level, FlyScene, "FlyScene")->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Level, SpaceScene, "Space Scene")->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
