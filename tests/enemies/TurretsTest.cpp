// The turrets as their templates build them: the mounted turret's firing
// window, aim and rhythm and its head breaking off; the flying turret's
// station keeping, knockback, ramming and firing chain; the kamikaze's
// homing, fuse and blast; the turret door's rhythm; the mortar's lob.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>

#include "FightWorld.h"
#include "enemies/EFlyingTurret.h"
#include "enemies/EKamikazeTurret.h"
#include "enemies/ETurrentAI.h"
#include "enemies/ETurretDoor.h"
#include "platform/anim/Animator.h"

namespace enemytest {
namespace {

using vorlan::DestroyOnFloor;
using vorlan::EFlyingTurret;
using vorlan::EKamikazeTurret;
using vorlan::EMortar;
using vorlan::ETurrentAI;
using vorlan::ETurretDoor;

// Heading of the line between two points in degrees, z ignored, in the range -180 to 180. From (0,
// 0) to (-10, -4) it gives about -158.2. Callers compare results as plain numbers, so nothing here
// folds 180 onto -180.
float Degrees(Vec3 from, Vec3 to) {
    return std::atan2(to.y - from.y, to.x - from.x) * 180 / std::numbers::pi_v<float>;
}

// Every turret test runs on this fixture. It sends the enemies' pool requests to the test's own
// pool and logs each requested tag, so shots, flashes and blasts can be counted by what was asked
// for.
class Turrets : public FightWorldBase {
protected:
    void SetUp() override {
        FightWorldBase::SetUp();
        world.SetAssetRoot(VORLAN_ASSETS);
        VectorArt::SetAssetRoot(VORLAN_ASSETS);
        // The lambda captures nothing. It logs the tag before searching, so a request counts even
        // when no object is left to hand out and null is returned.
        vorlan::EnemyPools::takeTagged = [](std::string_view tag) -> Object* {
            taken.emplace_back(tag);
            // Only inactive objects are handed out, and they are returned still inactive:
            // switching one on is left to the code that asked. The null check skips entries whose
            // object has been destroyed.
            for (auto& r : pool)
                if (Object* o = r.get(); o && !o->activeSelf() && o->CompareTag(tag)) return o;
            return nullptr;
        };
        for (const char* name : {"EnemyBulletPurple", "EnemyBulletRed", "MuzzleMG", "MuzzlePistol", "NormalExplosion",
                                 "NormalExplosionSansDecal"})
            Pool(name, 12);
    }
    void TearDown() override {
        // The hook is global and would outlive the test, so it is cleared before the base class
        // tears the world down.
        vorlan::EnemyPools::takeTagged = nullptr;
        FightWorldBase::TearDown();
    }
    // Pooled copies of a real template (bombs, door shots).
    void PoolTemplate(const char* name, int n, const char* tag = nullptr) {
        // The copies are parked at y = -50, well below the action. A failing assertion here
        // returns from this helper only; the calling test carries on.
        for (int i = 0; i < n; ++i) {
            Object* o = Spawn(name, {0, -50, 0});
            ASSERT_TRUE(o);
            o->SetName(name);
            // The tag is replaced only when the enemy asks for its shot under another name than
            // the template's. The door, for example, requests "Enemy Bullet" but the pooled
            // template is EnemyBulletOrb.
            if (tag) o->SetTag(tag);
            // The copies must end up inactive, because the pool hook passes over active objects.
            o->SetActive(false);
            pool.emplace_back(o);
        }
    }
    // Returns the last active match in pool order, which need not be the most recently fired one.
    // The tests call it when exactly one shot has been requested, so the two agree. Null means no
    // such shot is active.
    vorlan::EnemyBullet* LastShot(const char* name) {
        vorlan::EnemyBullet* last = nullptr;
        for (auto& r : pool)
            if (Object* o = r.get(); o && o->name() == name && o->activeSelf()) last = o->GetComponent<vorlan::EnemyBullet>();
        return last;
    }
    static void Kill(Object& enemy) {
        auto* h = enemy.GetComponent<EnemyHealth>();
        ASSERT_TRUE(h);
        // The damage is taken from the current health plus a margin, so the blow is deadly
        // whatever health the template gives.
        h->ApplyDamage(h->health + 100);
    }
    static float Seconds(int frames) { return frames * 0.02f; }
};

// ---------------------------------------------------------------- mounted turrets

struct WindowCase {
    // Also becomes the suffix of the generated test name, so it must be unique in the suite and
    // hold only letters, digits and underscores.
    const char* name;
    const char* turret;
    Vec3 mechAt;  // the turret stands at (0, 0)
    bool fires;
};
// GoogleTest finds this overload by argument lookup and prints the case's name in failure messages
// instead of its raw bytes.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class TurretWindow : public Turrets, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(TurretWindow, FiresOnlyAtAMechInItsWindowAimingAboveOrBelowIt) {
    const WindowCase& c = GetParam();
    MakeMech(c.mechAt);
    Object* t = Spawn(c.turret, {0, 0, 0});
    ASSERT_TRUE(t);
    Frames(100);  // 2 s: the first shot is due at 1.5 s
    auto* ai = t->GetComponent<ETurrentAI>();
    ASSERT_TRUE(ai);
    // A turret that holds its fire must not flash either, so both requests are checked. The return
    // is needed because everything below inspects a shot.
    if (!c.fires) {
        EXPECT_EQ(Taken("EnemyBulletPurple"), 0);
        EXPECT_EQ(Taken("MuzzleMG"), 0);
        return;
    }
    EXPECT_EQ(Taken("EnemyBulletPurple"), 1);
    EXPECT_EQ(Taken("MuzzleMG"), 1);
    vorlan::EnemyBullet* shot = LastShot("EnemyBulletPurple");
    ASSERT_TRUE(shot);
    // The expected aim point is off the mech's position: 2 above it for a ceiling turret, 1 below
    // it for a floor turret. With the mech at (-8, 4), a floor turret aims at (-8, 3), a heading
    // of about 159.4 degrees.
    const Vec3 aimAt = c.mechAt + Vec3{0, ai->ceiling ? 2.0f : -1.0f, 0};
    EXPECT_NEAR(shot->angle, Degrees(t->transform().position(), aimAt), 0.01f);
    EXPECT_FLOAT_EQ(shot->speed, ai->bulletSpeed);
    EXPECT_EQ(shot->damage, ai->bulletDamage);
}

// The cases sit on both sides of each edge. At 23.5 to the left the ceiling turret fires and at 24
// it does not; a mech level with it or above it is ignored. The floor turret does fire at level
// and higher mechs, but neither kind fires to its right.
INSTANTIATE_TEST_SUITE_P(
    , TurretWindow,
    ::testing::Values(WindowCase{"CeilingMechBelowLeft", "CeilingTurret", {-10, -6, 0}, true},
                      WindowCase{"CeilingMechJustInRange", "CeilingTurret", {-23.5f, -6, 0}, true},
                      WindowCase{"CeilingMechAt24", "CeilingTurret", {-24, -6, 0}, false},
                      WindowCase{"CeilingMechLevel", "CeilingTurret", {-10, 0, 0}, false},
                      WindowCase{"CeilingMechAbove", "CeilingTurret", {-10, 3, 0}, false},
                      WindowCase{"CeilingMechToTheRight", "CeilingTurret", {10, -6, 0}, false},
                      WindowCase{"FloorMechLeft", "FloorTurret", {-12, 0, 0}, true},
                      WindowCase{"FloorMechAboveLeft", "FloorTurret", {-8, 4, 0}, true},
                      WindowCase{"FloorMechToTheRight", "FloorTurret", {6, 0, 0}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Turrets, FirstShotAfterTheStartDelayThenOneEveryRepeat) {
    MakeMech({-10, -6, 0});
    Object* t = Spawn("CeilingTurret", {0, 0, 0});
    ASSERT_TRUE(t);
    auto* ai = t->GetComponent<ETurrentAI>();
    ASSERT_TRUE(ai);
    int frames = 0;
    // Runs the world on to an absolute time and returns the shots requested so far. Times must be
    // passed in rising order, since only the difference from the last call is run. Rounding
    // matters: 1.4 s must become 70 frames, and truncating a quotient just under 70 would lose
    // one.
    auto at = [&](float s) {
        const int until = static_cast<int>(std::lround(s / 0.02f));
        Frames(until - frames);
        frames = until;
        return Taken("EnemyBulletPurple");
    };
    EXPECT_EQ(at(ai->timeToStartShooting - 0.1f), 0);
    EXPECT_EQ(at(ai->timeToStartShooting + 0.1f), 1);
    EXPECT_EQ(at(ai->timeToStartShooting + ai->timeToRepeatShooting + 0.1f), 2);
    // The first shot plus three repeats makes four. The 0.1 s margin is five frames, so the check
    // does not depend on the exact frame of the shot.
    EXPECT_EQ(at(ai->timeToStartShooting + 3 * ai->timeToRepeatShooting + 0.1f), 4);
    // Two more repeat periods pass with the mech at zero health, and the total has to stay at
    // four.
    mechHealth = 0;
    EXPECT_EQ(at(ai->timeToStartShooting + 5 * ai->timeToRepeatShooting + 0.1f), 4) << "not at a dead mech";
}

struct AimCase {
    const char* turret;
    Vec3 mechAt;
};
void PrintTo(const AimCase& c, std::ostream* os) { *os << c.turret << " at " << c.mechAt.x << "," << c.mechAt.y; }
class TurretAim : public Turrets, public ::testing::WithParamInterface<AimCase> {};

// The head is compared with the line to the mech's own position, while the bullet's heading in the
// window test includes a vertical offset. Recoil is then measured along that same line.
TEST_P(TurretAim, HeadTurnsItsGunTowardTheMechAndKicksWhenItFires) {
    MakeMech(GetParam().mechAt);
    Object* t = Spawn(GetParam().turret, {0, 0, 0});
    ASSERT_TRUE(t);
    Frames(40);  // unfolded
    Transform* head = Part(*t, "Head");
    ASSERT_TRUE(head);
    Transform* model = head->Find("HeadModel");
    Transform* barrel = head->Find("HeadModel/Barrel");
    ASSERT_TRUE(model && barrel);
    // The gun is drawn along the model's x axis.
    const Vec3 gun = model->TransformVector({1, 0, 0});
    const Vec3 to = GetParam().mechAt - head->position();
    EXPECT_NEAR(std::atan2(gun.y, gun.x), std::atan2(to.y, to.x), 0.02f);
    EXPECT_NEAR(gun.z, 0, 1e-3f) << "the gun lies in the picture";

    // Unit vector from the head toward the mech; an offset of (-8, -6) gives (-0.8, -0.6).
    const Vec3 onAim = (to * (1 / std::sqrt(to.x * to.x + to.y * to.y)));
    // Projects the barrel's offset from the head onto the aim line. Recoil therefore shows up as a
    // smaller number whichever way the gun points, and one rest value serves every case.
    auto along = [&] {
        const Vec3 d = barrel->position() - head->position();
        return d.x * onAim.x + d.y * onAim.y;
    };
    const float rest = along();
    float least = rest;
    const int before = Taken("EnemyBulletPurple");
    // Steps one frame at a time so that sampling starts right at the shot. The cap of 100 frames
    // ends the wait if no shot comes, and the recoil check then fails.
    for (int i = 0; i < 100 && Taken("EnemyBulletPurple") == before; ++i) Frames(1);
    for (int i = 0; i < 6; ++i) {
        Frames(1);
        // Keeps the smallest reach over six frames, because the deepest point of the kick can fall
        // on any of them.
        least = std::min(least, along());
    }
    EXPECT_LT(least, rest - 0.1f) << "the barrel recoils";
    Frames(20);
    EXPECT_NEAR(along(), rest, 0.02f) << "and runs out again";
}

INSTANTIATE_TEST_SUITE_P(, TurretAim,
                         ::testing::Values(AimCase{"CeilingTurret", {-8, -6, 0}}, AimCase{"CeilingTurret", {-3, -9, 0}},
                                           AimCase{"CeilingTurret", {-15, -2, 0}}, AimCase{"FloorTurret", {-9, 0, 0}},
                                           AimCase{"FloorTurret", {-5, 6, 0}}));

struct DeathCase {
    const char* turret;
    // Selects which motion is expected of the head after it breaks off: a sideways kick with spin,
    // or a straight drop.
    bool tumbles;
};
class TurretDeath : public Turrets, public ::testing::WithParamInterface<DeathCase> {};

TEST_P(TurretDeath, HeadBreaksOffFallsAndBlowsUpOnTheFloorThenTheWreckTurnsOff) {
    MakeMech({-10, -6, 0});
    Block({0, -9}, {40, 2});  // floor top at y = -8
    // An extra parent above the turret, there so the end of the test can check that the parent is
    // switched off along with the wreck.
    Object* holder = world.CreateObject("Holder");
    Object* t = Spawn(GetParam().turret, {0, 0, 0});
    ASSERT_TRUE(t);
    t->transform().SetParent(&holder->transform());
    Frames(5);
    Transform* head = Part(*t, "Head");
    ASSERT_TRUE(head);
    // The head and its object are looked up while it is still part of the turret, because dying
    // detaches it. All later checks go through these references.
    Object& h = head->gameObject();
    Kill(*t);
    EXPECT_EQ(head->parent(), nullptr) << "broken off";
    EXPECT_EQ(h.layer(), 14);
    auto* body = h.GetComponent<Rigidbody2D>();
    ASSERT_TRUE(body);
    EXPECT_FLOAT_EQ(body->gravityScale, 2);
    // The colliders swap roles at death: the turret's own is turned off and the head's is on, so
    // the falling head can meet the floor.
    EXPECT_FALSE(t->GetComponent<CircleCollider2D>()->enabled());
    EXPECT_TRUE(h.GetComponent<CircleCollider2D>()->enabled());
    const Quat start = head->rotation();
    Frames(2);
    if (GetParam().tumbles) {
        EXPECT_GT(body->velocity().x, 1) << "a floor turret's head is kicked up and away";
        EXPECT_GT(Quat::Angle(start, head->rotation()), 0.5f);
    } else {
        EXPECT_NEAR(body->velocity().x, 0, 0.01f);
        EXPECT_LT(Quat::Angle(start, head->rotation()), 0.01f) << "a ceiling turret's head drops without spinning";
    }
    // Taken after the death, so any later rise in this count means a wreck has fired.
    const int shots = Taken("EnemyBulletPurple");
    // Waits at most 200 frames, or 4 s, for the head to land.
    for (int i = 0; i < 200 && Taken("NormalExplosion") == 0; ++i) Frames(1);
    ASSERT_EQ(Taken("NormalExplosion"), 1) << "it never reached the floor";
    EXPECT_NEAR(special, 0.1f, 1e-5f);
    EXPECT_GE(vorlan::GVars::trauma, 0.3f - 1e-5f);
    Transform* model = head->Find("HeadModel");
    ASSERT_TRUE(model);
    EXPECT_GT(model->position().x, 5000) << "the model is parked out of sight";
    // The blast must not repeat while the head is still in the world. These 30 frames and the next
    // 40 make up the 1.4 s after which head and holder must be inactive.
    Frames(30);
    EXPECT_EQ(Taken("NormalExplosion"), 1) << "one blast for one head";
    Frames(40);  // 1.4 s after the blast
    EXPECT_FALSE(h.activeSelf());
    EXPECT_FALSE(holder->activeSelf()) << "the turret's parent goes with it";
    EXPECT_EQ(Taken("EnemyBulletPurple"), shots) << "a dead turret never fires";
}

INSTANTIATE_TEST_SUITE_P(, TurretDeath,
                         ::testing::Values(DeathCase{"CeilingTurret", false}, DeathCase{"FloorTurret", true}));

TEST_F(Turrets, UnfoldingAnimationStopsThreeSecondsAfterTheStart) {
    MakeMech({-10, -6, 0});
    Object* t = Spawn("CeilingTurret", {0, 0, 0});
    ASSERT_TRUE(t);
    Transform* arm = Part(*t, "Arm");
    ASSERT_TRUE(arm);
    Frames(2);
    EXPECT_LT(arm->localScale().y, 0.5f) << "the strut starts folded";
    Frames(60);
    EXPECT_NEAR(arm->localScale().y, 1, 0.01f) << "and telescopes out";
    // At this point 62 frames have run, 1.24 s, and the animator must still be on. The next 100
    // bring it to 3.24 s, just past the three-second cut-off.
    EXPECT_TRUE(t->GetComponent<Animator>()->enabled());
    Frames(100);
    EXPECT_FALSE(t->GetComponent<Animator>()->enabled());
}

TEST_F(Turrets, AMechThatWalksIntoALiveTurretIsHurtAndBurnedButNotByAWreck) {
    Object* t = Spawn("FloorTurret", {0, 0, 0});
    ASSERT_TRUE(t);
    SolidMech({-4, 2, 0});
    auto* body = mech->AddComponent<Rigidbody2D>();
    // Without gravity the mech flies level, so its path depends only on the velocity set below.
    body->gravityScale = 0;
    Frames(2);
    body->SetVelocity({8, 0});
    // At 8 units a second the mech moves 0.16 a frame. Forty frames carry it up to 6.4 units,
    // enough to cross the turret from x = -4.
    for (int i = 0; i < 40 && burns == 0; ++i) Frames(1);
    EXPECT_EQ(burns, 1);
    EXPECT_FALSE(burnOnlyLeft);
    EXPECT_FLOAT_EQ(burnKnockback, 1);
    EXPECT_GE(damageToMech, ETurrentAI::kContactDamage);

    // Puts the mech back at its starting point so the second run follows the same path, this time
    // against a dead turret.
    body->SetPosition({-4, 2});
    Frames(2);
    Kill(*t);
    // The damage total only has to stay unchanged from here, so whatever the first contact cost
    // does not matter.
    const int hurt = damageToMech;
    body->SetVelocity({8, 0});
    Frames(40);
    EXPECT_EQ(burns, 1) << "a dead turret burns nothing";
    EXPECT_EQ(damageToMech, hurt);
}

// ---------------------------------------------------------------- flying turret

TEST_F(Turrets, FlyingTurretKeepsStationAboveAndAheadOfTheMechAndFacesIt) {
    MakeMech({0, 0, 0});
    Object* f = Spawn("FlyingTurret", {-4, 1, 0});
    ASSERT_TRUE(f);
    auto* ai = f->GetComponent<EFlyingTurret>();
    ASSERT_TRUE(ai);
    Frames(140);  // 2.8 s, before it may first change station
    // The station is an offset from the mech rather than a fixed place. The check allows 2.2 units
    // on each axis, as the turret hovers near it and does not sit on it.
    const Vec3 station = mech->transform().position() + ai->desiredPos;
    const Vec3 p = f->transform().position();
    EXPECT_NEAR(p.x, station.x, 2.2f);
    EXPECT_NEAR(p.y, station.y, 2.2f);
    Transform* model = Part(*f, "Model");
    ASSERT_TRUE(model);
    // This model's gun points along its negative x axis, the opposite of the mounted turret's
    // head.
    const Vec3 nose = model->TransformVector({-1, 0, 0});
    const Vec3 to = mech->transform().position() - p;
    EXPECT_NEAR(std::atan2(nose.y, nose.x), std::atan2(to.y, to.x), 0.03f) << "its gun faces the mech";
}

TEST_F(Turrets, FlyingTurretFiresEveryFewTenthsUntilTheMechIsDownAndAgainWhenReenabled) {
    MakeMech({0, 0, 0});
    Object* f = Spawn("FlyingTurret", {6, 5, 0});
    ASSERT_TRUE(f);
    auto* ai = f->GetComponent<EFlyingTurret>();
    // Stops three frames short of the start delay and then runs six, so the first shot must fall
    // within three frames of its due time.
    Frames(static_cast<int>(ai->timeToStartShooting / 0.02f) - 3);
    EXPECT_EQ(Taken("EnemyBulletRed"), 0);
    Frames(6);
    EXPECT_EQ(Taken("EnemyBulletRed"), 1);
    EXPECT_EQ(Taken("MuzzlePistol"), 1);
    vorlan::EnemyBullet* shot = LastShot("EnemyBulletRed");
    ASSERT_TRUE(shot);
    // The shot travels at twice the component's bulletSpeed field, so changing that field changes
    // the real speed by double.
    EXPECT_FLOAT_EQ(shot->speed, ai->bulletSpeed * 2);
    EXPECT_EQ(shot->damage, ai->bulletDamage);
    Frames(500);  // 10 s: one shot every 0.7..1.1 s
    const int shots = Taken("EnemyBulletRed") - 1;
    // The longest gap gives the fewest shots and the shortest gap the most. With gaps of 0.7 to
    // 1.1 s, ten seconds allow from 9 to 15. The added one covers a last shot that just fits in.
    EXPECT_GE(shots, static_cast<int>(10 / ai->shootRepeat.y));
    EXPECT_LE(shots, static_cast<int>(10 / ai->shootRepeat.x) + 1);

    mechHealth = 0;
    Frames(100);
    const int stopped = Taken("EnemyBulletRed");
    // Giving the mech its health back does not restart the firing: three more seconds must pass
    // without a shot. Only switching the turret off and on begins a new chain, again after the
    // start delay.
    mechHealth = 1000;
    Frames(150);
    EXPECT_EQ(Taken("EnemyBulletRed"), stopped) << "the chain ended with the mech's health";
    f->SetActive(false);
    f->SetActive(true);
    Frames(static_cast<int>(ai->timeToStartShooting / 0.02f) + 3);
    EXPECT_EQ(Taken("EnemyBulletRed"), stopped + 1) << "enabled again, it fires again";
}

TEST_F(Turrets, FlyingTurretHitIsPushedAwayAndCostsTwiceTheDamage) {
    MakeMech({-30, -20, 0});
    Object* f = Spawn("FlyingTurret", {0, 0, 0});
    ASSERT_TRUE(f);
    Frames(2);
    auto* h = f->GetComponent<EnemyHealth>();
    auto* body = f->GetComponent<Rigidbody2D>();
    auto* ai = f->GetComponent<EFlyingTurret>();
    const int before = h->health;
    // The velocity before the hit is subtracted later, so motion already under way is not counted
    // as knockback.
    const Vec2 v0 = body->velocity();
    // The hit lies 2 to the left and 0.5 above the turret, so the push has to go right and down.
    const Vec3 hit = f->transform().position() + Vec3{-2, 0.5f, 0};
    h->ApplyDamage(10);
    h->ApplyKnockback(hit, 10);
    EXPECT_EQ(h->health, before - 20);
    Frames(1);
    const Vec2 dv = body->velocity() - v0;
    // The expected push grows with the distance from the hit point, here about 2.06, and is
    // divided by the mass. The 30 percent tolerance leaves room for other changes to the velocity
    // during that frame.
    const float expected = ai->knockBackForce * 2 * std::sqrt(2 * 2 + 0.5f * 0.5f) / body->mass;
    EXPECT_GT(dv.x, 0) << "pushed away from the hit";
    EXPECT_LT(dv.y, 0);
    EXPECT_NEAR(std::hypot(dv.x, dv.y), expected, expected * 0.3f);
}

TEST_F(Turrets, FlyingTurretRammingTheMechBurnsItAndCostsTheDroneTen) {
    SolidMech({0, 0, 0});
    Object* f = Spawn("FlyingTurret", {1.9f, 0, 0});
    ASSERT_TRUE(f);
    auto* h = f->GetComponent<EnemyHealth>();
    Frames(1);
    // Health is read after the first frame and before the ram, so the ten points lost can be
    // pinned on the contact.
    const int before = h->health;
    f->GetComponent<Rigidbody2D>()->SetVelocity({-15, 0});
    for (int i = 0; i < 30 && burns == 0; ++i) Frames(1);
    EXPECT_EQ(burns, 1);
    EXPECT_TRUE(burnOnlyLeft);
    EXPECT_EQ(damageToMech, 50);
    EXPECT_EQ(h->health, before - 10);
}

TEST_F(Turrets, FlyingTurretShotDownSmokesFallsAndExplodesOnTheFloor) {
    MakeMech({-10, -6, 0});
    Block({0, -9}, {40, 2});
    Object* f = Spawn("FlyingTurret", {0, 0, 0});
    ASSERT_TRUE(f);
    Frames(5);
    Transform* smoke = Part(*f, "Smoke");
    Transform* model = Part(*f, "Model");
    ASSERT_TRUE(smoke && model);
    EXPECT_FALSE(smoke->gameObject().activeSelf());
    Kill(*f);
    EXPECT_TRUE(f->GetComponent<EFlyingTurret>()->dead);
    EXPECT_TRUE(smoke->gameObject().activeSelf());
    const int shots = Taken("EnemyBulletRed");
    for (int i = 0; i < 200 && Taken("NormalExplosion") == 0; ++i) Frames(1);
    ASSERT_EQ(Taken("NormalExplosion"), 1);
    EXPECT_FALSE(model->gameObject().activeSelf()) << "the model is gone";
    EXPECT_NEAR(special, 0.1f, 1e-5f);
    // These 55 frames are 1.1 s, after which the wreck must have switched itself off.
    Frames(55);
    EXPECT_FALSE(f->activeSelf());
    EXPECT_EQ(Taken("EnemyBulletRed"), shots);
}

// ---------------------------------------------------------------- kamikaze

TEST_F(Turrets, KamikazeWaitsThenHomesInAtItsSpeed) {
    MakeMech({0, 0, 0});
    Object* k = Spawn("Kamikaze", {14, 0, 0});
    ASSERT_TRUE(k);
    auto* ai = k->GetComponent<EKamikazeTurret>();
    Frames(50);
    EXPECT_FALSE(ai->isFollowing);
    EXPECT_NEAR(k->transform().position().x, 14, 0.01f) << "it waits";
    // Moves it half a unit inside the follow distance, which is read from the component so the
    // test holds if that distance is tuned.
    k->transform().SetPosition({ai->distanceToFollow - 0.5f, 0, 0});
    Frames(2);
    ASSERT_TRUE(ai->isFollowing);
    // The start is measured once the chase is on. The next 25 frames are half a second, hence the
    // followSpeed times 0.5 below.
    const float x0 = k->transform().position().x;
    Frames(25);
    EXPECT_NEAR(x0 - k->transform().position().x, ai->followSpeed * 0.5f, 0.15f);
    EXPECT_FALSE(ai->goneOff);
}

struct BlastCase {
    const char* name;
    float distance;  // held still at this distance from the mech
    bool fuse;
    bool hurts;
};
void PrintTo(const BlastCase& c, std::ostream* os) { *os << c.name; }
class KamikazeBlast : public Turrets, public ::testing::WithParamInterface<BlastCase> {};

TEST_P(KamikazeBlast, FuseLightsWithinFourUnitsAndTheBlastHurtsWithinTwo) {
    const BlastCase& c = GetParam();
    MakeMech({0, 0, 0});
    Object* k = Spawn("Kamikaze", {c.distance, 0, 0});
    ASSERT_TRUE(k);
    auto* ai = k->GetComponent<EKamikazeTurret>();
    // With no speed the kamikaze stays at the distance under test, so fuse range and blast range
    // can be checked apart from its homing.
    ai->followSpeed = 0;
    Frames(2);
    EXPECT_EQ(ai->goneOff, c.fuse);
    // Together with the two frames above this makes 0.44 s, still short of the half-second fuse.
    // The ten frames that follow reach 0.64 s, so the blast has to fall in between.
    Frames(20);  // 0.4 s
    EXPECT_EQ(Taken("NormalExplosionSansDecal"), 0) << "not before half a second";
    Frames(10);
    EXPECT_EQ(Taken("NormalExplosionSansDecal"), c.fuse ? 1 : 0);
    EXPECT_EQ(damageToMech, c.hurts ? ai->bulletDamage : 0);
    if (c.fuse) {
        EXPECT_GT(k->transform().position().x, 5000) << "parked";
        EXPECT_NEAR(vorlan::GVars::trauma, 0.3f, 1e-5f);
        Frames(105);
        EXPECT_FALSE(k->activeSelf());
    }
}

// Three distances separate the two ranges: 1.5 lights the fuse and hurts, 3 lights the fuse but
// the blast does no damage, and 4.5 does nothing at all.
INSTANTIATE_TEST_SUITE_P(, KamikazeBlast,
                         ::testing::Values(BlastCase{"Beside", 1.5f, true, true}, BlastCase{"InFuseRange", 3.0f, true, false},
                                           BlastCase{"OutOfFuseRange", 4.5f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Turrets, KamikazeTouchingTheMechBurnsItAtOnceAndBlowsAHundredthLater) {
    SolidMech({0, 0, 0});
    Object* k = Spawn("Kamikaze", {6, 0, 0});
    ASSERT_TRUE(k);
    auto* ai = k->GetComponent<EKamikazeTurret>();
    // At 30 units a second it moves 0.6 a frame and covers the six units in about ten frames. It
    // therefore touches the mech well before the half-second fuse lit on the way can run out.
    ai->followSpeed = 30;
    for (int i = 0; i < 50 && burns == 0; ++i) Frames(1);
    ASSERT_EQ(burns, 1) << "it never touched the mech";
    EXPECT_TRUE(ai->goneOff);
    EXPECT_FALSE(burnOnlyLeft);
    Frames(2);
    EXPECT_EQ(Taken("NormalExplosionSansDecal"), 1);
    EXPECT_EQ(damageToMech, ai->bulletDamage);
}

TEST_F(Turrets, KamikazeShotDownFallsAndExplodesOnTheFloorHarmlessly) {
    // The mech is more than 21 units away, far outside the blast, and the pool is asked for the
    // explosion only when the falling wreck lands.
    MakeMech({-20, -8, 0});
    Block({0, -9}, {40, 2});
    Object* k = Spawn("Kamikaze", {0, 0, 0});
    ASSERT_TRUE(k);
    Frames(3);
    Kill(*k);
    EXPECT_TRUE(k->GetComponent<EKamikazeTurret>()->dead);
    for (int i = 0; i < 200 && Taken("NormalExplosionSansDecal") == 0; ++i) Frames(1);
    ASSERT_EQ(Taken("NormalExplosionSansDecal"), 1);
    EXPECT_EQ(damageToMech, 0);
    EXPECT_NEAR(special, 0.1f, 1e-5f);
    EXPECT_GT(k->transform().position().x, 5000);
}

TEST_F(Turrets, KamikazeGlowQuickensAsItHuntsAndStrobesOnTheFuse) {
    MakeMech({0, 0, 0});
    Object* k = Spawn("Kamikaze", {20, 0, 0});
    ASSERT_TRUE(k);
    auto* anim = k->GetComponent<Animator>();
    ASSERT_TRUE(anim);
    Frames(2);
    EXPECT_TRUE(anim->IsInState("Idle"));
    // Eight units is close enough to start the hunt but still outside the four-unit fuse range.
    // The frames after that let it fly in by itself until the fuse state shows.
    k->transform().SetPosition({8, 0, 0});
    Frames(15);
    EXPECT_TRUE(anim->IsInState("Hunt"));
    Frames(60);
    EXPECT_TRUE(anim->IsInState("Fuse"));
}

// ---------------------------------------------------------------- turret door and mortar

struct DoorCase {
    const char* name;
    Vec3 mechAt;  // the door stands at (0, 0)
};
void PrintTo(const DoorCase& c, std::ostream* os) { *os << c.name; }
class TurretDoorRhythm : public Turrets, public ::testing::WithParamInterface<DoorCase> {};

TEST_P(TurretDoorRhythm, FiresASlowShotAtTheMechEveryBeatWhereverItIs) {
    PoolTemplate("EnemyBulletOrb", 8, "Enemy Bullet");
    MakeMech(GetParam().mechAt);
    Object* d = Spawn("TurretDoor", {0, 0, 0});
    ASSERT_TRUE(d);
    // The frame counts bracket the beat: none at 1.9 s, one at 2.1 s, two at 3.3 s and four at 5.7
    // s. Shots at 2.0, 3.2, 4.4 and 5.6 s would fit, a beat of 1.2 s.
    Frames(95);  // 1.9 s
    EXPECT_EQ(Taken("Enemy Bullet"), 0);
    Frames(10);
    ASSERT_EQ(Taken("Enemy Bullet"), 1);
    Object* shot = nullptr;
    // Prefers an active shot but falls back on the first tagged object when none is active. That
    // is also the first one the pool hook hands out, so its angle, speed and damage can be read
    // even if the shot has already been put away.
    for (auto& r : pool)
        if (Object* o = r.get(); o && o->CompareTag("Enemy Bullet") && (o->activeSelf() || !shot)) shot = o;
    ASSERT_TRUE(shot);
    auto* b = shot->GetComponent<vorlan::EnemyBullet>();
    // Unlike the mounted turrets, the door aims straight at the mech's position with no vertical
    // offset.
    EXPECT_NEAR(b->angle, Degrees({0, 0, 0}, GetParam().mechAt), 0.01f);
    EXPECT_FLOAT_EQ(b->speed, ETurretDoor::kBulletSpeed);
    EXPECT_EQ(b->damage, ETurretDoor::kBulletDamage);
    Frames(60);  // 3.3 s
    EXPECT_EQ(Taken("Enemy Bullet"), 2);
    Frames(120);  // 5.7 s
    EXPECT_EQ(Taken("Enemy Bullet"), 4);
}

INSTANTIATE_TEST_SUITE_P(, TurretDoorRhythm,
                         ::testing::Values(DoorCase{"MechLeft", {-9, -1, 0}}, DoorCase{"MechRight", {7, 2, 0}},
                                           DoorCase{"MechFar", {-60, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Turrets, TurretDoorOpensItsShuttersForEachShotAndIsGoneWhenKilled) {
    PoolTemplate("EnemyBulletOrb", 8, "Enemy Bullet");
    MakeMech({-9, 0, 0});
    Object* d = Spawn("TurretDoor", {0, 0, 0});
    ASSERT_TRUE(d);
    Transform* top = Part(*d, "ShutterTop");
    ASSERT_TRUE(top);
    Frames(75);  // 1.5 s: shut
    EXPECT_NEAR(top->localPosition().y, 0, 0.02f);
    int frame = 75;
    // Advancing one frame at a time makes the shutter check fall on the very frame of the shot.
    // The limit of 150 frames, 3 s, keeps a door that never fires from hanging the test.
    while (Taken("Enemy Bullet") == 0 && frame < 150) {
        Frames(1);
        ++frame;
    }
    EXPECT_GT(top->localPosition().y, 0.5f) << "open as it fires";
    Frames(25);
    EXPECT_NEAR(top->localPosition().y, 0, 0.05f) << "shut again between shots";
    // The door is destroyed, not just switched off, so a plain pointer would dangle. The reference
    // is made before the kill and reads null once the object is gone, which is checked a frame
    // later.
    const ObjectRef ref(d);
    Kill(*d);
    Frames(1);
    EXPECT_FALSE(ref.get());
}

struct MortarCase {
    const char* name;
    Vec3 mechAt;
};
void PrintTo(const MortarCase& c, std::ostream* os) { *os << c.name; }
class MortarLob : public Turrets, public ::testing::WithParamInterface<MortarCase> {};

TEST_P(MortarLob, LobsABombAlongItsBarrelEveryTwoSeconds) {
    PoolTemplate("EnemyBulletRedBomb", 6);
    MakeMech(GetParam().mechAt);
    Object* m = Spawn("Mortar", {0, 0, 0});
    ASSERT_TRUE(m);
    auto* ai = m->GetComponent<EMortar>();
    ASSERT_TRUE(ai && ai->gunEnd);
    Frames(95);
    EXPECT_EQ(Taken("EnemyBulletRedBomb"), 0);
    Frames(7);
    ASSERT_EQ(Taken("EnemyBulletRedBomb"), 1);
    Object* bomb = Active("EnemyBulletRedBomb");
    // The bomb is requested in every case, so the count above is one even here. With the mech to
    // the right it is switched off again, and there is no flight to check.
    if (GetParam().mechAt.x > 0) {
        EXPECT_FALSE(bomb) << "a bomb that starts behind the mech is put away";
    } else {
        ASSERT_TRUE(bomb);
        auto* body = bomb->GetComponent<Rigidbody2D>();
        // The up axis of gunEnd is the barrel's direction, and the bomb's velocity must follow it
        // to within 0.1 radian.
        const Vec3 up = ai->gunEnd->transform().up();
        const Vec2 v = body->velocity();
        EXPECT_NEAR(std::atan2(v.y, v.x), std::atan2(up.y, up.x), 0.1f) << "along the barrel";
        EXPECT_LT(v.x, 0);
        Frames(25);
        EXPECT_LT(body->velocity().y, v.y - 3) << "and gravity bends it down";
    }
    // The branch above may have used 25 extra frames, so the total is 212 or 237, that is 4.24 or
    // 4.74 s. Both lie between the second shot at 4 s and the third at 6 s, and the next 100
    // frames pass the third in either case.
    Frames(110);
    EXPECT_EQ(Taken("EnemyBulletRedBomb"), 2);
    Frames(100);
    EXPECT_EQ(Taken("EnemyBulletRedBomb"), 3);
    Kill(*m);
    // A killed mortar is only deactivated, so its pointer can still be read here, unlike the
    // door's.
    EXPECT_FALSE(m->activeSelf());
}

// The case at 80 units shows that distance does not stop the mortar from firing.
INSTANTIATE_TEST_SUITE_P(, MortarLob,
                         ::testing::Values(MortarCase{"MechAhead", {-12, 0, 0}}, MortarCase{"MechBehind", {12, 0, 0}},
                                           MortarCase{"MechFar", {-80, 0, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace enemytest
