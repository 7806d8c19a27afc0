// What stored settings cost: reads and writes in memory (game code may touch
// them every frame), and a whole save (with fsync), open and encode of a
// settings file of a typical size.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/PrefStore.h"

namespace {

constexpr int kKeys = 200;  // a generous count for a game's settings

std::string BenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorlan-bench-XXXXXX").string();
    return ::mkdtemp(pattern.data()) ? pattern : std::string(".");
}

void Fill(engine::PrefStore& s) {
    for (int i = 0; i < kKeys; ++i) {
        std::string n = std::to_string(i);
        if (i % 3 == 0) s.SetInt("Level" + n + "Stars", i);
        if (i % 3 == 1) s.SetFloat("Option" + n, i * 0.25f);
        if (i % 3 == 2) s.SetString("Name" + n, "value number " + n);
    }
}

void BM_GetInt(benchmark::State& state) {
    engine::PrefStore s;
    Fill(s);
    for (auto _ : state) benchmark::DoNotOptimize(s.GetInt("Level99Stars"));
}
BENCHMARK(BM_GetInt);

void BM_SetInt(benchmark::State& state) {
    engine::PrefStore s;
    Fill(s);
    int v = 0;
    for (auto _ : state) s.SetInt("Level99Stars", ++v);
}
BENCHMARK(BM_SetInt);

void BM_Encode(benchmark::State& state) {
    engine::store::PrefMap values;
    for (int i = 0; i < kKeys; ++i) values["Key" + std::to_string(i)] = i * 0.5f;
    for (auto _ : state) benchmark::DoNotOptimize(engine::store::EncodeSettings(values));
}
BENCHMARK(BM_Encode);

void BM_Save(benchmark::State& state) {
    std::string dir = BenchDir();
    engine::PrefStore s;
    s.Open(dir + "/settings.json");
    Fill(s);
    for (auto _ : state) benchmark::DoNotOptimize(s.Save());
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Save)->Unit(benchmark::kMicrosecond);

void BM_Open(benchmark::State& state) {
    std::string dir = BenchDir();
    {
        engine::PrefStore s;
        s.Open(dir + "/settings.json");
        Fill(s);
        s.Save();
    }
    for (auto _ : state) {
        engine::PrefStore s;
        benchmark::DoNotOptimize(s.Open(dir + "/settings.json"));
    }
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_Open)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
