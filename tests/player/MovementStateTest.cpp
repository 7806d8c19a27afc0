// Walking, jumping, hovering and dashing through the movement states, with
// keys scripted frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PlayerFixture.h"
#include "player/DashState.h"
#include "player/NormalState.h"

namespace vorlan::playertest {
namespace {

using engine::Key;

struct FloorCase {
    VorlanSize size;
    const char* zone;  // trigger layer around the spawn; null for plain ground
    float moveSpeed, jumpSpeed, gravityScale;
};

class FloorKinds : public PlayerFixture, public ::testing::WithParamInterface<FloorCase> {};

// Heights follow from the floor's impulse and gravity: h = (J/m)^2 / (2 g s).
TEST_P(FloorKinds, WalkSpeedAndJumpHeightFollowTheFloor) {
    const FloorCase c = GetParam();
    if (c.zone) Box("Zone", c.zone, {0, 3}, {60, 8}, true);
    MakeMech(c.size);

    Key(Key::D, true);
    Step(10);
    EXPECT_FLOAT_EQ(body->velocity().x, c.moveSpeed);
    Key(Key::D, false);
    Key(Key::A, true);
    Step(10);
    EXPECT_NEAR(body->velocity().x, -0.55f * c.moveSpeed, 1e-4f);
    Key(Key::A, false);
    Step(30);

    const float rest = Pos().y;
    float top = rest;
    Key(Key::Space, true);
    Step();
    Key(Key::Space, false);  // a tap: no hover
    StepWatching(200, [&] { top = std::max(top, Pos().y); });
    const float v0 = c.jumpSpeed / kMass;
    const float expected = v0 * v0 / (2 * kGravity * c.gravityScale);
    EXPECT_NEAR(top - rest, expected, 0.08f * expected);
    EXPECT_NEAR(Pos().y, rest, 0.05f) << "lands again";
}

INSTANTIATE_TEST_SUITE_P(
    BothMechs, FloorKinds,
    ::testing::Values(FloorCase{VorlanSize::Large, nullptr, 12, 20, 3.5f},
                      FloorCase{VorlanSize::Small, nullptr, 12, 20, 3.5f},
                      FloorCase{VorlanSize::Large, "Water", 5, 7, 0.5f},
                      FloorCase{VorlanSize::Small, "Water", 5, 7, 0.5f},
                      FloorCase{VorlanSize::Large, "Quicksand", 11, 5, 0.5f},
                      FloorCase{VorlanSize::Small, "Quicksand", 11, 5, 0.5f},
                      FloorCase{VorlanSize::Large, "Lava", 8, 20, 3.5f},
                      FloorCase{VorlanSize::Small, "Lava", 8, 20, 3.5f}));

class MovementTest : public PlayerFixture {};

TEST_F(MovementTest, PhoenixHoversWhileJumpIsHeldAndTheBehemothFalls) {
    for (VorlanSize size : {VorlanSize::Small, VorlanSize::Large}) {
        SCOPED_TRACE(static_cast<int>(size));
        MakeMech(size);
        const float rest = Pos().y;
        Key(Key::Space, true);
        Step(75);  // 1.5 s held: past the apex and past the Behemoth's landing
        if (size == VorlanSize::Small) {
            EXPECT_GT(Pos().y, rest + 4);
            EXPECT_NEAR(body->velocity().y, 0, 1.0f) << "no gravity while hovering";
            EXPECT_LT(mech->hoverTimer, 1.0f);
        } else {
            EXPECT_NEAR(Pos().y, rest, 0.05f);
            EXPECT_FLOAT_EQ(mech->hoverTimer, 1.0f);
        }
        Key(Key::Space, false);
        Step(100);
        EXPECT_NEAR(Pos().y, rest, 0.05f) << "back on the ground once released";
        world.Destroy(&mech->gameObject());
        Step();
    }
}

TEST_F(MovementTest, EmptyHoverTankFallsAndRefillsOnlyOnTheGround) {
    MakeMech(VorlanSize::Small);
    const float rest = Pos().y;
    Key(Key::Space, true);
    Step(40);  // up and hovering
    ASSERT_GT(Pos().y, rest + 4);
    mech->ApplyHover(1);  // tank empty
    Step(10);
    EXPECT_FLOAT_EQ(mech->hoverTimer, 0.0f) << "no refill in the air";
    EXPECT_LT(body->velocity().y, -2) << "falls with jump still held";
    Step(70);
    EXPECT_NEAR(Pos().y, rest, 0.05f);
    const float landed = mech->hoverTimer;
    Key(Key::Space, false);
    Step(25);  // half a second on the ground refills a quarter
    EXPECT_NEAR(mech->hoverTimer, std::min(1.0f, landed + 0.25f), 0.02f);
}

TEST_F(MovementTest, QuicksandAllowsJumpsWithoutGround) {
    Box("Sand", "Quicksand", {0, 10}, {60, 30}, true);
    MakeMech(VorlanSize::Large);
    Teleport({0, 15});  // in mid-sand, far from the ground
    Step();
    ASSERT_FALSE(mech->IsGrounded());
    const float vy = body->velocity().y;
    Key(Key::Space, true);
    Step();
    EXPECT_NEAR(body->velocity().y - vy, 5.0f / kMass, 0.2f);
}

TEST_F(MovementTest, KeyboardJumpInMidAirIsLost) {
    MakeMech(VorlanSize::Large);
    Teleport({0, 12});
    Step();
    Key(Key::Space, true);
    Step();
    Key(Key::Space, false);
    float top = 0;
    StepWatching(150, [&] { top = std::max(top, Pos().y); });
    EXPECT_LT(top, 12.1f) << "no jump on landing";
}

TEST_F(MovementTest, DashIsFlatFastAndCoolsDown) {
    MakeMech(VorlanSize::Large);
    EXPECT_EQ(mech->gameObject().name(), "Vorlan - NormalState");
    Teleport({0, 8});  // a dash in mid-air keeps its height
    Step();
    const float startY = Pos().y;
    Key(Key::E, true);
    Step();
    ASSERT_EQ(StateName(), "DashState");
    EXPECT_EQ(mech->gameObject().name(), "Vorlan - DashState");
    Key(Key::E, false);
    Step(5);
    EXPECT_FLOAT_EQ(body->velocity().x, 21.6f);
    EXPECT_FLOAT_EQ(body->velocity().y, 0.0f);
    Step(22);
    // Only the one physics step of gravity between frames shows (a free fall
    // would drop about 4 units).
    EXPECT_NEAR(Pos().y, startY, 0.5f);
    ASSERT_EQ(StateName(), "NormalState") << "0.5 s later";
    EXPECT_FLOAT_EQ(mech->canDash, 1.1f);

    Step(30);  // 0.6 s into the 1.1 s cool-down
    Key(Key::Q, true);
    Step();
    EXPECT_EQ(StateName(), "NormalState");
    Key(Key::Q, false);
    Step(30);  // cool-down over
    Key(Key::Q, true);
    Step(3);
    ASSERT_EQ(StateName(), "DashState");
    EXPECT_FLOAT_EQ(body->velocity().x, -21.6f) << "a dash left is as fast as one right";
}

}  // namespace
}  // namespace vorlan::playertest
