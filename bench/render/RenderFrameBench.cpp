// Frame build time of a busy scene: 3,000 mixed shapes, 10 particle systems
// holding 2,000 live particles, 20 lines, bloom on. Software renderer at
// 1280x720 (dummy driver) and the null backend. Heap allocations per frame
// are counted (bench/common/AllocationCounter) and reported as a counter.
#include <benchmark/benchmark.h>

#include "common/AllocationCounter.h"

#include <cstdlib>
#include <new>

#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/render/Bloom.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/VectorArt.h"


namespace engine {
namespace {

// The five part names must match the parts array in BuildScene, and "Bench" the name passed to
// SetArt. Between them they cover a plain fill with outline, a linear and a radial gradient, a
// capsule and an additive polygon.
void MakeArt() {
    VectorArt::Register(VectorArt::Parse(R"({"parts": {
        "box": {"shapes": [{"type": "box", "size": [0.6, 0.4], "fill": "#8fb4d6", "outline": {"color": "#10161d", "width": 0.04}}]},
        "round": {"shapes": [{"type": "roundedBox", "size": [0.7, 0.5], "radius": 0.12, "fill": {"linear": ["#4f5f70", "#c9d6e2"]}}]},
        "disc": {"shapes": [{"type": "circle", "radius": 0.3, "fill": {"radial": ["#ffffff", "#ff2a3c"], "radius": 0.3}}]},
        "pill": {"shapes": [{"type": "capsule", "from": [-0.3, 0], "to": [0.3, 0], "radius": 0.15, "fill": "#e4f3fb"}]},
        "spark": {"shapes": [{"type": "polygon", "points": [[0,0.4],[0.1,0.1],[0.4,0],[0.1,-0.1],[0,-0.4],[-0.1,-0.1],[-0.4,0],[-0.1,0.1]], "fill": "#7ff4ff", "blend": "add"}]}
    }})", "bench.json", "Bench"));
}

void BuildScene(World& w) {
    // A fixed seed gives every run and both backends the same layout. Adding or moving a Random
    // call below changes everything placed after it.
    Random::Seed(1);
    MakeArt();
    Object* cam = w.CreateObject("Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>();
    cam->AddComponent<Bloom>();
    const char* parts[] = {"box", "round", "disc", "pill", "spark"};
    for (int i = 0; i < 3000; ++i) {
        Object* o = w.CreateObject("Shape");
        // Braced lists are evaluated left to right, so x, y and z take their random numbers in a
        // fixed order. With the camera at z = -10, shapes lie 10 to 30 units in front of it.
        o->transform().SetPosition({Random::Range(-11.0f, 11.0f), Random::Range(-6.0f, 6.0f), Random::Range(0.0f, 20.0f)});
        o->transform().SetLocalEulerAngles({0, 0, Random::Range(0.0f, 360.0f)});
        // Cycling the parts gives 600 shapes of each, and shapes created one after another differ
        // in art.
        o->AddComponent<ShapeRenderer>()->SetArt("Bench", parts[i % 5]);
    }
    for (int i = 0; i < 10; ++i) {
        Object* o = w.CreateObject("Particles");
        o->transform().SetPosition({-9.0f + 2 * i, 0, -0.5f});
        auto* ps = o->AddComponent<ParticleSystem>();
        // 200 particles at 400 a second fill a system in half a second, well inside the two-second
        // warm-up below.
        ps->capacity = 200;
        ps->emissionRate = 400;
        ps->lifetimeMin = ps->lifetimeMax = 100;  // stays full: 2,000 live in all
        ps->shape = EmitShape::Circle;
        ps->radius = 2;
        ps->speedMin = 0.0f;
        ps->speedMax = 0.2f;
        ps->additive = i % 2 == 0;
    }
    for (int i = 0; i < 20; ++i) {
        Object* o = w.CreateObject("Line");
        auto* l = o->AddComponent<LineRenderer>();
        // Each line is a shallow peak one unit high, and the lines are stacked half a unit apart,
        // with left ends from y = -5 to 4.5.
        l->positions = {{-10, -5.0f + i * 0.5f, 0}, {0, -4.0f + i * 0.5f, 0}, {10, -5.0f + i * 0.5f, 0}};
        l->additive = true;
    }
    for (int i = 0; i < 120; ++i) w.Frame(1.0f / 60);  // warm up: pools full, caches filled
}

void RunFrames(benchmark::State& state, World& w) {
    long allocs = 0, frames = 0;
    for (auto _ : state) {
        // Counting inside the iteration keeps anything the benchmark library allocates between
        // iterations out of the result.
        long before = bench::AllocationCount();
        w.Frame(1.0f / 60);
        allocs += bench::AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs/frame"] = frames ? static_cast<double>(allocs) / static_cast<double>(frames) : 0.0;
}

// The same scene and loop as the software case but with no Display created, so the difference
// between the two is the cost of having one.
void BM_FrameNullBackend(benchmark::State& state) {
    World w;
    BuildScene(w);
    RunFrames(state, w);
}
BENCHMARK(BM_FrameNullBackend)->Unit(benchmark::kMillisecond);

void BM_FrameSoftware1280x720(benchmark::State& state) {
    DisplaySettings s;
    // No size is set here, so the 1280x720 in the benchmark's name rests on the defaults of
    // DisplaySettings.
    s.mode = DisplayMode::Offscreen;
    std::string error;
    auto display = Display::Create(s, error);
    if (!display) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Declared after the display, so it is destroyed before it; swapping the two would leave the
    // world alive after its display had gone.
    World w;
    BuildScene(w);
    RunFrames(state, w);
}
BENCHMARK(BM_FrameSoftware1280x720)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace engine

BENCHMARK_MAIN();
