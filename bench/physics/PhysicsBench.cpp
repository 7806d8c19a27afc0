// A level-sized scene through our physics layer against Box2D alone with the
// same bodies, plus heap allocations per steady step (operator new counted;
// Box2D's own pools use malloc and are not ours).
#include <benchmark/benchmark.h>

#include "common/AllocationCounter.h"
#include <box2d/box2d.h>

#include <chrono>
#include <cstdlib>
#include <new>

#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"


namespace {
using namespace engine;

// kSteps is both the fixed iteration count of the single-scene benchmarks and the divisor in
// MicrosPerStep; at kDt it is 20 simulated seconds.
constexpr int kGround = 300, kDynamic = 60, kBullets = 200, kSteps = 1000;
constexpr float kDt = 0.02f;

// Boxes two units wide with centres two apart, from -300 to 298, form one unbroken floor. Both
// scenes place bodies through these helpers, which keeps them comparable.
float GroundX(int i) { return static_cast<float>(i) * 2.0f - 300; }
// Walkers stand 9 apart at heights 2, 3 and 4. The floor's top is at 0.5 and a walker's half
// height is 1, so even the lowest starts half a unit above the floor and drops onto it.
Vec2 DynamicAt(int i) { return {static_cast<float>(i) * 9.0f - 270, 2 + static_cast<float>(i % 3)}; }
Vec2 BulletAt(int i) { return {static_cast<float>(i) * 3.0f - 300, 1.5f + static_cast<float>(i % 4) * 0.5f}; }
// The integer division flips the direction every 100 steps, and neighbours fly opposite ways.
// Bullet 0 goes left at step 0 and right at step 100: 24 units out in two seconds, then back, so
// bullets stay over the floor's length instead of flying away.
Vec2 BulletVelocity(int i, int step) { return {((step / 100 + i) % 2 ? 12.0f : -12.0f), 0}; }
Vec2 Kick(int i) { return {(i % 2 ? 3.0f : -3.0f), 4}; }

// Counts hits like a bullet script would.
class HitCounter : public Component {
public:
    int hits = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++hits; }
    void OnCollisionEnter2D(const Collision2D&) override { ++hits; }
};

struct OurScene {
    World world;
    std::vector<Rigidbody2D*> dynamic, bullets;
    int step = 0;
    OurScene() {
        world.MakeCurrent();
        for (int i = 0; i < kGround; ++i) {
            Object* o = world.CreateObject("Ground");
            o->SetLayer(9);
            o->transform().SetPosition({GroundX(i), 0, 0});
            o->AddComponent<BoxCollider2D>()->size = {2, 1};
        }
        for (int i = 0; i < kDynamic; ++i) {
            Object* o = world.CreateObject("Walker");
            o->SetLayer(10);
            o->transform().SetPosition({DynamicAt(i), 0});
            auto* rb = o->AddComponent<Rigidbody2D>();
            rb->constraints = RigidbodyConstraints2D::FreezeRotation;
            o->AddComponent<BoxCollider2D>()->size = {1, 2};
            o->AddComponent<HitCounter>();
            dynamic.push_back(rb);
        }
        for (int i = 0; i < kBullets; ++i) {
            Object* o = world.CreateObject("Bullet");
            o->SetLayer(17);
            o->transform().SetPosition({BulletAt(i), 0});
            auto* rb = o->AddComponent<Rigidbody2D>();
            rb->bodyType = RigidbodyType2D::Kinematic;
            auto* c = o->AddComponent<CircleCollider2D>();
            c->radius = 0.2f;
            // A trigger reports overlaps without pushing anything, matching the sensor fixtures in
            // RawScene.
            c->isTrigger = true;
            o->AddComponent<HitCounter>();
            bullets.push_back(rb);
        }
        world.GetSubsystem<PhysicsWorld2D>().Step(kDt);  // settle creation
    }
    void Step() {
        // Velocities are set at steps 0, 100, 200 and so on, the same steps at which
        // BulletVelocity changes sign; the two periods must stay equal. RawScene::Step follows the
        // same schedule.
        if (step % 100 == 0)
            for (int i = 0; i < kBullets; ++i) bullets[static_cast<size_t>(i)]->SetVelocity(BulletVelocity(i, step));
        if (step % 50 == 0)
            for (int i = 0; i < kDynamic; ++i)
                dynamic[static_cast<size_t>(i)]->AddForce(Kick(i), ForceMode2D::Impulse);
        world.GetSubsystem<PhysicsWorld2D>().Step(kDt);
        ++step;
    }
};

struct RawScene {
    b2World world{{0, -9.81f}};
    // Borrowed pointers: the b2World owns its bodies and frees them when it is destroyed.
    std::vector<b2Body*> dynamic, bullets;
    int step = 0;
    b2Body* Add(b2BodyType type, Vec2 at, const b2Shape& shape, bool sensor) {
        b2BodyDef def;
        def.type = type;
        def.position = {at.x, at.y};
        // Of the three kinds only the walkers are dynamic, so this matches FreezeRotation in
        // OurScene.
        def.fixedRotation = type == b2_dynamicBody;
        b2Body* b = world.CreateBody(&def);
        b2FixtureDef fd;
        fd.shape = &shape;
        // Gives the 1 by 2 walker a mass of 2, so a kick of (3, 4) changes its velocity by (1.5,
        // 2).
        fd.density = 1;
        fd.friction = 0.4f;
        fd.isSensor = sensor;
        b->CreateFixture(&fd);
        return b;
    }
    RawScene() {
        b2PolygonShape ground, walker;
        // SetAsBox takes half extents: (1, 0.5) here is the {2, 1} box of OurScene, and (0.5, 1)
        // its {1, 2} walker.
        ground.SetAsBox(1, 0.5f);
        walker.SetAsBox(0.5f, 1);
        b2CircleShape bullet;
        bullet.m_radius = 0.2f;
        for (int i = 0; i < kGround; ++i) Add(b2_staticBody, {GroundX(i), 0}, ground, false);
        for (int i = 0; i < kDynamic; ++i) dynamic.push_back(Add(b2_dynamicBody, DynamicAt(i), walker, false));
        for (int i = 0; i < kBullets; ++i) bullets.push_back(Add(b2_kinematicBody, BulletAt(i), bullet, true));
        // One step at creation, as in OurScene, with the same 8 velocity and 3 position iterations
        // as the later steps. It does not advance the step counter, so the first Step() still sets
        // velocities and kicks.
        world.Step(kDt, 8, 3);
    }
    void Step() {
        if (step % 100 == 0)
            for (int i = 0; i < kBullets; ++i) {
                Vec2 v = BulletVelocity(i, step);
                bullets[static_cast<size_t>(i)]->SetLinearVelocity({v.x, v.y});
            }
        if (step % 50 == 0)
            for (int i = 0; i < kDynamic; ++i) {
                Vec2 k = Kick(i);
                // The true wakes a sleeping walker; without it Box2D would ignore the impulse on a
                // body at rest that has gone to sleep.
                dynamic[static_cast<size_t>(i)]->ApplyLinearImpulseToCenter({k.x, k.y}, true);
            }
        world.Step(kDt, 8, 3);
        ++step;
    }
};

// Works on any scene with a Step() method. The clock is read just twice, around the whole block,
// so its own cost is spread over kSteps steps.
template <class Scene>
double MicrosPerStep(Scene& s) {
    auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kSteps; ++i) s.Step();
    return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count() / kSteps;
}

void BM_OurLayerStep(benchmark::State& state) {
    OurScene s;
    for (auto _ : state) s.Step();
}
// A fixed iteration count makes this and BM_Box2DStep cover the same steps, 0 to 999, with the
// same kicks and turns.
BENCHMARK(BM_OurLayerStep)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

void BM_Box2DStep(benchmark::State& state) {
    RawScene s;
    for (auto _ : state) s.Step();
}
BENCHMARK(BM_Box2DStep)->Iterations(kSteps)->Unit(benchmark::kMicrosecond);

// Both in the same run, interleaved in blocks so machine noise hits both.
void BM_LayerOverBox2D(benchmark::State& state) {
    double ours = 0, raw = 0;
    long allocs = 0;
    for (auto _ : state) {
        OurScene a;
        RawScene b;
        // Leaves both step counters at 100, so each timed block covers steps 100 to 1099 and opens
        // with a turn of the bullets and a kick.
        for (int i = 0; i < 100; ++i) a.Step(), b.Step();  // warm pools and contact lists
        raw += MicrosPerStep(b);
        // Read after the raw block has finished, so the count covers our layer's steps alone.
        long before = bench::AllocationCount();
        ours += MicrosPerStep(a);
        allocs += bench::AllocationCount() - before;
    }
    auto n = static_cast<double>(state.iterations());
    // The counters are the result to read here: the benchmark's own time also includes building
    // both scenes and warming them. The ratio needs no division by n, since it would cancel.
    state.counters["ours_us"] = ours / n;
    state.counters["box2d_us"] = raw / n;
    state.counters["ratio"] = ours / raw;
    state.counters["allocs_per_step"] = static_cast<double>(allocs) / (n * kSteps);
}
BENCHMARK(BM_LayerOverBox2D)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
