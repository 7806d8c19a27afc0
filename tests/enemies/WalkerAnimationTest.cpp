// The grunt's and the wheely's rigs as their templates build them: the
// animator follows "inRange", "isDead" and "dead" from the enemies' own code,
// so a player sees a grunt walk, stop to aim, and fold up when it dies, and a
// wheely's wheels spin until it is shot to pieces.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "FightWorld.h"
#include "enemies/EGruntAI.h"
#include "enemies/EWheely.h"
#include "platform/anim/Animator.h"
#include "platform/render/ShapeRenderer.h"

namespace enemytest {
namespace {

class WalkerAnimation : public FightWorldBase {
protected:
    void SetUp() override {
        FightWorldBase::SetUp();
        world.SetAssetRoot(VORLAN_ASSETS);
        Block({0, -1}, {400, 2});  // ground, top at y = 0
    }
};

TEST_F(WalkerAnimation, AGruntSwingsItsLegsWalkingBracesToAimInRangeAndFoldsWhenItDies) {
    MakeMech({-40, 1.5f, 0});
    Object* grunt = Spawn("Grunt", {0, 1.3f, 0});
    Frames(10);
    auto* anim = grunt->GetComponent<Animator>();
    ASSERT_NE(anim, nullptr);
    EXPECT_FALSE(anim->GetBool("inRange"));
    auto [walkLo, walkHi] = Swing(*grunt, "LegFront", 40);
    EXPECT_GT(walkHi - walkLo, 30) << "the legs swing while it walks";
    EXPECT_LT(grunt->transform().position().x, -0.5f) << "and it walks toward the mech";

    mech->transform().SetPosition({grunt->transform().position().x - 8, 1.5f, 0});
    Frames(30);
    EXPECT_TRUE(anim->GetBool("inRange"));
    auto [aimLo, aimHi] = Swing(*grunt, "LegFront", 80);
    EXPECT_LT(aimHi - aimLo, 5) << "it stands braced to aim";
    EXPECT_NEAR(Turn(*grunt, "LegFront"), -15, 3);
    EXPECT_NEAR(Turn(*grunt, "Gun"), 0, 3) << "the gun held level at the mech";

    grunt->GetComponent<vorlan::EnemyHealth>()->ApplyDamage(1000);
    Frames(45);
    EXPECT_TRUE(anim->GetBool("isDead"));
    EXPECT_LT(Turn(*grunt, "LegFront"), -55) << "the legs give way";
    EXPECT_GT(Turn(*grunt, "LegBack"), 55);
    EXPECT_GT(Turn(*grunt, "Gun"), 60) << "the gun drops";
    const Color dim = Part(*grunt, "Head")->gameObject().GetComponent<ShapeRenderer>()->activeMaterial().GetColor("_Color");
    EXPECT_LT(dim.r, 0.5f) << "its lights go out";
}

TEST_F(WalkerAnimation, AWheelysWheelsSpinAsItRollsAndComeApartWhenItIsShot) {
    MakeMech({-60, 1.5f, 0});
    Object* wheely = Spawn("Wheely", {0, 0.6f, 0});
    Frames(5);
    // Over a third of a turn each frame-sample: count the frames whose angle changed.
    int moving = 0;
    float last = Turn(*wheely, "WheelBack");
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        const float now = Turn(*wheely, "WheelBack");
        moving += std::abs(now - last) > 1;
        last = now;
    }
    EXPECT_GE(moving, 18) << "the wheels spin every frame";

    const float restX = Part(*wheely, "WheelBack")->localPosition().x;
    wheely->GetComponent<vorlan::EnemyHealth>()->ApplyDamage(1000);
    Frames(30);
    EXPECT_TRUE(wheely->GetComponent<Animator>()->GetBool("dead"));
    EXPECT_GT(Part(*wheely, "WheelBack")->localPosition().x, restX + 0.1f) << "the wheels splay off";
    const float a = Turn(*wheely, "WheelBack");
    Frames(5);
    EXPECT_NEAR(Turn(*wheely, "WheelBack"), a, 0.01f) << "and stop";
}

}  // namespace
}  // namespace enemytest
