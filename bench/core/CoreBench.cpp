// Frame cost and allocations of a scene of many small components, and the
// load time of a large scene file.
#include <benchmark/benchmark.h>

#include "common/AllocationCounter.h"

#include <cstdlib>
#include <new>
#include <sstream>

#include "platform/core/World.h"

using namespace engine;

namespace {

class Mover : public Component {
public:
    float speed = 1;
    void Update() override {
        Vec3 p = transform().localPosition();
        p.x += speed * Time::deltaTime();
        // Wrapping keeps x bounded however many frames the benchmark runs. At speed 7 the edge is
        // reached after about 14 seconds of play.
        if (p.x > 100) p.x = -100;
        transform().SetLocalPosition(p);
    }
};
class Follower : public Component {
public:
    float lag = 0;
    // Smooths x by keeping nine tenths of the old value: with x held at 10, lag goes 0, 1, 1.9 and
    // closes in on 10.
    void LateUpdate() override { lag = lag * 0.9f + transform().position().x * 0.1f; }
};
class Pulser : public Component {
public:
    int beats = 0;
    void Beat() { ++beats; }
    // The method is given by name, so this string must match the one passed to Op in the
    // registration below.
    void Start() override { InvokeRepeating("Beat", 0.0f, 0.05f); }
};
class Wanderer : public Component {
public:
    int steps = 0;
    // The loop has no exit, so each Wanderer keeps one routine alive for the whole run,
    // alternating a timed wait with a wait for the next frame.
    Routine Walk() {
        for (;;) {
            ++steps;
            co_await WaitSeconds(0.03f);
            co_await NextFrame();
        }
    }
    void Start() override { StartRoutine(Walk()); }
};
// Namespace-scope initialisers register the types before any benchmark runs. BigScene writes the
// first three type names and "speed" into its JSON, so a rename here must be made there too.
const auto r1 = RegisterType<Mover>("BenchMover").Field("speed", &Mover::speed);
const auto r2 = RegisterType<Follower>("BenchFollower").Field("lag", &Follower::lag);
const auto r3 = RegisterType<Pulser>("BenchPulser").Op("Beat", &Pulser::Beat);
const auto r4 = RegisterType<Wanderer>("BenchWanderer");

void Populate(World& w, int n) {
    for (int i = 0; i < n; ++i) {
        std::string name = "o";
        name += std::to_string(i);
        Object* o = w.CreateObject(name);
        o->AddComponent<Mover>()->speed = 1.0f + static_cast<float>(i % 7);
        o->AddComponent<Follower>();
        o->AddComponent<Pulser>();
        o->AddComponent<Wanderer>();
    }
}

void BM_Frame2000x4(benchmark::State& state) {
    World w;
    Populate(w, 2000);
    for (int i = 0; i < 120; ++i) w.Frame(1.0f / 60);  // warm up: starts, pools, capacities
    // Counted once around the whole loop and then averaged; the max with 1 below avoids dividing
    // by zero.
    long long before = bench::AllocationCount();
    int64_t frames = 0;
    for (auto _ : state) {
        w.Frame(1.0f / 60);
        ++frames;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(std::max<int64_t>(frames, 1));
}
BENCHMARK(BM_Frame2000x4)->Unit(benchmark::kMicrosecond);

// Object 3 comes out as name and id "o3", position [3,1,0] and speed 3. Each object also gets one
// child "c", so n = 2000 describes 4000 objects.
std::string BigScene(int n) {
    std::ostringstream s;
    s << R"({"name":"Big","objects":[)";
    for (int i = 0; i < n; ++i) {
        if (i) s << ",";
        s << R"({"name":"o)" << i << R"(","id":"o)" << i << R"(","position":[)" << i << R"(,1,0],"components":[)"
          << R"({"type":"BenchMover","speed":)" << (i % 5) << R"(},{"type":"BenchFollower"},)"
          << R"({"type":"BenchPulser"}],"children":[{"name":"c"}]})";
    }
    s << "]}";
    return s.str();
}

void BM_LoadScene2000(benchmark::State& state) {
    // The text is built once, outside the timed loop. The World is shared, so loads after the
    // first start from one that has already loaded this scene.
    std::string text = BigScene(2000);
    World w;
    for (auto _ : state) {
        bool ok = w.LoadSceneFromText(text, "Big.json");
        benchmark::DoNotOptimize(ok);
    }
    state.counters["objects"] = static_cast<double>(w.objectCount());
}
BENCHMARK(BM_LoadScene2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
