// The enemy ships of the flying stage on their templates: a wave generator's
// timing, its one wave and its bonus, the spline path, sine ships and their
// generator, the ram, and the hiding ship's one dodge.
#include <string>

#include "SpaceWorld.h"
#include "common/BulletPooler.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemyHealth.h"
#include "platform/physics/PolygonCollider2D.h"
#include "space/EnemyShips.h"

namespace spacetest {
namespace {

using vorlan::BezierSpline;
using vorlan::EnemyShipGenerator;
using vorlan::EnemyShipHidey;

// Shared by every fixture test below; the hiding ship's fixture derives from it too.
class Waves : public SpaceWorld {
protected:
    // EXPECT_TRUE does not stop the test, so a template that fails to load still returns its empty
    // reference, with the loader's message in the failure output.
    TemplateRef Template(const char* name) {
        std::string err;
        TemplateRef t{name, world.LoadTemplate(name, err)};
        EXPECT_TRUE(t) << err;
        return t;
    }
    // A generator 3 units ahead of the ship with a two-curve path across the screen.
    EnemyShipGenerator* Generator(int count, float spacing, float duration) {
        auto* g = Trigger<EnemyShipGenerator>("Wave", {3, 0, 0});
        g->shipPrefab = Template("WaveShip");
        g->bonusSprite = Template("ShipBonus");
        g->noToCreate = count;
        g->timeBetweenCreation = spacing;
        g->duration = duration;
        Object* path = world.CreateObject("Path");
        // The spline's points are relative to this object, so the path runs from x 30 down to x 10
        // in the world.
        path->transform().SetPosition({20, 0, 0});
        auto* s = path->AddComponent<BezierSpline>();
        // Seven points make two cubic curves that share the fourth. Its neighbours (2, 2) and (-2,
        // -2) lie in line with it, which keeps the heading smooth across the join.
        s->points = {{10, 6, 0}, {6, 6, 0}, {2, 2, 0}, {0, 0, 0}, {-2, -2, 0}, {-6, -6, 0}, {-10, -6, 0}};
        g->bezierSpline = s;
        return g;
    }
    void Kill(Object& o, int damage = 1) { o.GetComponent<vorlan::EnemyHealth>()->ApplyDamage(damage); }
};

TEST_F(Waves, AGeneratorSendsItsShipsHalfASecondApartOnceAndNeverAgain) {
    MakeShip();
    Generator(3, 0.5f, 5);
    std::vector<int> madeAt;
    for (int f = 0; f < 150; ++f) {
        // Comparing the count on both sides of a single frame dates each ship to the frame that
        // made it; two made in one frame would be recorded twice.
        const int before = Count("WaveShip");
        Frames(1);
        for (int k = Count("WaveShip") - before; k > 0; --k) madeAt.push_back(f);
    }
    ASSERT_EQ(madeAt.size(), 3u);
    // 25 and 50 frames, give or take the frame each timed call can slip on its due time.
    EXPECT_NEAR(madeAt[1] - madeAt[0], 25, 1);
    // Two timed calls lie between the first and third ship, so the slip allowed doubles.
    EXPECT_NEAR(madeAt[2] - madeAt[0], 50, 2);
    // Passing it again (after a respawn behind it) sends nothing.
    ship->transform().SetPosition({-5, 0, 0});
    Seconds(3);
    EXPECT_EQ(Count("WaveShip"), 3);
}

TEST_F(Waves, ShipsFlyTheSplineFromItsStartAndLeaveAtItsEnd) {
    MakeShip();
    Generator(1, 0.5f, 2);
    Seconds(0.4f);
    auto ships = Active("WaveShip");
    ASSERT_EQ(ships.size(), 1u);
    auto* walker = ships[0]->GetComponent<vorlan::SplineWalker>();
    // Halfway through the path, the chain's middle point (20 + 0, 0 + 0).
    const float toHalf = 1 - walker->progress * 2;
    // On a 2 s path, progress p means 2p seconds flown and halfway is at 1 s: a progress of 0.15
    // leaves 0.7 s to wait.
    Seconds(toHalf);
    EXPECT_NEAR(ships[0]->transform().position().x, 20, 0.3f);
    EXPECT_NEAR(ships[0]->transform().position().y, 0, 0.3f);
    Seconds(1.1f);
    EXPECT_FALSE(ships[0]->activeSelf()) << "gone at the end of its path";
    EXPECT_FLOAT_EQ(walker->progress, 0) << "a walker put away starts over";
}

TEST_F(Waves, AnyHitDestroysAWaveShipAndAWholeWaveShotDownPaysItsBonusOnceWhereTheLastDied) {
    MakeShip();
    Generator(3, 0.5f, 5);
    // Long enough for the third ship, due 1 s after the first, and well short of the 5 s path, so
    // all three are still flying.
    Seconds(1.5f);
    auto ships = Active("WaveShip");
    ASSERT_EQ(ships.size(), 3u);
    Kill(*ships[0]);
    Kill(*ships[1]);
    EXPECT_FALSE(ships[0]->activeSelf());
    EXPECT_EQ(ssm->credits, 0);
    EXPECT_EQ(Count("ShipBonus"), 0);
    // Copied before the kill, because the bonus is compared with where the ship was when it died.
    const Vec3 last = ships[2]->transform().position();
    Kill(*ships[2]);
    EXPECT_EQ(ssm->credits, 100);
    auto bonus = Active("ShipBonus");
    ASSERT_EQ(bonus.size(), 1u);
    EXPECT_NEAR((bonus[0]->transform().position() - last).Length(), 0, 1e-3f);
    EXPECT_GE(Count("ShipExplosion"), 3);
}

TEST_F(Waves, AShipThatFlewPastStillLetsTheOthersPayTheBonusWhenTheSecondOfThemDies) {
    MakeShip();
    Generator(3, 0.5f, 2);
    // The second ship started half a second later, so it and the third are still on their paths.
    Seconds(2.3f);  // the first has finished its 2 s path
    auto ships = Active("WaveShip");
    ASSERT_EQ(ships.size(), 2u);
    Kill(*ships[0]);
    EXPECT_EQ(ssm->credits, 0);
    Kill(*ships[1]);
    EXPECT_EQ(ssm->credits, 100);
}

TEST(Spline, TimeIsSplitEvenlyAmongTheCurvesAndTheTangentIsNormalised) {
    World w;
    w.MakeCurrent();
    Object* o = w.CreateObject("Path");
    o->transform().SetPosition({1, 2, 0});
    auto* s = o->AddComponent<BezierSpline>();
    // A short first curve and a long second one: t = 0.5 still lands on their join.
    s->points = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}};
    // Each curve gets half of t whatever its length, so 0.5 is the end of the first one: 3, plus
    // the object's own 1.
    EXPECT_NEAR(s->GetPoint(0.5f).x, 4, 1e-4f);
    // The middle of the first curve: (0 + 3 * 1 + 3 * 2 + 3) / 8 = 1.5, plus 1.
    EXPECT_NEAR(s->GetPoint(0.25f).x, 2.5f, 1e-4f);
    EXPECT_NEAR(s->GetPoint(1).x, 31, 1e-4f);
    EXPECT_NEAR(s->GetPoint(7).x, 31, 1e-4f) << "t is clamped";
    EXPECT_NEAR(s->GetPoint(-1).y, 2, 1e-4f);
    EXPECT_NEAR(s->GetDirection(0.7f).Length(), 1, 1e-4f);
    EXPECT_NEAR(s->GetDirection(0.7f).x, 1, 1e-4f);
}

TEST_F(Waves, EachPassOfASineGeneratorPlacesAFiringShip32AheadThatAimsThreeAheadOfTheShip) {
    MakeShip();
    auto* gen = Trigger<vorlan::EnemyShipNormalGenerator>("SineGen", {3, 0, 0});
    gen->shipPrefab = Template("SineShip");
    int since = 0;
    // Stops on the very frame the ship appears, so that it has moved one step at most when its
    // position is checked.
    for (; since < 50 && Active("SineShip").empty(); ++since) Frames(1);
    auto made = Active("SineShip");
    ASSERT_EQ(made.size(), 1u);
    auto* sine = made[0]->GetComponent<vorlan::ShipSineMove>();
    EXPECT_TRUE(sine->canShoot);
    EXPECT_NEAR(sine->pos.x, 35, sine->MoveSpeed * kDt + 1e-3f) << "32 ahead of the generator at x 3";
    EXPECT_LE(std::abs(sine->pos.y), 3.0f);
    // pos is the line the ship flies along; the sine swing is added only to the transform, so the
    // two differ by no more than magnitude.
    EXPECT_LE(std::abs(made[0]->transform().position().y - sine->pos.y), sine->magnitude + 1e-4f);
    // The first shot 1.2 s after it appeared, aimed at the point 3 ahead of the ship.
    int taken = 0;
    vorlan::EnemyBullet* shot = nullptr;
    // 70 frames are 1.4 s, a little more than the 1.2 s expected, so a shot that never comes ends
    // the loop and fails the assertion below.
    for (int f = 0; f < 70 && !shot; ++f) {
        Frames(1);
        world.ForEachObject([&](Object& o) {
            if (o.templateName() == "EnemyBulletRed" && o.activeInHierarchy()) shot = o.GetComponent<vorlan::EnemyBullet>();
        });
        ++taken;
    }
    ASSERT_TRUE(shot);
    EXPECT_NEAR(taken * kDt, 1.2f, 0.05f);
    const Vec3 from = shot->transform().position();
    const Vec3 aim = ShipAt() + Vec3{3, 0, 0};
    // Angles are in degrees and may differ by whole turns. The remainder folds the difference into
    // -180 to 180, so 180 against -179 counts as 1 degree apart and not 359.
    EXPECT_NEAR(std::remainder(shot->angle - std::atan2(aim.y - from.y, aim.x - from.x) * 57.29578f, 360.0f), 0, 2.0f);
    EXPECT_FLOAT_EQ(shot->speed, sine->bulletSpeed * 2);
    // Another pass, another ship.
    ship->transform().SetPosition({-3, 0, 0});
    // The ship has to fly the 6 units back to the generator at x 3 within this time.
    Seconds(1.5f);
    EXPECT_EQ(Count("SineShip"), 2);
}

TEST_F(Waves, ASineShipRammingTheShipCostsItTwoHundredAndIsDestroyed) {
    MakeShip();
    Object* sine = Spawn("SineShip", {6, 0, 0});
    // Without its swing the sine ship stays on y 0, the ship's own line, and is sure to meet it.
    sine->GetComponent<vorlan::ShipSineMove>()->magnitude = 0;
    Seconds(1);
    EXPECT_FALSE(sine->activeSelf());
    EXPECT_FLOAT_EQ(ssm->health, 800);
    EXPECT_EQ(Count("ShipExplosion"), 1);
}

TEST_F(Waves, SineAndHidingShipsDieOnlyWhenTheirHealthIsGone) {
    MakeShip();
    Object* sine = Spawn("SineShip", {60, 0, 0});
    Object* hidey = Spawn("HideyShip", {60, 3, 0});
    Frames(1);
    for (Object* o : {sine, hidey}) {
        auto* eh = o->GetComponent<vorlan::EnemyHealth>();
        // Leaves exactly 1 health, so the next point of damage is the one that must kill.
        eh->ApplyDamage(eh->maxHealth - 1);
        EXPECT_TRUE(o->activeSelf()) << o->name();
        eh->ApplyDamage(1);
        EXPECT_FALSE(o->activeSelf()) << o->name();
    }
    EXPECT_EQ(Count("ShipExplosion"), 2);
}

// Make has to run first in each test; until then boat and hidey are null.
class Hidey : public Waves {
protected:
    Object* boat = nullptr;
    EnemyShipHidey* hidey = nullptr;
    void Make(float y) {
        MakeShip();
        // The ship is moved before the boat is spawned at the same height, so the boat starts 30
        // straight ahead of it.
        ship->transform().SetPosition({0, y, 0});
        boat = Spawn("HideyShip", {30, y, 0});
        hidey = boat->GetComponent<EnemyShipHidey>();
        // The boat fires during the long waits of these tests, and its bullets must not wear the
        // ship down.
        hidey->bulletDamage = 0;
        Frames(1);
    }
    // The key is held for one frame and released for another, so that a later call is a new press.
    void FireOnce() {
        Key(engine::Key::Space, true);
        Frames(1);
        Key(engine::Key::Space, false);
        Frames(1);
    }
};

TEST_F(Hidey, HoldsTwentyAheadFacingTheShipAndFiresEveryPointEightFiveSeconds) {
    Make(2);
    Seconds(2);
    EXPECT_NEAR(boat->transform().position().x - ShipAt().x, 20, 1.5f);
    EXPECT_NEAR(boat->transform().eulerAngles().z, 0, 2.0f) << "its nose (local -x) to the ship";
    int shots = 0;
    bool was = false;
    for (int f = 0; f < 100; ++f) {  // 2 s
        Frames(1);
        // The timer is near zero around a shot and can stay under the limit for two frames
        // running; counting only the change from false to true takes that as one shot.
        const bool now = hidey->timeToShoot < kDt * 1.5f;
        shots += now && !was;
        was = now;
    }
    // With 0.85 s between shots, 2 s can hold two or three depending on where the window starts,
    // so changing the wait above can change this number.
    EXPECT_EQ(shots, 2);
}

// y is the height both ships start at, and dir the sign of the expected dash: down from 2, up from
// 0 and from -2.
struct DodgeCase {
    float y;
    float dir;
};
class HideyDodge : public Hidey, public ::testing::WithParamInterface<DodgeCase> {};

TEST_P(HideyDodge, TheFirstBulletThatComesCloseMakesItDashAwayFromTheCentreOnceOnly) {
    Make(GetParam().y);
    Seconds(2);
    FireOnce();
    auto* col = boat->GetComponent<PolygonCollider2D>();
    float startY = boat->transform().position().y;
    // Gives the bullet up to 0.8 s to come close and stops on the frame the dash begins, so the
    // checks below see it under way.
    for (int f = 0; f < 40 && hidey->myHideyState != EnemyShipHidey::HideyStates::Dashing; ++f) Frames(1);
    ASSERT_EQ(hidey->myHideyState, EnemyShipHidey::HideyStates::Dashing);
    EXPECT_FALSE(col->enabled()) << "bullets pass through it while it dashes";
    EXPECT_TRUE(hidey->dashed);
    Seconds(0.5f);
    // Multiplying by dir lets one check serve both directions: from 2 down to 1.2 is -0.8 * -1 =
    // 0.8.
    EXPECT_GT((boat->transform().position().y - startY) * GetParam().dir, 0.5f);
    EXPECT_EQ(boat->GetComponent<vorlan::EnemyHealth>()->health,
              boat->GetComponent<vorlan::EnemyHealth>()->maxHealth);
    // By now 1.6 s have passed since the dash began, enough for it to end and the collider to
    // return.
    Seconds(1.1f);
    EXPECT_EQ(hidey->myHideyState, EnemyShipHidey::HideyStates::Normal);
    EXPECT_TRUE(col->enabled());
    // The second bullet finds it where it is: no second dash.
    ship->transform().SetPosition({ShipAt().x, boat->transform().position().y, 0});
    // The dash took the boat off the ship's line, so the ship is put level with it again, or the
    // second bullet would miss and prove nothing.
    Frames(2);
    startY = boat->transform().position().y;
    FireOnce();
    Seconds(1);
    EXPECT_EQ(hidey->myHideyState, EnemyShipHidey::HideyStates::Normal);
    EXPECT_NEAR(boat->transform().position().y, startY, 0.2f);
}

INSTANTIATE_TEST_SUITE_P(Sides, HideyDodge, ::testing::Values(DodgeCase{2, -1}, DodgeCase{0, 1}, DodgeCase{-2, 1}),
                         [](const auto& i) {
                             // GoogleTest needs a distinct alphanumeric name for each case. The
                             // explicit std::string makes the whole conditional a string, so the
                             // lambda returns one.
                             return i.param.y > 0 ? std::string("Above") : i.param.y == 0 ? "OnTheLine" : "Below";
                         });

}  // namespace
}  // namespace spacetest
