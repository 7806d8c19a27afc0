// The three grunt models as their templates build them, all on the same
// EGruntAI: each walks up to a mech, stops in range in its aiming pose and
// fires the way its model does (the grunt on its timer, the brute only at the
// recoil frame of its aiming clip, the scout never), burns a mech it touches,
// flashes when hit, and dies through the shared flow.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "FightWorld.h"
#include "enemies/EGruntAI.h"
#include "platform/anim/Animator.h"
#include "platform/render/ShapeRenderer.h"

namespace enemytest {
namespace {

using vorlan::EGruntAI;

enum class Fire { Timer, Animation, Never };

struct Model {
    const char* name;
    float halfHeight;  // centre above the ground when standing
    Fire fire;
};

class GruntModels : public FightWorldBase, public ::testing::WithParamInterface<Model> {
protected:
    void SetUp() override {
        FightWorldBase::SetUp();
        world.SetAssetRoot(VORLAN_ASSETS);
        VectorArt::SetAssetRoot(VORLAN_ASSETS);  // the flash and the dimming tint the models' own art
        Block({0, -1}, {400, 2});  // ground, top at y = 0
        Pool("EnemyBulletRed", 16);
        Pool("MuzzlePistol", 16);
    }
    // This case's model, standing on the ground at x.
    Object* Spawn(float x = 0) { return FightWorldBase::Spawn(GetParam().name, {x, GetParam().halfHeight + 0.02f, 0}); }
    static Color BodyColor(Object& grunt) {
        return grunt.GetComponent<ShapeRenderer>()->activeMaterial().GetColor("_Color");
    }
};

TEST_P(GruntModels, WalksUpStopsInRangeToAimAndFiresAsItsModelDoes) {
    MakeMech({-20, 1.5f, 0});
    Object* g = Spawn();
    ASSERT_TRUE(g);
    auto* anim = g->GetComponent<Animator>();
    ASSERT_TRUE(anim);
    Frames(10);
    auto [walkLo, walkHi] = Swing(*g, "LegFront", 40);
    EXPECT_GT(walkHi - walkLo, 20) << "the legs swing while it walks";
    EXPECT_LT(g->transform().position().x, -0.5f) << "toward the mech";
    EXPECT_FALSE(anim->GetBool("inRange"));

    for (int i = 0; i < 1500 && !anim->GetBool("inRange"); ++i) Frames(1);
    ASSERT_TRUE(anim->GetBool("inRange")) << "it never came in range";
    EXPECT_NEAR(g->transform().position().x - mech->transform().position().x, 14, 0.3f);
    Frames(25);  // into the aiming pose

    const float stopX = g->transform().position().x;
    const int before = Taken("EnemyBulletRed");
    Transform* gun = Part(*g, "Gun");
    ASSERT_TRUE(gun);
    float gunLo = 1e9f, gunHi = -1e9f;
    float legLo = 1e9f, legHi = -1e9f;
    for (int i = 0; i < 200; ++i) {  // four seconds in range
        Frames(1);
        gunLo = std::min(gunLo, gun->localPosition().x);
        gunHi = std::max(gunHi, gun->localPosition().x);
        legLo = std::min(legLo, Turn(*g, "LegFront"));
        legHi = std::max(legHi, Turn(*g, "LegFront"));
    }
    EXPECT_NEAR(g->transform().position().x, stopX, 0.05f) << "it holds its ground";
    EXPECT_LT(legHi - legLo, 8) << "braced, not walking";
    EXPECT_LT((legLo + legHi) / 2, -8) << "the front leg planted forward";
    const int shots = Taken("EnemyBulletRed") - before;

    // Without the gun's hook only the timer can fire.
    auto* hook = gun->gameObject().GetComponent<vorlan::RemusShoot>();
    ASSERT_TRUE(hook);
    Destroy(hook);
    Frames(1);
    const int before2 = Taken("EnemyBulletRed");
    Frames(200);
    const int shotsWithoutHook = Taken("EnemyBulletRed") - before2;

    switch (GetParam().fire) {
        case Fire::Timer:
            EXPECT_GE(shots, 2);
            EXPECT_LE(shots, 3);
            EXPECT_GE(shotsWithoutHook, 2) << "its timer fires on its own";
            break;
        case Fire::Animation:
            EXPECT_EQ(shots, 2) << "one shot per two-second aiming cycle";
            EXPECT_GT(gunHi - gunLo, 0.25f) << "the gun kicks back when it fires";
            EXPECT_EQ(shotsWithoutHook, 0) << "its timer never fires";
            break;
        case Fire::Never:
            EXPECT_EQ(shots, 0);
            EXPECT_EQ(shotsWithoutHook, 0);
            EXPECT_EQ(Taken("EnemyBulletRed"), 0) << "not even while it walked";
            break;
    }
}

TEST_P(GruntModels, BurnsAMechItIsShovedInto) {
    Object* g = Spawn();
    ASSERT_TRUE(g);
    const float halfWidth = g->GetComponent<BoxCollider2D>()->size.x / 2;
    SolidMech({-(halfWidth + 0.75f + 0.3f), 1.5f, 0});
    g->GetComponent<Rigidbody2D>()->SetVelocity({-20, 0});
    Frames(10);
    EXPECT_EQ(damageToMech, 50);
    EXPECT_EQ(burns, 1);
}

TEST_P(GruntModels, FlashesWhenHitAndDiesOncePayingItsCredits) {
    MakeMech({-40, 1.5f, 0});
    Object* g = Spawn();
    ASSERT_TRUE(g);
    Frames(5);
    auto* h = g->GetComponent<EnemyHealth>();
    ASSERT_TRUE(h);
    ASSERT_GT(h->health, 1);
    h->ApplyDamage(1);
    const Color hit = BodyColor(*g);
    EXPECT_GT(hit.r, 0.9f);
    EXPECT_LT(hit.g, 0.8f) << "the body flashes red";
    Frames(10);
    EXPECT_GT(BodyColor(*g).g, 0.95f) << "and returns to its own colour";

    h->ApplyDamage(h->health);
    h->ApplyDamage(10);  // a second bullet in the same frame
    EXPECT_GT(h->credits, 0);
    EXPECT_EQ(credits, h->credits) << "paid once";
    EXPECT_EQ(g->layer(), Layer("EnemyIgnorePlayer"));
    Frames(55);
    EXPECT_TRUE(g->GetComponent<Animator>()->GetBool("isDead"));
    EXPECT_LT(Turn(*g, "LegFront"), -50) << "the legs give way";
    EXPECT_GT(Turn(*g, "LegBack"), 50);
    EXPECT_GT(Turn(*g, "Gun"), 60) << "the gun drops";
    const Color head = Part(*g, "Head")->gameObject().GetComponent<ShapeRenderer>()->activeMaterial().GetColor("_Color");
    EXPECT_LT(head.r, 0.5f) << "its lights go out";
    Frames(20);
    EXPECT_GT(g->transform().position().x, 9000) << "exploded and parked";
    EXPECT_EQ(credits, h->credits);
}

INSTANTIATE_TEST_SUITE_P(, GruntModels,
                         ::testing::Values(Model{"Grunt", 1.25f, Fire::Timer},
                                           Model{"GruntBrute", 1.8f, Fire::Animation},
                                           Model{"GruntScout", 0.9f, Fire::Never}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
}  // namespace enemytest
