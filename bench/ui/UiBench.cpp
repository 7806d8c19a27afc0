// Interface frame cost with 300 widgets (150 labelled buttons in a grid,
// 100 sliders, 50 toggles): layout, hit tests and the draw list, and the
// heap allocations of a steady frame.
#include <benchmark/benchmark.h>

#include "common/AllocationCounter.h"

#include <cstdlib>
#include <new>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UISystem.h"

using namespace engine;

namespace {

// Makes a child of parent with its own RectTransform. Callers pass {} for size where the rect is
// to be stretched or driven by a slider afterwards.
Object* Element(World& w, Object* parent, Vec2 pos, Vec2 size) {
    Object* o = w.CreateObject("E", &parent->transform());
    auto* rt = o->AddComponent<RectTransform>();
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return o;
}

struct Menu {
    World world;
    // Borrowed from world and set at the end of the constructor, once the widgets exist.
    UISystem* ui;
    Menu() {
        Object* root = world.CreateObject("Canvas");
        root->AddComponent<Canvas>();
        root->AddComponent<RectTransform>();
        world.CreateObject("Events")->AddComponent<EventSystem>();
        Object* grid = Element(world, root, {-600, 0}, {1600, 1400});
        auto* g = grid->AddComponent<GridLayoutGroup>();
        // Ten columns with gaps need 1590 of the grid's 1600 units and fifteen rows need 1340 of
        // 1400, so all 150 buttons fit.
        g->cellSize = {150, 80};
        g->spacing = {10, 10};
        for (int i = 0; i < 150; ++i) {
            Object* b = Element(world, grid, {}, {150, 80});
            b->AddComponent<Image>();
            b->AddComponent<Button>();
            Object* t = Element(world, b, {}, {});
            t->GetComponent<RectTransform>()->Stretch();
            t->AddComponent<Text>()->text = "Button " + std::to_string(i);
        }
        for (int i = 0; i < 100; ++i) {
            // Sliders are 10 tall at a pitch of 13, from y = -650 to 637, so neighbours do not
            // overlap.
            Object* s = Element(world, root, {900, -650.0f + i * 13}, {500, 10});
            s->AddComponent<Image>();
            auto* sl = s->AddComponent<Slider>();
            Object* fill = Element(world, s, {}, {});
            // Keeps the fill out of hit tests, so a pointer over it reaches the slider's own
            // image.
            fill->AddComponent<Image>()->raycastTarget = false;
            sl->fillRect = fill->GetComponent<RectTransform>();
            // Set after fillRect, so the slider already has its fill when the value arrives.
            // Values run from 0 to 0.99, giving fills of many lengths.
            sl->SetValue(i / 100.0f);
        }
        for (int i = 0; i < 50; ++i) {
            Object* t = Element(world, root, {1300, -650.0f + i * 26}, {20, 20});
            t->AddComponent<Image>();
            t->AddComponent<Toggle>()->isOn = i % 2 == 0;
        }
        ui = &world.GetSubsystem<UISystem>();
        // Must agree with the 1920 and 1080 used as wrap limits for the pointer positions in Frame
        // and BM_UiHitTest.
        ui->SetScreenSize({1920, 1080});
    }
    // Feeds input before running the frame. The strides 37 and 53 scatter the pointer over the
    // screen: i = 100 puts the mouse at (1780, 980) and pointer 1 at (980, 890). That pointer goes
    // down and up at one spot, so no press is left held for the next frame.
    void Frame(int i) {
        float x = static_cast<float>((i * 37) % 1920), y = static_cast<float>((i * 53) % 1080);
        ui->Feed(PointerEvent{kMousePointerId, PointerPhase::Move, {x, y}});
        ui->Feed(PointerEvent{1, PointerPhase::Down, {y, x * 0.5f}});
        ui->Feed(PointerEvent{1, PointerPhase::Up, {y, x * 0.5f}});
        world.Frame(1.0f / 60);
    }
};

void BM_UiFrame300Widgets(benchmark::State& state) {
    Menu m;
    for (int i = 0; i < 120; ++i) m.Frame(i);  // warm the buffers
    long long allocs = 0;
    // Starts again from 0, so the first 120 timed frames repeat the pointer positions of the
    // warm-up.
    int i = 0;
    for (auto _ : state) {
        long long before = bench::AllocationCount();
        m.Frame(i++);
        allocs += bench::AllocationCount() - before;
    }
    state.counters["allocs/frame"] = static_cast<double>(allocs) / static_cast<double>(state.iterations());
    // Size of the draw list left by the last frame, to tell a change in the amount drawn from a
    // change in speed.
    state.counters["commands"] = static_cast<double>(m.ui->drawList().commands().size());
}
BENCHMARK(BM_UiFrame300Widgets)->Unit(benchmark::kMicrosecond);

void BM_UiLayoutAndDrawOnly(benchmark::State& state) {
    Menu m;
    // One whole frame first, so the timed calls do not include the first frame's work. After that
    // no pointer is fed and the world does not advance.
    m.Frame(0);
    for (auto _ : state) m.ui->Layout(true);
}
BENCHMARK(BM_UiLayoutAndDrawOnly)->Unit(benchmark::kMicrosecond);

void BM_UiHitTest(benchmark::State& state) {
    Menu m;
    m.Frame(0);
    int i = 0;
    for (auto _ : state) {
        ++i;
        // Spreads the queries over the screen as Frame does, so the result mixes hits and misses
        // instead of timing one lucky point.
        benchmark::DoNotOptimize(m.ui->HitTest({static_cast<float>((i * 37) % 1920), static_cast<float>((i * 53) % 1080)}));
    }
}
BENCHMARK(BM_UiHitTest);

}  // namespace

BENCHMARK_MAIN();
