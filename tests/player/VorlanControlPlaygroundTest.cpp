// The playground as shipped: the level start brings the mech in, and wherever
// it leaves the ground (the gap, past either end, under the floor) a death box
// catches it and the continue puts it back on its feet at the spawn.
#include <gtest/gtest.h>

#include <string>

#include "ShippedScene.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/VorlanControl.h"

namespace vorlan::playertest {
namespace {

using engine::Vec2;

constexpr int kSecond = 60;

class Playground : public ::testing::Test, protected ShippedScene {
protected:
    void SetUp() override {
        OpenGame("playground");
        if (HasFatalFailure()) return;
        LoadLevel("Playground", 3 * kSecond);  // the beam-in and landing
    }
    void Key(engine::Key k, bool down) {
        input.BeginFrame();
        input.Apply(engine::InputEvent::MakeKey(k, down));
        world.Frame(kDt);
    }
    void Teleport(Vec2 at) {
        engine::Rigidbody2D* body = mech->rb.get();
        ASSERT_NE(body, nullptr);
        body->SetPosition(at);
        body->SetVelocity({0, 0});
        body->WakeUp();
    }
    Vec2 Pos() const {
        const engine::Vec3 p = mech->transform().position();
        return {p.x, p.y};
    }
};

TEST_F(Playground, TheMechLandsAtTheSpawnOnGround) {
    engine::Object* spawn = world.Find("Spawn");
    ASSERT_NE(spawn, nullptr);
    EXPECT_NEAR(Pos().x, spawn->transform().position().x, 1);
    EXPECT_TRUE(mech->IsGrounded());
    EXPECT_EQ(mech->deaths, 0);
}

TEST_F(Playground, EveryWayOffTheGroundEndsInADeathAndAContinueOnTheGround) {
    struct Case {
        const char* where;
        Vec2 at;
    };
    const Case cases[] = {
        {"into the gap", {107, 3}},
        {"past the west end", {-90, 10}},
        {"past the east end", {215, 10}},  // the east wall stands at 200
        {"under the floor", {20, -12}},
    };
    const Vec2 spawn = Pos();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        mech->lives = 3;  // each case a death with lives left, not the game over
        const int before = mech->deaths;
        Teleport(c.at);
        int frames = 0;
        while (mech->deaths == before && frames < 6 * kSecond) {
            Frames(1);
            ++frames;
        }
        ASSERT_EQ(mech->deaths, before + 1) << "still falling at y " << Pos().y;
        Frames(10 * kSecond);  // the fade, the lives panel and the continue
        EXPECT_EQ(mech->lives, 2);
        EXPECT_NEAR(Pos().x, spawn.x, 1);
        EXPECT_NEAR(Pos().y, spawn.y, 0.5f);
        EXPECT_TRUE(mech->IsGrounded());
    }
}

TEST_F(Playground, WalkingWestAndJumpingEndsAtTheWallOnTheGround) {
    Key(engine::Key::LeftArrow, true);
    for (int s = 0; s < 14; ++s) {
        Key(engine::Key::Space, true);
        Frames(20);
        Key(engine::Key::Space, false);
        Frames(kSecond / 2);
    }
    Key(engine::Key::LeftArrow, false);
    Frames(kSecond);
    EXPECT_EQ(mech->deaths, 0);
    EXPECT_GT(Pos().x, -62);
    EXPECT_LT(Pos().x, -20);  // over the ridge
    EXPECT_TRUE(mech->IsGrounded());
}

// East of the respawn: the burning vent throws the mech back, and past it the
// cutscene takes the mech, walks it and hands it back.
TEST_F(Playground, TheBurningVentThrowsTheMechAndTheCutscenePlaysOnce) {
    // The grunts further east would come to meet the mech here: they wait.
    for (const char* g : {"Special Grunt 1", "Special Grunt 2", "Special Grunt 3"})
        if (engine::Object* o = world.Find(g)) o->SetActive(false);
    Teleport({118, 2});
    Frames(kSecond / 2);
    const float full = mech->health;
    Key(engine::Key::RightArrow, true);
    bool burned = false;
    for (int i = 0; i < 3 * kSecond && !burned; ++i) {
        Frames(1);
        burned = mech->currentState && mech->currentState->Name() == "BurnState";
    }
    Key(engine::Key::RightArrow, false);
    ASSERT_TRUE(burned) << "the vent at x 124 burns";
    EXPECT_LT(Pos().x, 124);
    EXPECT_LT(mech->health, full);
    Frames(2 * kSecond);
    ASSERT_EQ(std::string(mech->currentState->Name()), "NormalState");

    Teleport({128, 2});
    Frames(kSecond / 2);
    Key(engine::Key::RightArrow, true);
    bool cut = false;
    for (int i = 0; i < 2 * kSecond && !cut; ++i) {
        Frames(1);
        cut = std::string(mech->currentState->Name()) == "CinematicState";
    }
    Key(engine::Key::RightArrow, false);
    ASSERT_TRUE(cut) << "the trigger at x 131 starts the cutscene";
    EXPECT_FALSE(world.Find("Cutscene Trigger") && world.Find("Cutscene Trigger")->activeSelf());
    Frames(3 * kSecond);
    EXPECT_EQ(std::string(mech->currentState->Name()), "NormalState") << "control comes back";
}

}  // namespace
}  // namespace vorlan::playertest
