// One frame of the combat arena ("FightTest"), headless, in full cry: forty
// live enemies (the arena's own, topped up with grunts and wheelies) walking,
// aiming, shooting and burning at the mech, and two hundred of the mech's
// machine-gun shots in flight, hitting them and returning to their pool.
// Reports microseconds and heap allocations per steady frame; the pools must
// hold, so the goal is 0.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/AllocationCounter.h"
#include "common/BulletPooler.h"
#include "common/ObjectPooler.h"
#include "enemies/EnemyHealth.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/store/Prefs.h"
#include "player/Bullet.h"
#include "player/VorlanControl.h"

namespace {

namespace fs = std::filesystem;
constexpr float kDt = 1.0f / 60;
constexpr size_t kEnemies = 40;
constexpr int kShotsInFlight = 200;
constexpr int kShotsPerFrame = 20;  // the top-up: up to 1200 shots a second
// What the camera shows around the mech at the levels' follow depth.
constexpr float kViewHalfWidth = 24, kViewHalfHeight = 14;

struct Arena {
    engine::World world;
    engine::Input input;
    fs::path dir;
    vorlan::VorlanControl* mech = nullptr;
    std::shared_ptr<const engine::ObjectTemplate> grunt, wheely;
    std::vector<engine::ObjectRef> shots;  // every pooled player shot
    int spawned = 0;

    bool Open(std::string& err) {
        world.SetAssetRoot(VORLAN_ASSETS);
        if (!world.settings().LoadFile(world.AssetPath("project.json"), err)) return false;
        world.GetSubsystem<engine::AudioSystem>().Init(engine::AudioBackend::Silent);
        input.MakeCurrent();
        input.SetBindings(engine::InputBindings::Load(world.settings().Section("input"), "project.json", ""));
        dir = fs::temp_directory_path() / ("vorlan_bench_arena_" + std::to_string(::getpid()));
        fs::create_directories(dir);
        engine::Prefs::Open((dir / "settings.json").string());
        if (!world.LoadSceneNow("FightTest")) return (err = "the arena did not load"), false;
        grunt = world.LoadTemplate("Grunt", err);
        wheely = world.LoadTemplate("Wheely", err);
        if (!grunt || !wheely) return false;
        for (int i = 0; i < 300; ++i) Frame();  // beam-in and landing
        mech = vorlan::VorlanControl::_instance;
        if (!mech) return (err = "no mech in the arena"), false;
        return true;
    }
    ~Arena() {
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void Frame() {
        input.BeginFrame();
        world.Frame(kDt);
    }
    // The mech stands its ground: the fight goes on however much it is hit.
    void KeepMechStanding() {
        mech->maxHealth = 1e9f;
        mech->health = 1e9f;
    }
    // New enemies east of the mech: grunts walk up and shoot, wheelies roll
    // in and blow up. They are tough, so the fight does not run out of them.
    void TopUpEnemies() {
        while (vorlan::EnemyHealth::Pool.size() < kEnemies) {
            const bool isGrunt = spawned % 3 != 2;
            const float x = 2 + static_cast<float>((spawned * 7) % 20);
            engine::Object* o = world.Instantiate(isGrunt ? *grunt : *wheely);
            o->transform().SetPosition({x, isGrunt ? -0.7f : -1.4f, 0});
            if (auto* h = o->GetComponent<vorlan::EnemyHealth>()) h->maxHealth = 1000000;
            ++spawned;
            world.Frame(0);  // starts it, outside the timed frames
        }
    }
    // Machine-gun shots from in front of the mech toward the enemies, as the
    // gun prepares them, topped up to the target number in flight.
    void Fire() {
        int flying = InFlight();
        const engine::Vec3 muzzle = mech->transform().position() + engine::Vec3{2.5f, 2.5f, 0};
        for (int i = 0; i < kShotsPerFrame && flying < kShotsInFlight; ++i, ++flying) {
            engine::Object* o = vorlan::BulletPooler::Take("BulletMG");
            if (!o) break;
            auto* b = o->GetComponent<vorlan::Bullet>();
            o->transform().SetPosition(muzzle + engine::Vec3{0, 0.15f * static_cast<float>(i % 5) - 0.3f, 0});
            b->damage = 5;
            b->spray = 5;
            b->speed = 35;
            b->homing = false;
            b->bomb = false;
            b->angle = static_cast<float>(i % 5 - 1);  // a fan: some hit, some fly on over the enemies
            o->SetActive(true);
        }
    }
    // Headless there is no view, so nothing tells a shot it left the screen;
    // stand in for the view a player's window would have around the mech.
    void CullOffView() {
        const engine::Vec3 at = mech->transform().position();
        for (auto& ref : BulletPool()) {
            engine::Object& o = *ref;
            if (!o.activeSelf()) continue;
            const engine::Vec3 p = o.transform().position();
            if (std::abs(p.x - at.x) > kViewHalfWidth || std::abs(p.y - at.y) > kViewHalfHeight)
                for (auto& c : o.components()) c->OnBecameInvisible();
        }
    }
    // Shots out and not yet spent on a hit.
    int InFlight() const {
        int n = 0;
        for (auto& ref : BulletPool())
            if (ref->activeSelf() && ref->name() == "BulletMG") n += !ref->GetComponent<vorlan::Bullet>()->spent();
        return n;
    }
    const std::vector<engine::ObjectRef>& BulletPool() const { return vorlan::BulletPooler::SharedInstance->pooledObjects; }
    // Items in both pools: a frame in which this rises is one where a pool grew.
    size_t Pooled() const {
        const auto* objects = vorlan::ObjectPooler::SharedInstance.get();
        return BulletPool().size() + (objects ? objects->pooledObjects.size() : 0);
    }
};

void BM_ArenaFightFrame(benchmark::State& state) {
    Arena arena;
    std::string err;
    if (!arena.Open(err)) {
        state.SkipWithError(err.c_str());
        return;
    }
    auto step = [&] {
        arena.KeepMechStanding();
        arena.Fire();
        arena.Frame();
        arena.CullOffView();
    };
    // Warm up until the pools have grown to the fight (no growth for five
    // seconds of play) and every cache is full.
    size_t pooled = arena.Pooled();
    for (int i = 0, still = 0; i < 6000 && still < 300; ++i) {
        arena.TopUpEnemies();
        step();
        still = arena.Pooled() == pooled ? still + 1 : 0;
        pooled = arena.Pooled();
    }

    std::map<std::string, int> pooledAtStart;
    for (auto& ref : arena.BulletPool()) ++pooledAtStart[ref->name()];
    // A steady frame is one in which no pool had to grow: growing to a new
    // peak is what an expanding pool is for; everything else must reuse.
    int64_t allocs = 0, frames = 0, allocFree = 0, steadyAllocs = 0, steadyFrames = 0;
    int64_t liveEnemies = 0, shotsFlying = 0;
    for (auto _ : state) {
        if (vorlan::EnemyHealth::Pool.size() < kEnemies) {
            state.PauseTiming();
            arena.TopUpEnemies();
            state.ResumeTiming();
        }
        const size_t pooledBefore = arena.Pooled();
        const int64_t before = bench::AllocationCount();
        step();
        const int64_t made = bench::AllocationCount() - before;
        allocs += made;
        allocFree += made == 0;
        if (arena.Pooled() == pooledBefore) {
            ++steadyFrames;
            steadyAllocs += made;
        }
        ++frames;
        liveEnemies += static_cast<int64_t>(vorlan::EnemyHealth::Pool.size());
        shotsFlying += arena.InFlight();
    }
    const double n = frames ? static_cast<double>(frames) : 1.0;
    state.counters["allocs/frame"] = static_cast<double>(allocs) / n;
    state.counters["frames w/o alloc"] = static_cast<double>(allocFree) / n;
    state.counters["allocs/steady frame"] = steadyFrames ? static_cast<double>(steadyAllocs) / static_cast<double>(steadyFrames) : 0.0;
    state.counters["enemies"] = static_cast<double>(liveEnemies) / n;
    state.counters["shots"] = static_cast<double>(shotsFlying) / n;
    state.counters["spawned"] = arena.spawned;
    // Pool items that had to grow while timed: what a steady frame allocated for.
    std::map<std::string, int> pooledAtEnd;
    for (auto& ref : arena.BulletPool()) ++pooledAtEnd[ref->name()];
    for (const auto& [name, n] : pooledAtEnd)
        if (n > pooledAtStart[name]) state.counters["grew " + name] = n - pooledAtStart[name];
}
BENCHMARK(BM_ArenaFightFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
