// Sound budgets: mixing many voices through the loopback device, and
// synthesising the clips at load.
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/ClipCache.h"
#include "platform/audio/MusicRenderer.h"

namespace {

const char* const kClips[] = {"pistol", "explosion", "footstep_snow", "footstep_concrete",
                              "jump", "land", "ui_click", "ui_buy"};

// CPU time per second of mixed audio (real time = 1 s per iteration of work).
void BM_MixVoices(benchmark::State& state) {
    // The two arguments are the voice count and a flag for the low-pass filter, so {32, 0} against
    // {32, 1} shows the price of the filter.
    const int voices = static_cast<int>(state.range(0));
    const bool muffled = state.range(1) != 0;
    engine::AudioDevice dev(engine::AudioBackend::Loopback, 44100);
    engine::ClipCache cache(VORLAN_ASSETS);
    std::vector<uint32_t> buffers, sources;
    for (const char* name : kClips) buffers.push_back(dev.CreateBuffer(*cache.Get(name)));
    for (int i = 0; i < voices; ++i) {
        sources.push_back(dev.CreateVoice());
        // Eight clips against twenty steps of the fourth argument (0.8 to 1.18) keep voices that
        // share a clip different up to voice 40, which repeats voice 0.
        dev.Play(sources.back(), buffers[i % buffers.size()], 0.05f, 0.8f + 0.02f * (i % 20), true);
    }
    if (muffled) dev.SetLowPassCutoff(800);
    std::vector<float> out(2 * 1024);
    for (auto _ : state) {
        // 44 blocks of 1024 frames make 45056, slightly over a second at 44100; 43 blocks would
        // stop 68 frames short. The buffer holds two floats per frame.
        for (int done = 0; done < 44100; done += 1024) dev.Render(out.data(), 1024);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetLabel("per second of audio");
}
BENCHMARK(BM_MixVoices)->Args({32, 0})->Args({32, 1})->Args({64, 0})->Unit(benchmark::kMillisecond);

void BM_SynthesiseEffects(benchmark::State& state) {
    for (auto _ : state) {
        // A fresh cache in each iteration makes Get produce the clips again; a shared one could
        // hand back what it already holds.
        engine::ClipCache cache(VORLAN_ASSETS);
        for (const char* name : kClips) benchmark::DoNotOptimize(cache.Get(name));
    }
}
BENCHMARK(BM_SynthesiseEffects)->Unit(benchmark::kMillisecond);

void BM_RenderMenuTheme(benchmark::State& state) {
    for (auto _ : state) {
        engine::ClipCache cache(VORLAN_ASSETS);
        benchmark::DoNotOptimize(cache.Get("menu_theme"));
    }
}
BENCHMARK(BM_RenderMenuTheme)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
