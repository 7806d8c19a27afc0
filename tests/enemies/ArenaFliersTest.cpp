// The arena's fliers as their templates build them, stepped at 0.02 s: the
// bomber lets its bomb go near the mech and the bomb blows up on the floor;
// the gun dropper bobs along and the first hit knocks it down.
#include <cmath>
#include <memory>

#include "FightWorld.h"
#include "common/GVars.h"
#include "enemies/EBombDropper.h"
#include "enemies/EGunDropperAI.h"
#include "platform/render/VectorArt.h"

namespace {

using namespace enemytest;

class ArenaFliers : public FightWorldBase {
protected:
    void SetUp() override {
        FightWorldBase::SetUp();
        world.SetAssetRoot(VORLAN_ASSETS);
        VectorArt::SetAssetRoot(VORLAN_ASSETS);  // the templates draw the game's own art
    }
};

TEST_F(ArenaFliers, TheBomberDropsItsBombNearTheMechAndItBlowsUpOnTheFloor) {
    Pool("NormalExplosion", 2);
    Block({0, -0.5f}, {80, 1});
    MakeMech({0, 1, 0});
    Object* bomber = Spawn("Bomber", {14, 6, 0});
    ASSERT_TRUE(bomber);
    auto* dropper = bomber->GetComponent<vorlan::EBombDropper>();
    ASSERT_TRUE(dropper);
    ASSERT_EQ(bomber->transform().childCount(), 2) << "glow first, bomb second";
    Object* bomb = &bomber->transform().GetChild(1)->gameObject();
    ASSERT_TRUE(bomb->GetComponent<EnemyHealth>());
    EXPECT_FALSE(bomb->GetComponent<EnemyHealth>()->enabled()) << "carried, it cannot be shot";

    Frames(100);  // two seconds: still more than 5 ahead
    EXPECT_LT(bomber->transform().position().x, 14 - 4);
    EXPECT_EQ(bomb->transform().parent(), &bomber->transform());

    Frames(100);
    EXPECT_EQ(bomb->transform().parent(), nullptr) << "let go once less than 5 ahead";
    EXPECT_TRUE(bomb->GetComponent<EnemyHealth>()->enabled());

    Frames(150);
    Object* boom = Active("NormalExplosion");
    ASSERT_TRUE(boom) << "the bomb reached the floor";
    EXPECT_NEAR(boom->transform().position().y, 0, 0.4f);
    EXPECT_GT(vorlan::GVars::trauma, 0);
    EXPECT_EQ(damageToMech, 0) << "a blast beside the mech is harmless";
    EXPECT_FALSE(dropper->dead) << "the bomber flies on";

    auto* h = bomber->GetComponent<EnemyHealth>();
    h->ApplyDamage(h->health);
    EXPECT_TRUE(dropper->dead);
    EXPECT_EQ(credits, 15);
}

TEST_F(ArenaFliers, TheGunDropperBobsAlongUntilTheFirstHitKnocksItDown) {
    MakeMech({-40, 0, 0});
    Object* o = Spawn("GunDropper", {10, 4.6f, 0});
    ASSERT_TRUE(o);
    auto* ai = o->GetComponent<vorlan::EGunDropperAI>();
    ASSERT_TRUE(ai);
    Frames(50);
    const Vec3 p = o->transform().position();
    EXPECT_NEAR(p.x, 10 - ai->MoveSpeed, 0.1f) << "a second toward -x";
    EXPECT_LE(std::abs(p.y - 4.6f), ai->magnitude + 1e-3f);

    o->GetComponent<EnemyHealth>()->ApplyDamage(1);
    EXPECT_TRUE(ai->hit);
    EXPECT_EQ(o->layer(), Layer("EnemyIgnorePlayer"));
    Frames(50);
    EXPECT_LT(o->transform().position().y, p.y - 1) << "falls once hit";
}

}  // namespace
