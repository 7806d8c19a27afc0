// The water surface as a level holds it: set up for the mech that plays,
// rippling where the mech, a shot or a wreck goes in, settling after, and
// holding the Behemoth on the bed while the Phoenix floats.
#include <cmath>
#include <string>

#include "PlayerFixture.h"
#include "platform/core/Log.h"
#include "platform/physics/WaterSimulation2D.h"
#include "platform/render/WaterMesh2D.h"
#include "platform/render/WaterRipple2D.h"
#include "scenery/CreateWater.h"
#include "scenery/WaterStart.h"

namespace vorlan::playertest {
namespace {

// The pool stands on the fixture's ground: 10 wide, 4 deep, centred at x = 20.
constexpr float kPoolX = 20, kPoolDepth = 4, kPoolWidth = 10;

// Builds a pool from the WaterPool template, sends mechs and plain bodies into it, and reads back
// density, submerged share and column heights. Pool() leaves water, sim, ripple and mesh pointing
// at the newest pool, and DropMech() fills the fixture's mech and body, so a test calls these
// first, then steps the world and checks. A step is 0.02 s, and many checks sit at exact step
// counts because the set-up runs in timed stages. Tests with several cases destroy the pool or
// place the next one elsewhere, so two never overlap.
class Water : public PlayerFixture {
protected:
    engine::Object* water = nullptr;
    engine::WaterSimulation2D* sim = nullptr;
    engine::WaterRipple2D* ripple = nullptr;
    engine::WaterMesh2D* mesh = nullptr;

    // The shipped pool under a CreateWater parent, as levels place it; a
    // surface width of its own when given.
    engine::Object* Pool(float width = kPoolWidth, const char* name = "Lake", float x = kPoolX,
                         float surfaceWidth = -1) {
        std::string err;
        auto t = world.LoadTemplate("WaterPool", err);
        EXPECT_TRUE(t) << err;
        if (!t) return nullptr;
        engine::Object* lake = world.CreateObject(name);
        // The parent stays inactive while the water is built, so CreateWater first becomes active
        // with the sizes, the name and the mesh in place.
        lake->SetActive(false);
        lake->AddComponent<CreateWater>();
        engine::Object* w = world.Instantiate(*t, {x, kPoolDepth / 2, 0}, engine::Quat::Identity(), &lake->transform());
        // Switched off by itself as well: activating the parent must not show the surface, because
        // the tests expect that to happen only a few steps later.
        w->SetActive(false);
        w->SetName(std::string(name) + " Water");
        w->GetComponent<engine::BoxCollider2D>()->size = {width, kPoolDepth};
        auto* m = w->GetComponent<engine::WaterMesh2D>();
        // Any negative width means the same as the collider's, while 0 is a real value: the box
        // keeps its width and only the surface has no columns.
        m->width = surfaceWidth >= 0 ? surfaceWidth : width;
        m->height = kPoolDepth;
        m->RebuildMesh();
        lake->SetActive(true);
        water = w;
        sim = w->GetComponent<engine::WaterSimulation2D>();
        ripple = w->GetComponent<engine::WaterRipple2D>();
        mesh = m;
        return w;
    }
    // A real mech template, dropped from above the pool's middle.
    void DropMech(const char* tmpl, float height = kPoolDepth + 4) {
        engine::Find("Spawn")->transform().SetPosition({kPoolX, height, 0});
        std::string err;
        auto t = world.LoadTemplate(tmpl, err);
        ASSERT_TRUE(t) << err;
        engine::Object* o = world.Instantiate(*t, {kPoolX, height, 0}, engine::Quat::Identity());
        mech = o->GetComponent<VorlanControl>();
        body = o->GetComponent<engine::Rigidbody2D>();
        ASSERT_NE(mech, nullptr);
    }
    // A plain body falling or flying into the water.
    engine::Rigidbody2D* Body(const char* name, Vec2 at, Vec2 velocity, Vec2 size, float gravityScale, float mass) {
        engine::Object* o = world.CreateObject(name);
        o->SetLayer(engine::Layers::NameToLayer("Enemy"));
        o->transform().SetPosition({at.x, at.y, 0});
        auto* rb = o->AddComponent<engine::Rigidbody2D>();
        rb->mass = mass;
        rb->gravityScale = gravityScale;
        o->AddComponent<engine::BoxCollider2D>()->size = size;
        rb->SetVelocity(velocity);
        return rb;
    }
    // The largest displacement between columns lo..hi.
    float Stir(int lo = 0, int hi = 1 << 20) const {
        float m = 0;
        // The range is half-open and clamped to the columns there are, so lo = 3 and hi = 8 reads
        // columns 3 to 7, and a surface without columns gives 0.
        for (int i = std::max(lo, 0); i < std::min(hi, ripple->columnCount()); ++i)
            m = std::max(m, std::fabs(ripple->Displacement(i)));
        return m;
    }
    int ColumnAt(float worldX) const {
        // Holds only for pools centred at kPoolX. With a left edge at -5 and a spacing of 0.25, x
        // = 17.5 gives (17.5 - 20 + 5) / 0.25 = column 10.
        return static_cast<int>(std::lround((worldX - kPoolX - mesh->leftEdge()) / mesh->columnSpacing()));
    }
};

struct DensityCase {
    const char* mech;
    float density;
};

class WaterForMech : public Water, public ::testing::WithParamInterface<DensityCase> {};

// The steps add up to checkpoints at 0.02, 0.08, 0.16, 0.20 and 0.32 s, placed between the stages
// of the set-up; changing one Step() moves all the later checks.
TEST_P(WaterForMech, TheSurfaceIsSetUpForTheMechThatPlays) {
    DropMech(GetParam().mech, 30);  // well above: set-up first
    Pool();
    Step();
    EXPECT_FALSE(water->activeSelf());
    Step(3);  // 0.05 s: the surface is shown
    ASSERT_TRUE(water->activeSelf());
    Step(4);  // 0.08 s after it was shown
    EXPECT_EQ(sim->waterDensity, 1);
    Step(2);  // "Foo": density chosen, ambient waves off while the ripple is refreshed
    EXPECT_FLOAT_EQ(sim->waterDensity, GetParam().density);
    EXPECT_FALSE(ripple->ambientWaves);
    // The fallback of -1 makes a material without this property fail instead of passing as flat.
    EXPECT_EQ(mesh->activeMaterial().GetFloat("_WaveAmplitude", -1), 0);
    Step(6);  // "Bar": on again, with the mesh rebuilt
    EXPECT_TRUE(ripple->ambientWaves);
    EXPECT_FLOAT_EQ(mesh->activeMaterial().GetFloat("_WaveAmplitude"), ripple->waveAmplitude);
    EXPECT_GT(ripple->waveAmplitude, 0);
    EXPECT_EQ(ripple->columnCount(), mesh->columnCount());
}

INSTANTIATE_TEST_SUITE_P(BothMechs, WaterForMech,
                         ::testing::Values(DensityCase{"BehemothMech", 0.1f}, DensityCase{"PhoenixMech", 1.5f}));

TEST_F(Water, ANormalSizeMechOrNoMechAtAllGetsTheFloatingDensity) {
    for (bool withMech : {true, false}) {
        if (withMech) MakeMech(VorlanSize::Normal);
        // The first pool is still there in the second pass, so the other one goes 40 units along.
        Pool(kPoolWidth, withMech ? "Lake A" : "Lake B", withMech ? kPoolX : kPoolX + 40);
        if (!withMech) world.Destroy(&mech->gameObject());
        Step(20);
        EXPECT_FLOAT_EQ(sim->waterDensity, 1.5f) << (withMech ? "normal mech" : "no mech");
    }
}

TEST_F(Water, ASurfaceEnabledAgainRepeatsItsSetUp) {
    MakeMech(VorlanSize::Large);
    Pool();
    Step(20);
    ASSERT_FLOAT_EQ(sim->waterDensity, 0.1f);
    // A marker value no set-up picks: it shows when the second run writes the density. The size
    // changes too, so a remembered choice would give 0.1 instead of 1.5.
    sim->waterDensity = 5;
    water->SetActive(false);
    mech->myVorlanSize = VorlanSize::Small;
    // The parent stays active, so this restarts only the surface's own stages: no density after 5
    // steps, a density after 8, waves back after 13.
    water->SetActive(true);
    Step(5);
    EXPECT_EQ(sim->waterDensity, 5);
    Step(3);
    EXPECT_FLOAT_EQ(sim->waterDensity, 1.5f);
    EXPECT_FALSE(ripple->ambientWaves);
    Step(5);
    EXPECT_TRUE(ripple->ambientWaves);
}

TEST_F(Water, TheBehemothSinksToTheBedAndThePhoenixFloats) {
    struct Case {
        const char* mech;
        bool floats;
    };
    for (Case c : {Case{"BehemothMech", false}, Case{"PhoenixMech", true}}) {
        Pool(kPoolWidth, c.mech);
        DropMech(c.mech);
        Step(250);  // 5 s: in, down or up, and still
        const engine::Vec2 v = body->velocity();
        EXPECT_LT(std::fabs(v.y), 0.3f) << c.mech;
        EXPECT_EQ(mech->myFloorType, FloorType::water) << c.mech;
        float share = sim->SubmergedFraction(*body);
        if (c.floats) {
            EXPECT_GT(share, 0.3f) << c.mech;
            EXPECT_LT(share, 0.95f) << c.mech << " rides with its top out of the water";
            EXPECT_GT(Pos().y, 2.5f) << c.mech << " well clear of the bed";
        } else {
            EXPECT_GT(share, 0.95f) << c.mech;
            EXPECT_TRUE(mech->IsGrounded()) << c.mech << " stands on the bed";
        }
        world.Destroy(&mech->gameObject());
        // Destroying the parent takes the water with it, and the step lets both go before the next
        // pool is built on the same spot.
        world.Destroy(&water->transform().parent()->gameObject());
        Step();
    }
}

TEST_F(Water, WhatGoesInRipplesTheSurfaceWhereItWentInAndTheRippleSettles) {
    struct Case {
        const char* what;
        float x;
    };
    for (Case c : {Case{"mech", kPoolX - 2.5f}, Case{"shot", kPoolX + 3}, Case{"wreck", kPoolX - 1}}) {
        Pool(kPoolWidth, c.what);
        Step(20);
        ASSERT_LT(ripple->Unrest(), 1e-3f) << c.what << ": still before";
        engine::ObjectRef thing;
        if (std::string(c.what) == "mech") {
            DropMech("PhoenixMech");
            body->SetPosition({c.x, kPoolDepth + 3});
            thing = &mech->gameObject();
        } else if (std::string(c.what) == "shot") {
            // Without gravity it covers 30 * 0.02 = 0.6 units a step and reaches the surface, one
            // unit below, in two steps.
            thing = &Body("Shot", {c.x, kPoolDepth + 1}, {0, -30}, {0.15f, 0.15f}, 0, 0.01f)->gameObject();
        } else {
            thing = &Body("Wreck", {c.x, kPoolDepth + 2}, {0, 0}, {1.2f, 0.8f}, 1, 2)->gameObject();
        }
        int at = ColumnAt(c.x);
        float near = 0;
        // A column swings through zero, so the peak over 40 steps is kept, taken from the five
        // columns around the entry point.
        StepWatching(40, [&] { near = std::max(near, Stir(at - 2, at + 3)); });
        EXPECT_GT(near, 0.05f) << c.what << ": the surface moved where it went in";
        // Whatever still floats could keep stirring the water, so it goes before the settling time
        // starts.
        if (thing) world.Destroy(thing.get());
        Step(400);  // 8 s
        EXPECT_LT(ripple->Unrest(), 0.01f) << c.what << ": settled back";
        world.Destroy(&water->transform().parent()->gameObject());
        Step();
    }
}

TEST_F(Water, ARippleRunsOutToBothSides) {
    Pool();
    Step(20);
    Body("Wreck", {kPoolX, kPoolDepth + 1}, {0, -6}, {0.6f, 0.6f}, 1, 2);
    int mid = ColumnAt(kPoolX);
    int far = 12;  // three units out at four columns a unit
    float left = 0, right = 0;
    StepWatching(50, [&] {
        left = std::max(left, std::fabs(ripple->Displacement(mid - far)));
        right = std::max(right, std::fabs(ripple->Displacement(mid + far)));
    });
    EXPECT_GT(left, 0.01f);
    EXPECT_GT(right, 0.01f);
    // Dropped in the middle, the wreck should send equal waves: peaks of 0.05 and 0.04 differ by
    // 0.01 and pass, as 0.3 * 0.05 allows 0.015.
    EXPECT_NEAR(left, right, 0.3f * std::max(left, right));
}

TEST_F(Water, ASurfaceOfZeroWidthSaysSoOnceNamingItAndNothingElseBreaks) {
    DropMech("BehemothMech");
    Step(30);
    // Capturing starts once the mech has been created and stepped, so anything logged by its start
    // is left out of the count.
    engine::LogCapture log;
    engine::Object* bad = Pool(kPoolWidth, "Flat", kPoolX, 0);
    // From here sim, ripple and mesh belong to the good pool; the flat one is reached through bad.
    engine::Object* good = Pool(kPoolWidth, "Good", kPoolX + 40);
    Step(150);
    // Exactly one over 150 steps: the complaint must not come back every frame.
    EXPECT_EQ(log.Problems(), 1) << log.Text();
    EXPECT_TRUE(log.Contains("\"Flat Water\"")) << log.Text();
    EXPECT_EQ(bad->GetComponent<engine::WaterMesh2D>()->columnCount(), 0);
    EXPECT_EQ(bad->GetComponent<engine::WaterRipple2D>()->columnCount(), 0);
    EXPECT_TRUE(bad->activeSelf());
    // Its water still holds the mech, set up like any other.
    EXPECT_FLOAT_EQ(bad->GetComponent<engine::WaterSimulation2D>()->waterDensity, 0.1f);
    EXPECT_EQ(mech->myFloorType, FloorType::water);
    EXPECT_TRUE(mech->IsGrounded());
    EXPECT_GT(good->GetComponent<engine::WaterMesh2D>()->columnCount(), 0);
    EXPECT_FLOAT_EQ(good->GetComponent<engine::WaterSimulation2D>()->waterDensity, 0.1f);
}

}  // namespace
}  // namespace vorlan::playertest
