// Walking enemies in a world stepped at 0.02 s: the plain walker's patrol,
// the grunt's advance, halt, fire and death, the wheely's fuse and blast.
#include <algorithm>

#include "FightWorld.h"
#include "common/GVars.h"
#include "enemies/EGruntAI.h"
#include "enemies/EWheely.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemyPools.h"
#include "enemies/WalkerEnemyAI.h"
#include "enemies/WalkerLink.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

using namespace enemytest;
using vorlan::EGruntAI;
using vorlan::EnemyAI;
using vorlan::EnemyBullet;
using vorlan::EnemyWheely;

// Puts enemies together by hand, component by component, and steps them through short fights. A
// test lays ground with Block, stocks Pools where shots or explosions are wanted, places the mech,
// builds one enemy and tunes its fields before the first Frames call. It then reads the enemy's
// state and velocity, plus the tallies the fixture shares with the enemies' code: credits,
// special, damageToMech and burns. Frame counts stand for time, so many checks sit just before and
// just after a deadline.
class FightWorld : public enemytest::FightWorldBase {
protected:
    // A body 2.4 tall standing on whatever is at y = 0 when placed at y = 1.25.
    template <class T>
    T* Walker(Vec3 pos, int health = 20, int credits = 0) {
        EnemyHealth* h = MakeEnemy(health, credits, pos);
        Object& o = h->gameObject();
        o.SetLayer(Layer("Enemy"));
        auto* rb = o.AddComponent<Rigidbody2D>();
        // Without this the box could tip over on contact with the ground or a wall, and the
        // standing height would no longer be 1.2.
        rb->constraints = RigidbodyConstraints2D::FreezeRotation;
        // Half of 2.4 is 1.2, so a centre at y = 1.25 starts the body 0.05 above ground whose top
        // is y = 0.
        o.AddComponent<BoxCollider2D>()->size = {1, 2.4f};
        // Decided at compile time: the plain walker gets a circle besides its box, while a wheely
        // built by the same template has the box alone.
        if constexpr (std::is_same_v<T, EnemyAI>) o.AddComponent<CircleCollider2D>()->radius = 0.5f;
        T* w = o.AddComponent<T>();
        w->floorMask = FloorMask();
        return w;
    }
    EGruntAI* Grunt(Vec3 pos, float repeatRate = 1, bool regulus = true) {
        EnemyHealth* h = MakeEnemy(20, 5, pos);
        Object& o = h->gameObject();
        o.SetLayer(Layer("Enemy"));
        // The muzzle point comes first among the children.
        Object* gun = world.CreateObject("GunEnd", &o.transform());
        gun->transform().SetSiblingIndex(0);
        // The muzzle sits 0.8 to the left of the grunt's centre; the fire test checks that shots
        // start at this x.
        gun->transform().SetLocalPosition({-0.8f, 0.3f, 0});
        o.AddComponent<Rigidbody2D>()->constraints = RigidbodyConstraints2D::FreezeRotation;
        o.AddComponent<BoxCollider2D>()->size = {1, 2.4f};
        auto* g = o.AddComponent<EGruntAI>();
        g->floorMask = FloorMask();
        // Seconds between timed shots. Tests that call Shoot themselves or want no fire pass 100,
        // far longer than they run.
        g->repeatRate = repeatRate;
        g->regulus = regulus;
        return g;
    }
    // Takes any component on the body, since GetComponent looks up the Rigidbody2D beside it.
    static float Vx(Component* c) { return c->GetComponent<Rigidbody2D>()->velocity().x; }
};

// ---- the plain walker

struct TurnCase {
    // Becomes the test's name suffix through the lambda below, so it must be unique and made of
    // letters, digits or underscores.
    const char* name;
    bool wall;  // a wall ahead instead of a ledge
};
class WalkerTurn : public FightWorld, public ::testing::WithParamInterface<TurnCase> {};

// Either way the walker has the stretch from x = -1.5 to 1.5: the ledge block is 3 wide, and the
// walls' inner faces stand at -2 + 0.5 and 2 - 0.5. At 4 units a second that is crossed in 0.75 s,
// so it reaches the far side while the one-second lock still holds.
TEST_P(WalkerTurn, TurnsBackAndCannotTurnAgainForASecond) {
    // A ledge or a wall on both sides, closer together than a second's walk.
    if (GetParam().wall) {
        Block({0, -0.5f}, {40, 1});
        Block({-2, 2}, {1, 4});
        Block({2, 2}, {1, 4});
    } else {
        Block({0, -0.5f}, {3, 1});
    }
    EnemyAI* w = Walker<EnemyAI>({0, 1.25f, 0});
    w->direction = 1;
    int f = 0;
    // Stops on the very frame the direction flips, so the timer read next still has its fresh
    // value of 1. The limit of 50 frames is one second.
    for (; f < 50 && w->direction == 1; ++f) Frames(1);
    ASSERT_EQ(w->direction, -1) << "never turned";
    EXPECT_FLOAT_EQ(w->timer, 1);
    // 45 frames are 0.9 s, inside the lock; the 15 after them bring it to 1.2 s, past it.
    Frames(45);
    EXPECT_EQ(w->direction, -1) << "turned again within the second";
    Frames(15);
    EXPECT_EQ(w->direction, 1) << "no turn once the second had passed";
}
INSTANTIATE_TEST_SUITE_P(, WalkerTurn, ::testing::Values(TurnCase{"Ledge", false}, TurnCase{"Wall", true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(FightWorld, WalkerHitIsKnockedBackAndFreezesItsLedgeTest) {
    Block({0, -0.5f}, {40, 1});
    EnemyAI* w = Walker<EnemyAI>({0, 1.25f, 0});
    Frames(10);
    EXPECT_NEAR(Vx(w), -4, 1e-3f);
    w->GetComponent<EnemyHealth>()->ApplyDamage(5);
    // The state changes inside ApplyDamage itself, before another frame is stepped.
    EXPECT_EQ(w->myState, EnemyAI::States::hurt);
    Frames(1);
    EXPECT_GT(Vx(w), 0) << "pushed away from where it walked";
    EXPECT_GT(w->GetComponent<Rigidbody2D>()->velocity().y, 0);
    EXPECT_NEAR(w->timer, 1 - 0.02f, 1e-5f) << "no turning while hurt";
    Frames(12);
    EXPECT_EQ(w->myState, EnemyAI::States::walking);
    // The hit was 13 frames ago, or 0.26 s. Counting down from 1 leaves about 0.74, so the bound
    // shows the timer was not started again on recovery.
    EXPECT_GT(w->timer, 0.7f);
}

TEST_F(FightWorld, WalkerVanishesWhenItsHealthRunsOut) {
    Block({0, -0.5f}, {40, 1});
    MakeMech({-30, 1.5f, 0});
    EnemyAI* w = Walker<EnemyAI>({0, 1.25f, 0}, 10, 3);
    // The walker's object is gone after the kill, so this reference is what can still be asked; w
    // must not be used from then on.
    ObjectRef o = &w->gameObject();
    Frames(2);
    // Damage equal to the whole health of 10 is enough to kill: reaching zero counts.
    w->GetComponent<EnemyHealth>()->ApplyDamage(10);
    Frames(2);
    EXPECT_FALSE(o.get());
    EXPECT_EQ(credits, 3);
}

// ---- the grunt

struct ApproachCase {
    const char* name;
    float mechX;  // the grunt stands at x = 0
    float vx;     // its walk once it has settled
    // Kept apart from vx because the two can disagree: with the mech far to the right the grunt
    // stands at speed 0 yet stays in its walking state.
    EGruntAI::States state;
};
class GruntApproach : public FightWorld, public ::testing::WithParamInterface<ApproachCase> {};

TEST_P(GruntApproach, AdvancesOnAMechToItsLeftAndHaltsInRange) {
    Block({0, -0.5f}, {80, 1});
    MakeMech({GetParam().mechX, 1.5f, 0});
    EGruntAI* g = Grunt({0, 1.25f, 0}, 100);
    Frames(5);
    EXPECT_NEAR(Vx(g), GetParam().vx, 1e-3f);
    EXPECT_EQ(g->myState, GetParam().state);
}
INSTANTIATE_TEST_SUITE_P(, GruntApproach,
                         ::testing::Values(ApproachCase{"FarLeft", -20, -4, EGruntAI::States::walking},
                                           ApproachCase{"NearLeft", -13, 0, EGruntAI::States::stopped},
                                           ApproachCase{"FarRight", 20, 0, EGruntAI::States::walking},
                                           ApproachCase{"NearRight", 5, 0, EGruntAI::States::stopped}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(FightWorld, GruntHaltsAtALedgeInItsAimingPose) {
    Block({0, -0.5f}, {6, 1});
    // The mech is far out of range, so the ledge is what halts the grunt. The ground ends at x =
    // -3, and 1.2 s at 4 units a second would carry it 4.8 units, over the edge.
    MakeMech({-40, 1.5f, 0});
    EGruntAI* g = Grunt({0, 1.25f, 0}, 100);
    Frames(60);
    EXPECT_EQ(g->myState, EGruntAI::States::stopped);
    EXPECT_NEAR(Vx(g), 0, 1e-3f);
    EXPECT_GT(g->transform().position().y, 1) << "it walked off";
    EXPECT_GT(g->transform().position().x, -3);
}

struct FireCase {
    const char* name;
    bool regulus;
    float mechX;  // the grunt stands at x = 0
    float mechHealth;
    bool fires;
};
class GruntFire : public FightWorld, public ::testing::WithParamInterface<FireCase> {};

TEST_P(GruntFire, ShootsOnlyWhenArmedAndTheMechIsAliveToItsLeftWithinSight) {
    Block({0, -0.5f}, {80, 1});
    Pool("EnemyBulletRed", 3);
    Pool("MuzzlePistol", 3);
    // Placed higher than the grunt so that the aim at the mech differs from the shot's flat 180
    // degrees.
    MakeMech({GetParam().mechX, 3, 0});
    mechHealth = GetParam().mechHealth;
    EGruntAI* g = Grunt({0, 1.2f, 0}, 100, GetParam().regulus);
    // At -21 and -21.5 the grunt would still be advancing, and even two frames of walking would
    // shift the distance the case is meant to test.
    g->walkSpeed = 0;
    g->bulletSpeed = 8;
    g->bulletDamage = 12;
    Frames(2);
    g->Shoot();
    Object* shot = Active("EnemyBulletRed");
    ASSERT_EQ(shot != nullptr, GetParam().fires);
    // Cases that expect no shot end here; the rest describes the bullet and flash of one that was
    // fired.
    if (!shot) return;
    auto* b = shot->GetComponent<EnemyBullet>();
    EXPECT_FLOAT_EQ(b->angle, 180);
    // The bullet flies at 0.3 of the grunt's bulletSpeed: 8 gives 2.4.
    EXPECT_FLOAT_EQ(b->speed, 8 * 0.3f);
    EXPECT_EQ(b->damage, 12);
    EXPECT_NEAR(shot->transform().position().x, -0.8f, 1e-4f) << "leaves from the muzzle";
    Object* flash = Active("MuzzlePistol");
    ASSERT_TRUE(flash);
    // The flash aims at the mech, the shot goes straight left regardless.
    const Vec3 at = g->transform().position();
    // Measured from the grunt's own position, not from the muzzle. With the grunt at y = 1.2 and
    // the mech at (-10, 3) this is atan2(1.8, -10), about 169.8 degrees; from the muzzle it would
    // be nearly a degree more, outside the tolerance.
    const float aim = std::atan2(3 - at.y, GetParam().mechX - at.x) * 180 / 3.14159265f;
    EXPECT_NEAR(flash->transform().eulerAngles().z, aim, 0.1f);
}
// The last two cases bracket the sight limit, which lies between 21 and 21.5 units.
INSTANTIATE_TEST_SUITE_P(, GruntFire,
                         ::testing::Values(FireCase{"Armed", true, -10, 1000, true},
                                           FireCase{"Unarmed", false, -10, 1000, false},
                                           FireCase{"MechToTheRight", true, 10, 1000, false},
                                           FireCase{"MechDead", true, -10, 0, false},
                                           FireCase{"JustInSight", true, -21, 1000, true},
                                           FireCase{"OutOfSight", true, -21.5f, 1000, false}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(FightWorld, GruntFiresOnItsTimerAndAnEmptyPoolSkipsTheShot) {
    Block({0, -0.5f}, {80, 1});
    Pool("EnemyBulletRed", 1);
    MakeMech({-10, 1.5f, 0});
    Grunt({0, 1.25f, 0}, 0.5f);
    // 101 frames are 2.02 s, just past the fourth shot at 0.5, 1, 1.5 and 2 s. A shot at the very
    // start would make it five.
    Frames(101);  // two seconds
    // Taken counts requests, including those the pool of one could not meet.
    EXPECT_EQ(Taken("EnemyBulletRed"), 4);
    EXPECT_TRUE(Active("EnemyBulletRed")) << "the first shot still flies; the other three found the pool empty";
}

TEST_F(FightWorld, GruntModelsAnimationFiresThroughTheGrunt) {
    Block({0, -0.5f}, {80, 1});
    Pool("EnemyBulletRed", 2);
    MakeMech({-10, 1.5f, 0});
    EGruntAI* g = Grunt({0, 1.25f, 0}, 100);
    Object* model = world.CreateObject("Model", &g->transform());
    auto* remus = model->AddComponent<vorlan::RemusShoot>();
    Frames(1);
    remus->Shoot();
    EXPECT_TRUE(Active("EnemyBulletRed"));
    g->regulus = false;
    remus->Shoot();
    // The count stays at 1, so an unarmed grunt does not even ask the pool, and the model's call
    // passes through the same check as the grunt's own fire.
    EXPECT_EQ(Taken("EnemyBulletRed"), 1);
}

TEST_F(FightWorld, GruntDiesOnceThenExplodesAndTurnsOff) {
    Block({0, -0.5f}, {80, 1});
    Pool("NormalExplosion", 1);
    MakeMech({-30, 1.5f, 0});
    EGruntAI* g = Grunt({0, 1.25f, 0}, 100);
    ObjectRef o = &g->gameObject();
    Frames(2);
    auto* h = g->GetComponent<EnemyHealth>();
    // Leaves 5 of the 20 health; the next hit kills, and the one after it must not pay the reward
    // again.
    h->ApplyDamage(15);
    EXPECT_FALSE(g->dead);
    h->ApplyDamage(15);
    h->ApplyDamage(15);  // a second bullet in the same frame
    EXPECT_TRUE(g->dead);
    EXPECT_EQ(g->myState, EGruntAI::States::dead);
    EXPECT_EQ(o->layer(), Layer("EnemyIgnorePlayer"));
    EXPECT_FLOAT_EQ(special, 0.1f);
    EXPECT_EQ(credits, 5);
    // Remembered now because the object is moved far away when it explodes.
    const Vec3 at = o->transform().position();
    Frames(64);  // 1.28 s
    EXPECT_FALSE(Active("NormalExplosion"));
    // Now 1.32 s after death, against 1.28 s at the check before, so the explosion falls between
    // the two.
    Frames(2);
    Object* boom = Active("NormalExplosion");
    ASSERT_TRUE(boom);
    EXPECT_NEAR(boom->transform().position().y, at.y - 1, 0.1f);
    EXPECT_GT(o->transform().position().x, 9000) << "parked far away";
    EXPECT_TRUE(o->activeSelf());
    // The parked grunt stays active at first and is switched off within these two seconds.
    Frames(100);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_FLOAT_EQ(special, 0.1f);
}

TEST_F(FightWorld, GruntBurnsTheMechItTouchesUnlessDead) {
    Block({0, -0.5f}, {80, 1});
    SolidMech({-1.4f, 1.5f, 0});
    EGruntAI* g = Grunt({0, 1.2f, 0}, 100);
    // In range it stands still, so give it one shove into the mech.
    g->GetComponent<Rigidbody2D>()->SetVelocity({-20, 0});
    Frames(10);
    EXPECT_EQ(damageToMech, 50);
    // Ten frames of contact still count as a single burn.
    EXPECT_EQ(burns, 1);
    EXPECT_FLOAT_EQ(burnKnockback, 1.2f);
    EXPECT_FALSE(burnOnlyLeft);
}

// ---- the wheely

struct BlastCase {
    const char* name;
    float mechX;      // the wheely starts at x = 0
    bool touch;       // the mech is solid and the wheely runs into it
    bool shotAfterBeep;
    // The move comes after the fuse is lit, so the case shows that reach is judged when the blast
    // goes off, not at the beep.
    bool mechGetsAway;  // moved out of reach after the beep
    int damage;       // what the mech takes in all
};
class WheelyBlast : public FightWorld, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(WheelyBlast, FuseAndBlast) {
    Block({0, -0.5f}, {80, 1});
    Pool("NormalExplosion", 2);
    if (GetParam().touch) SolidMech({GetParam().mechX, 1.5f, 0});
    else MakeMech({GetParam().mechX, 1.5f, 0});
    auto* w = Walker<EnemyWheely>({0, 1.25f, 0});
    // Set apart from the 10 that an untouched wheely deals in the next test.
    w->bulletDamage = 30;
    ObjectRef o = &w->gameObject();
    Frames(2);
    if (GetParam().mechGetsAway) mech->transform().SetPosition({-12, 1.5f, 0});
    if (GetParam().shotAfterBeep) {
        // The fuse must be lit already, otherwise this would be the harmless far-away death tested
        // further down.
        ASSERT_TRUE(w->goneOff);
        w->GetComponent<EnemyHealth>()->ApplyDamage(100);
        EXPECT_TRUE(w->dead);
    }
    Frames(30);
    EXPECT_EQ(damageToMech, GetParam().damage);
    EXPECT_EQ(burns, GetParam().damage > 0 ? 1 : 0);
    if (GetParam().damage > 0) {
        EXPECT_TRUE(burnOnlyLeft);
    }
    // Holds for each case, the missed mech included: the blast parks the wheely, takes an
    // explosion and leaves the trauma at 0.3 whether or not anyone is hurt.
    EXPECT_GT(o->transform().position().x, 9000) << "blew up and parked";
    EXPECT_TRUE(Active("NormalExplosion"));
    EXPECT_NEAR(vorlan::GVars::trauma, 0.3f, 1e-5f);
}
INSTANTIATE_TEST_SUITE_P(, WheelyBlast,
                         ::testing::Values(BlastCase{"FuseNearMech", -3.5f, false, false, false, 30},
                                           BlastCase{"MechGotAway", -3.5f, false, false, true, 0},
                                           BlastCase{"TouchesTheMech", -1.5f, true, false, false, 30},
                                           BlastCase{"ShotAfterTheBeep", -3.5f, false, true, false, 30}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(FightWorld, WheelyTouchBlowsUpAtOnceEvenWithTheFuseLit) {
    Block({0, -0.5f}, {80, 1});
    Pool("NormalExplosion", 2);
    SolidMech({-4.5f, 1.5f, 0});
    auto* w = Walker<EnemyWheely>({0, 1.25f, 0});
    w->goneOff = true;  // lit long ago: no beep of its own
    // The fuse would end after 5 s but the test runs 1.2 s, so the blast has to come from the
    // touch.
    w->Invoke("Explode", 5);
    Frames(60);
    EXPECT_GT(w->transform().position().x, 9000);
    EXPECT_EQ(damageToMech, 10);
}

TEST_F(FightWorld, WheelyShotDownFarAwayExplodesHarmlessly) {
    Block({0, -0.5f}, {80, 1});
    Pool("NormalExplosion", 2);
    MakeMech({-30, 1.5f, 0});
    auto* w = Walker<EnemyWheely>({0, 1.25f, 0});
    ObjectRef o = &w->gameObject();
    Frames(2);
    w->GetComponent<EnemyHealth>()->ApplyDamage(100);
    // A second hit on the dead wheely must leave special at 0.1.
    w->GetComponent<EnemyHealth>()->ApplyDamage(100);
    EXPECT_FLOAT_EQ(special, 0.1f);
    EXPECT_EQ(o->layer(), Layer("EnemyIgnorePlayer"));
    // 99 frames are 1.98 s and the two after them make 2.02 s, which pins the delay to two
    // seconds.
    Frames(99);
    EXPECT_FALSE(Active("NormalExplosion"));
    Frames(2);
    EXPECT_TRUE(Active("NormalExplosion"));
    EXPECT_GT(o->transform().position().x, 9000);
    Frames(101);
    EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(damageToMech, 0);
}

// No pool is stocked here. With walkSpeed at 0 the wheely stays near the mech without touching it,
// so its fuse lights; after 1.2 s, twice what the blast cases allow, it has neither hurt the mech
// nor been parked.
TEST_F(FightWorld, WheelyWithoutAnExplosionNeverBlowsUp) {
    Block({0, -0.5f}, {80, 1});
    MakeMech({-3.5f, 1.5f, 0});
    auto* w = Walker<EnemyWheely>({0, 1.25f, 0});
    w->walkSpeed = 0;
    Frames(60);
    EXPECT_TRUE(w->goneOff);
    EXPECT_EQ(damageToMech, 0);
    EXPECT_LT(w->transform().position().x, 100);
    EXPECT_TRUE(w->gameObject().activeSelf());
}

TEST_F(FightWorld, WheelyRollsFasterTowardPlusX) {
    Block({0, -0.5f}, {80, 1});
    MakeMech({-30, 1.5f, 0});
    auto* left = Walker<EnemyWheely>({0, 1.25f, 0});
    auto* right = Walker<EnemyWheely>({5, 1.25f, 0});
    // Without this it would roll left like the other one; the speeds are 4 to the left and 6 to
    // the right.
    right->direction = 1;
    Frames(5);
    EXPECT_NEAR(Vx(left), -4, 1e-3f);
    EXPECT_NEAR(Vx(right), 6, 1e-3f);
}

}  // namespace
