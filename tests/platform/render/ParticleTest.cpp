#include <gtest/gtest.h>

#include "RenderTestWorld.h"
#include "platform/core/Random.h"
#include "platform/render/ParticleSim.h"
#include "platform/render/ParticleSystem.h"

namespace engine {
namespace {

TEST(ParticleSim, NeverHoldsMoreThanItsCapacity) {
    ParticleSim sim(100);
    ParticleSettings s;
    s.startLifetime = {5, 5};
    EXPECT_EQ(sim.Emit(60, s, {}), 60);
    // Emit returns how many it really made: 100 - 60 leaves room for 40, and the other 20 are
    // dropped.
    EXPECT_EQ(sim.Emit(60, s, {}), 40);
    EXPECT_EQ(sim.alive(), 100);
    EXPECT_EQ(sim.capacity(), 100);
}

TEST(ParticleSim, TheSameSeedGivesTheSameParticles) {
    ParticleSettings s;
    s.shape = EmitShape::Cone;
    s.startSpeed = {1, 6};
    s.startLifetime = {0.5f, 2};
    s.gravity = {0, -9.8f};
    auto run = [&](uint64_t seed) {
        // The generator is shared, so it is seeded at the start of each run; otherwise the second
        // run would go on from where the first stopped.
        Random::Seed(seed);
        ParticleSim sim(64);
        for (int f = 0; f < 90; ++f) {
            sim.Emit(2, s, {{1, 2}, 90, {}});
            sim.Step(1.0f / 60, s);
        }
        std::vector<float> out;
        for (int i = 0; i < sim.alive(); ++i) out.insert(out.end(), {sim[i].position.x, sim[i].position.y});
        return out;
    };
    EXPECT_EQ(run(7), run(7));
    EXPECT_NE(run(7), run(8));
}

TEST(ParticleSim, ParticlesDieAtTheEndOfTheirLifeAndFallWithGravity) {
    ParticleSim sim(10);
    ParticleSettings s;
    s.startLifetime = {1, 1};
    s.startSpeed = {0, 0};
    s.gravity = {0, -10};
    sim.Emit(3, s, {});
    // Half a second under a pull of 10 gives a speed of about -5 and a drop of about 1.25, and the
    // life of 1 s is only half over.
    for (int i = 0; i < 30; ++i) sim.Step(1.0f / 60, s);
    ASSERT_EQ(sim.alive(), 3);
    EXPECT_LT(sim[0].position.y, -1.0f);
    EXPECT_LT(sim[0].velocity.y, -4.9f);
    // 61 steps altogether, one more than a second needs, so rounding in the summed step times
    // cannot keep a particle alive.
    for (int i = 0; i < 31; ++i) sim.Step(1.0f / 60, s);
    EXPECT_EQ(sim.alive(), 0);
}

TEST(ParticleSystem, EmissionRateStopAndClearAsCallersUseThem) {
    test::RenderWorld rw;
    Object* o = rw.world.CreateObject("Thruster");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->capacity = 50;
    ps->emissionRate = 60;
    ps->lifetimeMin = ps->lifetimeMax = 10;
    rw.Step(30);  // half a second at 60 a second
    EXPECT_NEAR(ps->particleCount(), 30, 1);
    // Another second would bring the total to about 90, so the capacity of 50 is what stops it.
    rw.Step(60);
    EXPECT_EQ(ps->particleCount(), 50);  // full: capacity holds
    ps->Play();                          // playing already: nothing changes
    EXPECT_TRUE(ps->isPlaying());
    ps->Stop();
    rw.Step(5);
    EXPECT_EQ(ps->particleCount(), 50);  // live particles finish their lives
    // With true the live particles are removed as well, at once and without a frame.
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
    ps->Emit(7);  // works on a stopped system
    EXPECT_EQ(ps->particleCount(), 7);
    rw.Step();
    const DrawRecord* drawn = rw.screen.Find("Thruster");
    ASSERT_NE(drawn, nullptr);
    // Each of the 7 particles is drawn with 9 vertices.
    EXPECT_EQ(drawn->vertexCount, 7 * 9);
}

// A burst (an explosion's fire, its debris): emission ends after `duration`,
// the particles live on, and playing again starts a new burst.
TEST(ParticleSystem, ADurationEmitsOneBurstPerPlay) {
    test::RenderWorld rw;
    Object* o = rw.world.CreateObject("Burst");
    auto* ps = o->AddComponent<ParticleSystem>();
    ps->capacity = 100;
    ps->emissionRate = 120;
    ps->duration = 0.25f;
    ps->lifetimeMin = ps->lifetimeMax = 10;
    // Runs a full second, four times the duration, so emission has ended by itself while the
    // particles, living 10 s, are still there.
    rw.Step(60);
    EXPECT_NEAR(ps->particleCount(), 30, 1);  // a quarter second at 120 a second
    EXPECT_FALSE(ps->isPlaying());
    ps->Play();
    rw.Step(60);
    // The second burst adds about 30 to the 30 still alive. The tolerance doubles because each
    // burst may be off by one.
    EXPECT_NEAR(ps->particleCount(), 60, 2);
}

// Particles draw from their own numbers: a run with snow falling deals the
// game the same random numbers as a run without it.
TEST(ParticleSystem, ParticlesLeaveTheGamesRandomNumbersAlone) {
    auto nextGameNumbers = [](bool snow) {
        Random::Seed(11);
        test::RenderWorld rw;
        if (snow) {
            auto* ps = rw.world.CreateObject("Snow")->AddComponent<ParticleSystem>();
            ps->shape = EmitShape::Circle;
            ps->emissionRate = 120;
            ps->speedMin = 0.5f;
            ps->lifetimeMax = 3;
        }
        rw.Step(30);
        return std::vector<float>{Random::value(), Random::value(), Random::value()};
    };
    EXPECT_EQ(nextGameNumbers(true), nextGameNumbers(false));
}

// A run that draws nothing leaves out particles that only show, but keeps them
// where something on the object reacts to being seen; a burst still ends on time.
TEST(ParticleSystem, AHeadlessRunSimulatesOnlyParticlesWhoseViewMatters) {
    struct Watcher : Component {
        int seen = 0;
        void OnBecameVisible() override { ++seen; }
    };
    test::RenderWorld rw;
    rw.rs.SetDrawing(false);
    auto* plain = rw.world.CreateObject("Embers")->AddComponent<ParticleSystem>();
    plain->emissionRate = 60;
    plain->duration = 0.25f;
    Object* watched = rw.world.CreateObject("Trail");
    auto* trail = watched->AddComponent<ParticleSystem>();
    trail->emissionRate = 60;
    watched->AddComponent<Watcher>();
    rw.Step(30);
    EXPECT_EQ(plain->particleCount(), 0);
    EXPECT_FALSE(plain->isPlaying());
    EXPECT_NEAR(trail->particleCount(), 30, 1);
    EXPECT_EQ(watched->GetComponent<Watcher>()->seen, 1);
    rw.rs.SetDrawing(true);
    plain->Play();
    rw.Step(6);
    EXPECT_NEAR(plain->particleCount(), 6, 1);
}

}  // namespace
}  // namespace engine
