// Enemy shots and the flying carriers, stepped at 0.02 s: bullets launch,
// end on floor, shield or player and go back to their pool; bomb droppers
// let go near the mech; a gun dropper gives up its pickup on the first hit.
#include <algorithm>

#include "FightWorld.h"
#include "common/GVars.h"
#include "enemies/EBomb.h"
#include "enemies/EBombDropper.h"
#include "enemies/EGunDropperAI.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemyPools.h"
#include "enemies/WalkerLink.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using namespace enemytest;
using vorlan::EBombDropper;
using vorlan::EnemyBullet;

class ShotWorld : public enemytest::FightWorldBase {
protected:
    Object* Fire(Vec3 at, float angle, float speed, int damage) {
        Object* b = vorlan::EnemyPools::Take("EnemyBulletRed");
        // Null when the test's pool has no free shot, which one test relies on.
        if (!b) return nullptr;
        b->transform().SetPosition(at);
        auto* e = b->GetComponent<EnemyBullet>();
        e->angle = angle;
        e->speed = speed;
        e->damage = damage;
        // Activation comes last because it launches the shot with whatever position, angle and
        // speed it then holds; a shot started behind the mech is already inactive when this call
        // returns.
        b->SetActive(true);
        return b;
    }
};

// The tag, not the layer, decides who is hurt: the Mech and Ship rows share the Player layer. The
// expected damage is 25 for the mech, the shot's own value, but 100 for the ship.
struct HitCase {
    const char* name;
    const char* layer;
    const char* tag;
    bool ends;
    int mechDamage, shipDamage;
};
class BulletHit : public ShotWorld, public ::testing::WithParamInterface<HitCase> {};

TEST_P(BulletHit, WhatTheShotMeetsDecidesItsEnd) {
    Pool("EnemyBulletRed", 1);
    MakeMech({-20, 0, 0});
    Object* wall = Block({1, 0}, {0.5f, 4}, GetParam().layer);
    wall->SetTag(GetParam().tag);
    // The wall spans x 0.75 to 1.25, so the shot at 3, moving left at 10, meets it after roughly
    // 0.18 s. In 40 frames, 0.8 s, it could travel about 8 units, still far from the mech at -20,
    // so damage can only come from the wall.
    Object* b = Fire({3, 0, 0}, 180, 10, 25);
    Frames(40);
    EXPECT_EQ(!b->activeSelf(), GetParam().ends);
    EXPECT_EQ(damageToMech, GetParam().mechDamage);
    EXPECT_EQ(shipDamage, GetParam().shipDamage);
    if (GetParam().ends) {
        EXPECT_FLOAT_EQ(b->transform().localScale().x, 0.5f);
        // The pool holds a single shot, so getting the same one back shows it was freed.
        EXPECT_EQ(vorlan::EnemyPools::Take("EnemyBulletRed"), b) << "back in its pool";
    }
}
INSTANTIATE_TEST_SUITE_P(, BulletHit,
                         ::testing::Values(HitCase{"Mech", "Player", "Player", true, 25, 0},
                                           HitCase{"Ship", "Player", "PlayerSpace", true, 0, 100},
                                           HitCase{"Floor", "Floor", "Untagged", true, 0, 0},
                                           HitCase{"Shield", "Shield", "Untagged", true, 0, 0},
                                           HitCase{"OtherWall", "Default", "Untagged", false, 0, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(ShotWorld, BulletFliesAlongItsAngle) {
    Pool("EnemyBulletRed", 1);
    MakeMech({-20, 0, 0});
    Object* b = vorlan::EnemyPools::Take("EnemyBulletRed");
    b->transform().SetPosition({0, 0, 0});
    auto* e = b->GetComponent<EnemyBullet>();
    e->angle = 135;
    e->speed = 5;
    b->SetActive(true);
    // Ten frames are 0.2 s, so at speed 5 the shot covers about 1 unit, or 0.71 along each axis.
    Frames(10);
    const Vec3 p = b->transform().position();
    EXPECT_LT(p.x, -0.5f);
    EXPECT_NEAR(p.y, -p.x, 1e-3f) << "up and left at 45 degrees";
    EXPECT_NEAR(b->transform().eulerAngles().z, 135, 0.01f);
}

TEST_F(ShotWorld, BulletStartedBehindTheMechNeverFlies) {
    Pool("EnemyBulletRed", 1);
    MakeMech({0, 0, 0});
    Object* b = Fire({-1, 0, 0}, 0, 10, 10);
    EXPECT_FALSE(b->activeSelf());
    // At speed 10 these 0.1 s would carry a flying shot 1 unit, right onto the mech.
    Frames(5);
    EXPECT_FLOAT_EQ(b->transform().position().x, -1);
    EXPECT_EQ(damageToMech, 0);
}

TEST_F(ShotWorld, BulletOutOfViewGoesBackToThePool) {
    Pool("EnemyBulletRed", 1);
    MakeMech({-200, 0, 0});
    Object* b = Fire({0, 0, 0}, 90, 40, 10);
    // Straight up at 40, the shot is about 4 units high after 5 frames and would be some 240
    // higher after 300 more.
    Frames(5);
    ASSERT_TRUE(b->activeSelf()) << "still in view";
    Frames(300);
    EXPECT_FALSE(b->activeSelf());
}

TEST_F(ShotWorld, EmptyBulletPoolYieldsNothing) {
    Pool("EnemyBulletRed", 1);
    MakeMech({-20, 0, 0});
    // Slow enough to stay in flight, this shot keeps the pool's only bullet busy during the next
    // call.
    ASSERT_TRUE(Fire({0, 0, 0}, 180, 1, 1));
    EXPECT_EQ(Fire({0, 0, 0}, 180, 1, 1), nullptr);
}

// ---- bombers

struct DropperParts {
    EBombDropper* dropper;
    Object* bomb;
};

class Bomber : public ShotWorld {
protected:
    // The dropper's art first, its bomb second.
    DropperParts Dropper(Vec3 at, float xSpeed = 3) {
        EnemyHealth* h = MakeEnemy(10, 4, at);
        Object& o = h->gameObject();
        auto* rb = o.AddComponent<Rigidbody2D>();
        rb->gravityScale = 0;
        o.AddComponent<BoxCollider2D>()->size = {2, 1};
        Object* bomb = world.CreateObject("Bomb", &o.transform());
        bomb->transform().SetLocalPosition({0, -1, 0});
        bomb->AddComponent<BoxCollider2D>()->size = {0.5f, 0.5f};
        bomb->AddComponent<vorlan::EBomb>();
        // Disabled while carried, so the bomb cannot be shot until its release enables it.
        bomb->AddComponent<EnemyHealth>()->SetEnabled(false);
        auto* d = o.AddComponent<EBombDropper>();
        d->xSpeed = xSpeed;
        return {d, bomb};
    }
};

TEST_F(Bomber, LetsGoOnlyOnceLessThanItsDistanceAheadOfTheMech) {
    MakeMech({0, 0, 0});
    auto [d, bomb] = Dropper({5.6f, 10, 0}, 1);
    d->distanceToFollow = 5;
    Frames(1);
    EXPECT_EQ(bomb->transform().parent(), &d->transform());
    // At 1 unit per second it crosses 5 ahead after 0.6 s; checks are 0.2 s apart.
    Frames(29);
    EXPECT_EQ(bomb->transform().parent(), &d->transform()) << "still 5.0 ahead or more";
    // These 11 frames bring the clock to 0.82 s, past the check at 0.8 s, when the dropper is 4.8
    // ahead.
    Frames(11);
    EXPECT_EQ(bomb->transform().parent(), nullptr);
    EXPECT_TRUE(bomb->GetComponent<EnemyHealth>()->enabled()) << "the falling bomb can be shot";
    ASSERT_TRUE(bomb->GetComponent<Rigidbody2D>());
    Frames(10);
    EXPECT_LT(bomb->transform().position().y, 9) << "falls";
    EXPECT_FALSE(d->IsInvoking("CheckDistance"));
}

TEST_F(Bomber, WithoutASecondChildNothingIsReleased) {
    MakeMech({0, 0, 0});
    auto [d, bomb] = Dropper({2, 10, 0});
    // Gone before the first frame, so a check within the 0.4 s below finds only the art child.
    world.Destroy(bomb);
    Frames(20);
    EXPECT_FALSE(d->IsInvoking("CheckDistance"));
    EXPECT_EQ(d->transform().children().size(), 1u) << "its art alone";
}

TEST_F(Bomber, BombExplodesOnTheFloorAndShakesTheScreen) {
    Pool("NormalExplosion", 1);
    Block({0, -0.5f}, {40, 1});
    MakeMech({0, 1, 0});
    auto [d, bomb] = Dropper({3, 6, 0});
    // A non-zero start shows that the blast adds 0.3 to trauma instead of setting it: 0.1 becomes
    // 0.4.
    vorlan::GVars::trauma = 0.1f;
    Frames(150);
    Object* boom = Active("NormalExplosion");
    ASSERT_TRUE(boom);
    EXPECT_NEAR(boom->transform().position().y, 0, 0.3f) << "at the contact";
    // The bomb is moved far away at once and deactivated only later, so the impact point has to be
    // read from the explosion.
    EXPECT_NEAR(bomb->transform().position().x, 5000, 5) << "parked";
    EXPECT_NEAR(vorlan::GVars::trauma, 0.4f, 1e-5f);
    EXPECT_FLOAT_EQ(special, 0.1f);
    EXPECT_EQ(damageToMech, 0) << "the bomb itself does no damage";
    Frames(60);
    EXPECT_FALSE(bomb->activeSelf());
}

TEST_F(Bomber, ShotDownItFallsTumblingAndCrashes) {
    Pool("NormalExplosion", 2);
    Block({0, -0.5f}, {80, 1});
    MakeMech({-40, 1, 0});
    auto [d, bomb] = Dropper({10, 4, 0});
    // Starting at 0.6 tells setting from adding: the crash overwrites it with 0.2 and the bomb
    // then adds 0.3, giving 0.5. In the other order the crash would wipe out the bomb's share and
    // leave 0.2.
    vorlan::GVars::trauma = 0.6f;
    Frames(2);
    auto* h = d->GetComponent<EnemyHealth>();
    h->ApplyDamage(10);
    // The second lethal hit must not pay again: credits stay at 4, the amount given to MakeEnemy.
    h->ApplyDamage(10);
    EXPECT_TRUE(d->dead);
    EXPECT_EQ(bomb->transform().parent(), nullptr) << "the bomb goes too";
    EXPECT_EQ(credits, 4);
    Frames(100);
    EXPECT_NEAR(d->transform().position().x, 10000, 5) << "parked";
    EXPECT_FLOAT_EQ(vorlan::GVars::trauma, 0.2f + 0.3f) << "crash sets 0.2, then the bomb adds 0.3";
    Frames(60);
    EXPECT_FALSE(d->gameObject().activeSelf());
}

// ---- gun dropper

TEST_F(ShotWorld, GunDropperBobsAlongAndDropsItsPickupOnTheFirstHit) {
    MakeMech({-40, 0, 0});
    Object* o = world.CreateObject("GunDropper");
    o->transform().SetPosition({0, 5, 0});
    o->AddComponent<Rigidbody2D>()->gravityScale = 0;
    o->AddComponent<BoxCollider2D>();
    // With 100 health the hit of 1 below does not kill, so the fall follows from being hit.
    o->AddComponent<EnemyHealth>()->maxHealth = 100;
    auto* g = o->AddComponent<vorlan::EGunDropperAI>();
    Frames(25);  // half a second
    const Vec3 p = o->transform().position();
    EXPECT_NEAR(p.x, -2.5f, 0.05f) << "5 units a second toward -x";
    EXPECT_LE(std::abs(p.y - 5), 0.5f + 1e-4f);
    // The bob follows the world's clock, not the dropper's own age: 0.5 x sin(20 x time), a full
    // wave about every 0.31 s.
    EXPECT_NEAR(p.y - 5, std::sin(static_cast<float>(world.time().time) * 20) * 0.5f, 1e-3f);
    o->GetComponent<EnemyHealth>()->ApplyDamage(1);
    EXPECT_TRUE(g->hit);
    EXPECT_EQ(o->layer(), Layer("EnemyIgnorePlayer"));
    Frames(25);
    EXPECT_LT(o->transform().position().y, p.y - 0.5f) << "falls once hit";
}

}  // namespace
