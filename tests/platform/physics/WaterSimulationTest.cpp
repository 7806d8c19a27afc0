// Water as the physics sees it: the box on the water's object holds bodies
// up by their submerged share times the density, and a body crossing the
// surface is reported for the ripple to show.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "PhysicsTestWorld.h"
#include "platform/core/Registry.h"
#include "platform/physics/WaterSimulation2D.h"

namespace physicstest {
namespace {

// Keeps what "Splash" brought.
struct SplashProbe : Component {
    std::vector<Vec3> got;
    void Splash(Vec3 v) { got.push_back(v); }
};
// The registration runs while the program's statics are set up, before any test, and makes Splash
// reachable by its name.
const auto kProbe = RegisterType<SplashProbe>("SplashProbe").Op("Splash", &SplashProbe::Splash);

class Water : public PhysicsWorldTest {
protected:
    WaterSimulation2D* sim = nullptr;
    SplashProbe* probe = nullptr;

    void SetUp() override {
        PhysicsWorldTest::SetUp();
        Settings(R"({"gravity": [0, -10]})");
        Ground(0);
        // 10 wide, 4 deep, standing on the ground.
        Object* w = Make("Pond", {0, 2}, 4);
        auto* box = w->AddComponent<BoxCollider2D>();
        box->size = {10, 4};
        box->isTrigger = true;
        sim = w->AddComponent<WaterSimulation2D>();
        probe = w->AddComponent<SplashProbe>();
    }
    Rigidbody2D* Crate(Vec2 at, float mass = 2, int layer = 10) {
        Object* o = Make("Crate", at, layer);
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->mass = mass;
        // Kept upright, the crate's submerged share depends on its height alone, which the
        // expected numbers rely on.
        rb->constraints = RigidbodyConstraints2D::FreezeRotation;
        o->AddComponent<BoxCollider2D>()->size = {1, 1};
        return rb;
    }
};

TEST_F(Water, ABodyFloatsSinksOrHangsByTheDensity) {
    struct Case {
        float density;
        float restY;  // of the crate's centre once still
    };
    // Submerged share at rest = 1 / density; the surface is at y = 4.
    for (Case c : {Case{2, 4.0f}, Case{1.25f, 3.7f}, Case{0.5f, 0.5f}}) {
        // Density 1.25 gives a share of 1 / 1.25 = 0.8, so the centre of the 1 m crate hangs 0.3
        // below the surface, at 3.7. Density 0.5 cannot carry it, and it rests on the ground with
        // its centre at 0.5.
        sim->waterDensity = c.density;
        Rigidbody2D* rb = Crate({2, 6});
        Frames(400);
        EXPECT_NEAR(rb->position().y, c.restY, 0.05f) << "density " << c.density;
        EXPECT_NEAR(rb->velocity().y, 0, 0.05f);
        world.Destroy(&rb->gameObject());
        Frames(1);
    }
}

TEST_F(Water, ItReportsTheSubmergedShareOfABody) {
    sim->waterDensity = 2;
    Rigidbody2D* rb = Crate({-3, 6});
    // No frame has run yet: the crate's underside is at 5.5, above the surface at 4.
    EXPECT_EQ(sim->SubmergedFraction(*rb), 0);
    Frames(400);
    EXPECT_NEAR(sim->SubmergedFraction(*rb), 0.5f, 0.03f);
    EXPECT_EQ(sim->bodiesInside(), 1);
}

TEST_F(Water, ABodyCrossingTheSurfaceIsReportedGoingInAndComingOut) {
    // Without density there is no lift, so the crate sinks to the ground and crosses the surface
    // just once.
    sim->waterDensity = 0;
    Rigidbody2D* rb = Crate({3, 7});
    Frames(60);
    ASSERT_EQ(probe->got.size(), 1u);
    EXPECT_NEAR(probe->got[0].x, 3, 1e-3f);
    EXPECT_LT(probe->got[0].y, -3) << "falling";
    EXPECT_NEAR(probe->got[0].z, 0.5f, 0.02f) << "half its width";
    rb->SetVelocity({0, 12});
    // With gravity off, the upward push carries the crate through the surface again for the second
    // report.
    rb->gravityScale = 0;
    Frames(60);
    ASSERT_EQ(probe->got.size(), 2u);
    EXPECT_GT(probe->got[1].y, 1) << "rising";
    EXPECT_LT(probe->got[1].y, 12 * sim->exitSplashScale) << "slowed by the water, and at half strength";
}

TEST_F(Water, StaticKinematicTriggerAndMaskedBodiesAreLeftAlone) {
    // Dense enough to lift a crate, so a body that the water wrongly took in would visibly leave
    // its expected height.
    sim->waterDensity = 3;
    Rigidbody2D* kin = Crate({-4, 1});
    kin->bodyType = RigidbodyType2D::Kinematic;
    Rigidbody2D* masked = Crate({4, 6}, 2, 8);
    // Clears only bit 8, the layer of the masked crate.
    sim->layerMask = ~(1 << 8);
    Object* t = Make("Sensor", {0, 2}, 10);
    auto* trb = t->AddComponent<Rigidbody2D>();
    trb->gravityScale = 0;
    auto* tb = t->AddComponent<BoxCollider2D>();
    tb->isTrigger = true;
    Frames(100);
    EXPECT_NEAR(kin->position().y, 1, 1e-4f);
    EXPECT_NEAR(masked->position().y, 0.5f, 0.05f) << "fell to the ground like dry land";
    EXPECT_NEAR(t->transform().position().y, 2, 1e-4f);
    EXPECT_EQ(sim->bodiesInside(), 0);
    EXPECT_TRUE(probe->got.empty());
}

TEST_F(Water, WaterWithoutABoxSaysSoOnceAndHoldsNothing) {
    LogCapture log;
    Object* w = Make("Puddle", {20, 2}, 4);
    w->AddComponent<WaterSimulation2D>();
    Frames(20);
    // Twenty frames run but one problem is logged; the pond from SetUp has its box and adds none.
    EXPECT_EQ(log.Problems(), 1);
    EXPECT_TRUE(log.Contains("\"Puddle\""));
}

}  // namespace
}  // namespace physicstest
