// The controller's floor kinds, trigger zones, burning, ground rays, death
// box and credits, seen through the mech's values after scripted frames.
#include <gtest/gtest.h>

#include <climits>

#include "PlayerFixture.h"
#include "common/StoredKeys.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/VectorArt.h"
#include "platform/store/PrefStore.h"
#include "player/Cinematic.h"
#include "player/GroundCheck.h"

namespace vorlan::playertest {
namespace {

class ControllerTest : public PlayerFixture {};

TEST_F(ControllerTest, OverlappingZonesLastEnteredWinsAndAnyExitRestoresNormal) {
    Box("Sand", "Quicksand", {20, 3}, {20, 8}, true);   // x 10..30
    Box("Water", "Water", {30, 3}, {20, 8}, true);      // x 20..40
    MakeMech(VorlanSize::Large);

    struct Stop {
        float x;
        FloorType floor;
        float moveSpeed;
    };
    // Into sand, then into water while in sand, then out of the sand while
    // still in the water, then out of the water.
    for (Stop s : {Stop{15, FloorType::sand, 11}, Stop{25, FloorType::water, 5},
                   Stop{35, FloorType::normal, 12}, Stop{50, FloorType::normal, 12}}) {
        SCOPED_TRACE(s.x);
        Teleport({s.x, 2});
        Step(2);
        EXPECT_EQ(mech->myFloorType, s.floor);
        EXPECT_FLOAT_EQ(mech->moveSpeed, s.moveSpeed);
        EXPECT_FLOAT_EQ(body->gravityScale, mech->gravityScale);
    }
}

TEST_F(ControllerTest, OnlyThePhoenixCountsAsGroundedInMidWater) {
    Box("Water", "Water", {0, 10}, {60, 30}, true);
    for (VorlanSize size : {VorlanSize::Small, VorlanSize::Large}) {
        MakeMech(size);
        Teleport({0, 15});
        Step();
        EXPECT_EQ(mech->IsGrounded(), size == VorlanSize::Small);
        world.Destroy(&mech->gameObject());
        Step();
    }
}

struct BurnCase {
    VorlanSize size;
    int damagePerTick;
};
class LavaBurns : public PlayerFixture, public ::testing::WithParamInterface<BurnCase> {};

TEST_P(LavaBurns, EveryQuarterSecondInLavaAndNotAfterLeaving) {
    Box("Lava", "Lava", {20, 3}, {10, 8}, true);
    MakeMech(GetParam().size);
    const float full = mech->health;
    Teleport({20, 2});
    Step(40);  // 0.8 s: three ticks of just over 0.25 s
    EXPECT_TRUE(mech->burning);
    EXPECT_EQ(mech->myFloorType, FloorType::lava);
    EXPECT_FLOAT_EQ(mech->moveSpeed, 8);
    EXPECT_FLOAT_EQ(mech->health, full - 3.0f * static_cast<float>(GetParam().damagePerTick));
    Teleport({-20, 2});
    Step(2);
    const float after = mech->health;
    Step(50);
    EXPECT_FALSE(mech->burning);
    EXPECT_EQ(mech->myFloorType, FloorType::normal);
    EXPECT_FLOAT_EQ(mech->moveSpeed, 12);
    EXPECT_FLOAT_EQ(mech->health, after);
}

INSTANTIATE_TEST_SUITE_P(BothMechs, LavaBurns,
                         ::testing::Values(BurnCase{VorlanSize::Large, 50}, BurnCase{VorlanSize::Small, 60}));

// Lava's glow and the red hit flash belong to the body's own material: the
// parts drawn with it take them, the mech's particles (smoke, dust) do not.
TEST_F(ControllerTest, LavaTintsTheBodyPartsAndLeavesTheParticlesAlone) {
    engine::VectorArt::Register(engine::VectorArt::Parse(
        R"({"material": "TestHull", "parts": {"plate": {"shapes": [{"type": "box", "size": [1, 1], "fill": "#ffffff"}]}}})",
        "test.json", "TestHull"));
    Box("Lava", "Lava", {20, 3}, {10, 8}, true);
    engine::ShapeRenderer *hull = nullptr, *arm = nullptr;
    engine::ParticleSystem* smoke = nullptr;
    MakeMech(VorlanSize::Small, [&](engine::Object& root) {
        auto part = [&](const char* name) { return world.CreateObject(name, &root.transform()); };
        hull = part("Body")->AddComponent<engine::ShapeRenderer>();
        hull->SetArt("TestHull", "plate");
        arm = part("Arm")->AddComponent<engine::ShapeRenderer>();
        arm->SetArt("TestHull", "plate");
        smoke = part("Smoke")->AddComponent<engine::ParticleSystem>();
        mech->smr = hull;
    });
    const engine::Color smokeColor = smoke->activeMaterial().GetColor("_Color");
    Teleport({20, 2});
    Step(20);  // a burn tick, its red flash and the glow after it
    ASSERT_TRUE(mech->burning);
    for (engine::ShapeRenderer* r : {hull, arm}) {
        const engine::Color c = r->activeMaterial().GetColor("_Color");
        EXPECT_FLOAT_EQ(c.r, mech->burnColor.r);
        EXPECT_FLOAT_EQ(c.g, mech->burnColor.g);
    }
    const engine::Color after = smoke->activeMaterial().GetColor("_Color");
    EXPECT_FLOAT_EQ(after.r, smokeColor.r);
    EXPECT_FLOAT_EQ(after.g, smokeColor.g);
}

struct SlopeCase {
    float degrees;  // turn of the floor box; negative leans its normal right
    bool ground;
};
class SlopeRays : public PlayerFixture, public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(SlopeRays, NormalLeaningRightByPointSevenIsNoGround) {
    const float deg = GetParam().degrees;
    Box("Slope", "Floor", {0, 50}, {40, 1}, false, deg);
    Step();
    // The surface point above the box centre, and the rays' start just above it.
    const float rad = deg * engine::kDeg2Rad;
    const float surfaceY = 50 + 0.5f / std::cos(rad);
    const Vec2 centre{0, surfaceY + 0.1f + VorlanControl::kGroundRayDrop};
    EXPECT_EQ(ground::FeetOnGround(centre, Mask("Floor")), GetParam().ground)
        << "normal x " << -std::sin(rad);
    EXPECT_FALSE(ground::FeetOnGround(centre, Mask("Water"))) << "other layers are never ground";
}

INSTANTIATE_TEST_SUITE_P(Slopes, SlopeRays,
                         ::testing::Values(SlopeCase{0, true},     // flat
                                           SlopeCase{-30, true},   // n.x 0.50
                                           SlopeCase{-43, true},   // n.x 0.68
                                           SlopeCase{-46, false},  // n.x 0.72
                                           SlopeCase{-60, false},  // n.x 0.87
                                           SlopeCase{60, true}));  // leans left: always ground

// Burning and cutscene triggers hand the mech to their states: the player
// loses control, a cutscene counts as ground, and its trigger fires once.
TEST_F(ControllerTest, BurnAndCutsceneTriggersHandTheMechToTheirStates) {
    engine::Object* scene = Box("Cutscene", "Default", {10, 3}, {2, 8}, true);
    scene->SetTag("Cinematic");
    auto* takes = scene->AddComponent<CinematicController>();
    takes->takeList = {{TakeType::Stop, 0, 3}};
    MakeMech(VorlanSize::Small);
    mech->Burn(2.5f, true, {3, 4, 0});
    EXPECT_FLOAT_EQ(mech->knockbackMultiplier, 2.5f);
    EXPECT_TRUE(mech->onlyHitLeft);
    EXPECT_EQ(StateName(), "BurnState");
    Step(80);  // the burn is over on the ground
    EXPECT_EQ(StateName(), "NormalState");
    Teleport({0, 2});
    Step(10);

    Key(engine::Key::RightArrow, true);
    StepWatching(80, [&] {
        if (StateName() == "CinematicState") Key(engine::Key::RightArrow, false);
    });
    EXPECT_EQ(StateName(), "CinematicState");
    EXPECT_FALSE(scene->activeSelf());
    EXPECT_EQ(mech->cc.get(), takes);
    EXPECT_LT(Pos().x, 12) << "the Stop take holds the mech where it walked in";
    Teleport({Pos().x, 30});
    Step();
    EXPECT_TRUE(mech->IsGrounded()) << "a cutscene counts as ground, also in mid-air";
    EXPECT_FLOAT_EQ(mech->health, mech->maxHealth) << "neither hand-off hurts";
}

TEST_F(ControllerTest, DeathBoxRespawnsAtTheSpawnAndTakesALife) {
    engine::Object* box = Box("Pit", "Default", {40, 3}, {6, 8}, true);
    box->SetTag("DeathBox");
    MakeMech(VorlanSize::Large);
    const int lives = mech->lives;
    const float health = mech->health;
    Teleport({40, 2});
    Step(5);
    EXPECT_FLOAT_EQ(mech->health, health) << "a death box does not touch health";
    Teleport({60, 2});  // keeps control while the screen fades
    Step(9 * 50);       // death and continue: four 2 s waits
    EXPECT_EQ(mech->lives, lives - 1);
    EXPECT_NEAR(Pos().x, 0, 0.01f);
    EXPECT_LT(Pos().y, 3);
}

TEST_F(ControllerTest, LethalDamageFreezesTheMechAndStopsItsStates) {
    MakeMech(VorlanSize::Large);
    mech->ApplyDamage(5000);
    Key(engine::Key::D, true);
    Step(10);
    EXPECT_FLOAT_EQ(body->velocity().x, 0.0f) << "no state moves a dead mech";
}

TEST_F(ControllerTest, CreditsComeFromTheStoreAndEveryAddSavesAtOnce) {
    keys::Credits.Set(100);
    MakeMech(VorlanSize::Small);
    EXPECT_EQ(mech->credits, 100);
    EXPECT_EQ(mech->creditsInThisScene, 0);
    for (int add : {25, 0}) {
        engine::Prefs::SetInt("Credits", -1);  // a stale value the add must overwrite
        mech->AddCredits(add);
        engine::PrefStore disk;
        ASSERT_TRUE(disk.Open(StoreFile()));
        EXPECT_EQ(disk.GetInt("Credits", -2), 125) << "after AddCredits(" << add << ")";
    }
    EXPECT_EQ(mech->creditsInThisScene, 25);
}

TEST_F(ControllerTest, CreditsNeitherWrapPastTheTopNorGoBelowZero) {
    keys::Credits.Set(INT_MAX - 10);
    MakeMech(VorlanSize::Large);
    mech->AddCredits(50);
    EXPECT_EQ(mech->credits, INT_MAX);
    EXPECT_EQ(keys::Credits.Get(), INT_MAX);
    mech->AddCredits(INT_MIN);
    EXPECT_EQ(mech->credits, 0);
    EXPECT_EQ(keys::Credits.Get(), 0);
    EXPECT_EQ(mech->creditsInThisScene, 0);
}

}  // namespace
}  // namespace vorlan::playertest
