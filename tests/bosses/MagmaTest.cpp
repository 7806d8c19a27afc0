// The magma beast on the game's templates: its attack draw, the wall slam's
// six stalactites, the throw, the swipe, the stun from a stalactite landing
// on it, its death sequence and the continue.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "MechanismWorld.h"
#include "bosses/BossStalactite.h"
#include "bosses/EMagmaBoss.h"
#include "common/BulletPooler.h"
#include "common/ResetHooks.h"
#include "enemies/Boulder.h"
#include "enemies/EnemyPools.h"
#include "enemies/IsVisible.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "presentation/MusicManager.h"

namespace mechtest {
namespace {

using vorlan::Boss_Stalactite;
using vorlan::EMagmaBoss;
using BS = EMagmaBoss::BossStates;

// Fixture for the magma beast. Build spawns the beast and links it by hand to its camera zone,
// drop points, exit rock and level end; the tests then force a draw, a hit or a death and watch
// its state, its animator and the stalactites and boulders it makes.
class Magma : public MechanismWorld {
protected:
    // Holds both the number and the side of the burns: a burn to the left adds 1 and any other
    // adds 100, so exactly 1 means a single burn to the left.
    static inline int burns = 0;
    static inline Vec3 burnFrom{};
    Object* beast = nullptr;
    EMagmaBoss* boss = nullptr;
    EnemyHealth* eh = nullptr;
    Object *zone = nullptr, *end = nullptr, *rock = nullptr, *music = nullptr;
    Object *stal1 = nullptr, *stal2 = nullptr;

    void SetUp() override {
        MechanismWorld::SetUp();
        burns = 0;
        vorlan::WalkerLink::mechBurn = [](float, bool onlyLeft, Vec3 from) {
            burns += onlyLeft ? 1 : 100;
            burnFrom = from;
        };
    }
    void TearDown() override {
        vorlan::WalkerLink::mechBurn = nullptr;
        MechanismWorld::TearDown();
    }
    Object* Point(const char* name, Vec3 at) {
        Object* o = world.CreateObject(name);
        o->transform().SetPosition(at);
        return o;
    }
    // The beast at x = 10 on the floor, its drop points up at x 0 and 4, the
    // mech 14 units to its left.
    void Build(uint64_t seed = 1) {
        Pools();
        // A fixed seed makes the beast draw the same attacks on every run.
        engine::Random::Seed(seed);
        music = world.CreateObject("Music");
        music->AddComponent<engine::AudioSource>()->loop = true;
        music->AddComponent<vorlan::MusicManager>();
        MakeMech({-4, 1.5f, 0});
        zone = Point("Zone", {0, 5, 0});
        // Serves as the beast's camera stopper; the death test checks that it gets disabled.
        zone->AddComponent<vorlan::IsVisible>();
        // Far from the mech's places in these tests, so that its jump onto the mech is plain to
        // see.
        end = Point("End", {50, 0, 0});
        rock = Point("Exit Rock", {1150, -57, 0});
        stal1 = Point("Stal1", {0, 12, 0});
        stal2 = Point("Stal2", {4, 12, 0});  // clear of the beast: its drops would stun it
        beast = Spawn("MagmaBeast", {10, 0, 0});
        beast->SetName("MagmaBeast");  // as levels name it: the stalactites look for it
        boss = beast->GetComponent<EMagmaBoss>();
        eh = beast->GetComponent<EnemyHealth>();
        // The links are all set before the first frame runs, so the beast's first update already
        // finds them.
        boss->CameraStopper = zone->GetComponent<vorlan::IsVisible>();
        boss->cinemaFinish = end;
        boss->otherRock = rock;
        boss->stal1 = stal1;
        boss->stal2 = stal2;
        Frames(1);
    }
    // Splits the stalactites by their aboveBoss flag: true gives those that hang until shot, false
    // those dropped by the slam or by Drop.
    std::vector<Boss_Stalactite*> Stalactites(bool above) {
        std::vector<Boss_Stalactite*> all, out;
        world.FindObjectsOfType(all, false);
        for (Boss_Stalactite* s : all)
            if (s->aboveBoss == above) out.push_back(s);
        return out;
    }
    // Steps until the beast is in `s` (at most `limit` seconds).
    bool RunUntil(BS s, float limit = 30) {
        // Looks before it steps, so it returns at once if the beast is already in that state. To
        // catch the next attack of the same kind, let the beast leave the state first. The default
        // 30 s makes 1500 frames.
        for (int i = 0; i < static_cast<int>(limit / 0.02f); ++i) {
            if (boss->myState == s) return true;
            Frames(1);
        }
        // One more look, since the last step of the loop was not checked.
        return boss->myState == s;
    }
    Object* Drop(const char* tmpl, Vec3 at) {
        Object* o = Spawn(tmpl, at);
        return o;
    }
    bool Playing(const char* state) { return beast->GetComponent<engine::Animator>()->IsInState(state); }
};

TEST_F(Magma, TheFirstAttackIsNeverTheWallSlamAndNoAttackComesTwiceRunning) {
    Build();
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        engine::Random::Seed(seed);
        // The field holds the last draw, and a draw does not repeat it. Starting at 2, the wall
        // slam's number, therefore rules the slam out as first attack.
        boss->rand = 2;  // as at the start of a fight
        int last = boss->GenerateRandomNumber();
        EXPECT_NE(last, 2) << "seed " << seed;
        for (int i = 0; i < 20; ++i) {
            const int n = boss->GenerateRandomNumber();
            EXPECT_GE(n, 2);
            EXPECT_LE(n, 4);
            EXPECT_NE(n, last);
            seen.insert(n);
            last = n;
        }
    }
    // Range and no-repeat checks would pass even if one attack were missing, so the 800 later
    // draws must also show all of 2, 3 and 4.
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(Magma, ItIdlesAThirdOfASecondThenAttacks) {
    Build();
    EXPECT_EQ(boss->myState, BS::wait);
    EXPECT_TRUE(Playing("Idle"));
    // With Build's one frame the two checks fall at 0.28 and 0.34 s, on either side of a third of
    // a second.
    Seconds(0.26f);
    EXPECT_EQ(boss->myState, BS::wait);
    Seconds(0.06f);
    // The slam cannot be the first attack, which leaves the throw and the swipe.
    EXPECT_TRUE(boss->myState == BS::pickUpRock || boss->myState == BS::swipe);
    EXPECT_TRUE(Playing(boss->myState == BS::swipe ? "Swiping_" : "RockThrow_"));
}

TEST_F(Magma, TheWallSlamDropsSixStalactitesAlternatingBetweenItsPointsAThirdOfASecondApart) {
    Build();
    std::set<float> firstPoints;
    for (int slam = 0; slam < 6; ++slam) {
        ASSERT_TRUE(RunUntil(BS::groundPound));
        // Cleared before the fist lands, so the 0.3 read at the first drop is this slam's own
        // shake.
        vorlan::GVars::trauma = 0;
        std::vector<float> xs, at;
        // Seen ones are renamed: a new one may take a removed one's place in memory.
        for (Boss_Stalactite* s : Stalactites(false)) s->gameObject().SetName("seen");
        // f counts frames from the start of the slam, so a drop's time is f times 0.02 s. 150
        // frames give 3 s, room for a first drop at 0.85 s and five more 0.3 s apart, the last at
        // about 2.35 s.
        for (int f = 1; f < 150 && xs.size() < 6; ++f) {
            Frames(1);
            for (Boss_Stalactite* s : Stalactites(false))
                if (s->gameObject().name() != "seen") {
                    s->gameObject().SetName("seen");
                    xs.push_back(s->transform().position().x);
                    at.push_back(static_cast<float>(f) * 0.02f);
                    if (xs.size() == 1) {
                        EXPECT_NEAR(vorlan::GVars::trauma, 0.3f, 1e-4f);
                    }
                }
        }
        ASSERT_EQ(xs.size(), 6u);
        EXPECT_NEAR(at[0], 0.85f, 0.03f) << "the first falls as the fist lands";
        for (size_t i = 1; i < at.size(); ++i) EXPECT_NEAR(at[i] - at[i - 1], 0.3f, 0.03f);
        // A drop may land up to 2 to either side of its point, and the points are 4 apart, so x =
        // 2 is the border between them.
        const float first = xs[0] < 2 ? 0.0f : 4.0f;
        firstPoints.insert(first);
        for (size_t i = 0; i < xs.size(); ++i) {
            // 4 - first is the other point: starting from 0 the drops go 0, 4, 0, 4, 0, 4, and
            // starting from 4 the reverse.
            const float point = i % 2 == 0 ? first : 4 - first;
            EXPECT_LE(std::fabs(xs[i] - point), 2.0f) << "drop " << i;
        }
        // The slam is over on the frame after its sixth drop, with no pause before the beast goes
        // back to waiting.
        Frames(1);
        EXPECT_EQ(boss->myState, BS::wait) << "the next attack is drawn at once";
    }
    EXPECT_EQ(firstPoints.size(), 2u) << "either point starts";
}

TEST_F(Magma, TheThrowSendsABoulderFromTheHandStraightAtTheMechAlikeAtAnyDistance) {
    Build();
    // 14 and 40 units to the left of the beast, and at different heights, so both the angle and
    // any change of speed with distance would show.
    const Vec3 mechAt[2] = {{-4, 1.5f, 0}, {-30, 8, 0}};
    float speeds[2] = {};
    for (int i = 0; i < 2; ++i) {
        MoveMech(mechAt[i]);
        ASSERT_TRUE(RunUntil(BS::pickUpRock));
        Object* fake = Child(*beast, "Model/ArmBack/Forearm/Hand/FakeRock");
        EXPECT_TRUE(fake->activeSelf()) << "the rock shows in the hand during the wind-up";
        std::vector<vorlan::Boulder*> rocks;
        Vec3 hand{};
        for (int f = 0; f < 100 && rocks.empty(); ++f) {
            // Read before each step, so once the boulder appears this holds the hand's place just
            // before the throw.
            hand = Child(*beast, "Model/ArmBack/Forearm/Hand/RockPosition")->transform().position();
            Frames(1);
            world.FindObjectsOfType(rocks, false);
        }
        ASSERT_EQ(rocks.size(), 1u);
        EXPECT_FALSE(fake->activeSelf());
        EXPECT_EQ(rocks[0]->damage, 40);
        const Vec2 v = rocks[0]->GetComponent<engine::Rigidbody2D>()->velocity();
        const Vec3 d = mechAt[i] - hand;
        EXPECT_NEAR(std::atan2(v.y, v.x), std::atan2(d.y, d.x), 0.08f) << "straight at the mech";
        speeds[i] = std::sqrt(v.x * v.x + v.y * v.y);
        // Taken away so that the second round finds only its own boulder.
        world.Destroy(&rocks[0]->gameObject());
        // Without this wait the second RunUntil could return at once, still inside the first
        // throw.
        ASSERT_TRUE(RunUntil(BS::wait));
    }
    EXPECT_NEAR(speeds[0], speeds[1], 0.5f);
    EXPECT_NEAR(speeds[0], 60.0f / 3, 0.8f) << "an impulse of 60 on the boulder's mass of 3";
}

// A case of one stalactite hit: the health before it and whether the beast should end up stunned
// or dead.
struct RockHit {
    int healthBefore;
    bool stunned;
    bool dead;
};
class StalactiteOnTheBeast : public Magma, public ::testing::WithParamInterface<RockHit> {};

TEST_P(StalactiteOnTheBeast, CostsOneHundredAndStunsUnlessItKills) {
    Build();
    eh->health = GetParam().healthBefore;
    Drop("MagmaDropStalactite", {10, 14, 0});
    // Stops on the frame the health changes, so the stun or death is seen right at the hit. The
    // limit is 2 s.
    for (int i = 0; i < 100 && eh->health == GetParam().healthBefore; ++i) Frames(1);
    EXPECT_EQ(eh->health, GetParam().healthBefore - 100);
    EXPECT_EQ(boss->Stunned(), GetParam().stunned);
    EXPECT_EQ(boss->dead, GetParam().dead);
    if (GetParam().stunned) {
        EXPECT_TRUE(Playing("Stunned_"));
    }
    if (GetParam().dead) {
        EXPECT_TRUE(Playing("Death"));
    }
}

// One hit costs 100, so 101 leaves the beast alive with 1 and stunned, while 100 brings it to
// exactly 0, which counts as dead and must not stun.
INSTANTIATE_TEST_SUITE_P(Health, StalactiteOnTheBeast,
                         ::testing::Values(RockHit{1000, true, false}, RockHit{101, true, false},
                                           RockHit{100, false, true}),
                         [](const auto& i) { return "from" + std::to_string(i.param.healthBefore); });

TEST_F(Magma, AStunLastsThreeSecondsAndASecondHitRestartsIt) {
    Build();
    // Hit during a swipe, because the stun must also switch off the swipe's hitbox and drop the
    // rest of the attack.
    ASSERT_TRUE(RunUntil(BS::swipe));
    boss->HitByRock();
    EXPECT_TRUE(boss->Stunned());
    EXPECT_FALSE(Child(*beast, "SwipeHitbox")->activeSelf());
    EXPECT_TRUE(beast->GetComponent<engine::Animator>()->GetBool("stunned"));
    Seconds(2);
    boss->HitByRock();
    // Now 4.9 s after the first hit and 2.9 s after the second. An end still pending from the
    // first hit would have lifted the stun at 3 s.
    Seconds(2.9f);
    EXPECT_TRUE(boss->Stunned()) << "the second hit's full 3 s";
    EXPECT_EQ(boss->myState, BS::swipe) << "the cut attack is not redone";
    Seconds(0.2f);
    EXPECT_FALSE(boss->Stunned());
    EXPECT_FALSE(beast->GetComponent<engine::Animator>()->GetBool("stunned"));
    EXPECT_EQ(boss->myState, BS::wait);
    // Two hits at 100 each: the one that came during the stun costs as much as the first.
    EXPECT_EQ(eh->health, 800);
}

TEST_F(Magma, AHangingStalactiteShotDownFallsOntoTheBeastAndOneThatMissesLandsWhole) {
    Build();
    Object* over = Spawn("MagmaStalactite", {10, 14, 0});
    Object* wide = Spawn("MagmaStalactite", {-8, 14, 0});
    // A second without a shot proves that they do not fall by themselves.
    Seconds(1);
    EXPECT_NEAR(over->transform().position().y, 14, 1e-3f) << "it hangs";
    Hit(*over, 20);
    Hit(*wide, 20);
    EXPECT_EQ(over->layer(), 21);
    // Ends on the frame the beast is hurt, so the 2 s and 2.2 s below are counted from the break.
    for (int i = 0; i < 150 && eh->health == 1000; ++i) Frames(1);
    EXPECT_EQ(eh->health, 900);
    EXPECT_TRUE(boss->Stunned());
    Seconds(2);
    EXPECT_TRUE(wide->activeInHierarchy()) << "a miss lands without breaking";
    EXPECT_FALSE(wide->GetComponent<Boss_Stalactite>()->dead);
    EXPECT_LT(wide->transform().position().y, 4);
    Seconds(0.2f);
    // The one left is the stalactite that missed.
    EXPECT_TRUE(Stalactites(true).size() == 1u) << "the one that broke on the beast is gone 2 s later";
}

TEST_F(Magma, ADroppedStalactiteOnTheMechCostsOneFiftyAndBurnsThenBreaksAndIsClearedAway) {
    Build();
    // The beast is switched off so that its own attacks add neither damage nor further
    // stalactites.
    beast->SetActive(false);
    MoveMech({-4, 2, 0});
    Object* s = Drop("MagmaDropStalactite", {-4, 10, 0});
    // Ends at the first harm, with 2 s as the limit for a fall from 8 units above the mech.
    for (int i = 0; i < 100 && damage == 0; ++i) Frames(1);
    EXPECT_EQ(damage, 150);
    EXPECT_EQ(burns, 1) << "thrown to the left";
    Frames(2);
    EXPECT_TRUE(s->GetComponent<Boss_Stalactite>()->dead);
    Seconds(2.1f);
    EXPECT_TRUE(Stalactites(false).empty());
    // Read again after the wreck is cleared, so a second hit from the broken pieces would show as
    // more than 150.
    EXPECT_EQ(damage, 150) << "once";
}

// The screen shake set just before a stalactite breaks and the value expected right after.
struct Shake {
    float before, after;
};
class BreakingShake : public Magma, public ::testing::WithParamInterface<Shake> {};

TEST_P(BreakingShake, ABreakingStalactiteShakesTheScreen) {
    Build();
    beast->SetActive(false);
    Drop("MagmaDropStalactite", {20, 8, 0});
    // With the beast off, the dropped stalactite is the only one in the list, so front() is that
    // one throughout. The loop brings it close to the floor before the shake is set.
    for (int f = 0; f < 100 && Stalactites(false).front()->transform().position().y > 3.3f; ++f) Frames(1);
    vorlan::GVars::trauma = GetParam().before;
    for (int i = 0; i < 20 && !Stalactites(false).front()->dead; ++i) Frames(1);
    ASSERT_TRUE(Stalactites(false).front()->dead);
    // Draining runs without GlobalVariables here, so the value stands as set.
    EXPECT_NEAR(vorlan::GVars::trauma, GetParam().after, 1e-4f);
}

// A low shake is raised, 0.05 + 0.3 = 0.35, but one of 0.6 comes out at 0.3: the break does not
// simply add to what is there.
INSTANTIATE_TEST_SUITE_P(Trauma, BreakingShake, ::testing::Values(Shake{0.05f, 0.35f}, Shake{0.6f, 0.3f}),
                         [](const auto& i) { return "from" + std::to_string(static_cast<int>(i.param.before * 100)); });

TEST_F(Magma, ItsDeathPlaysTheVictoryBlowsUpInOrderSlidesTheRockAndPutsTheEndOnTheMech) {
    Build();
    // Past the idle third of a second, so the beast dies in the middle of an attack.
    Seconds(0.5f);
    eh->ApplyDamage(eh->health + 1);
    EXPECT_TRUE(boss->dead);
    EXPECT_EQ(boss->ReportedState(), "dead");
    auto* tune = music->GetComponent<engine::AudioSource>();
    EXPECT_EQ(tune->clip, "victory_sting");
    EXPECT_FALSE(tune->loop);
    EXPECT_FALSE(beast->GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_FALSE(zone->GetComponent<vorlan::IsVisible>()->enabled()) << "the camera is released";
    EXPECT_TRUE(vorlan::ResetHooks::BossBeaten(world, "LavaLevel"));
    Frames(1);
    EXPECT_TRUE(Playing("Death"));
    Object* chain = Child(*beast, "Explosions");
    // Counts the explosions switched on so far; each true adds 1.
    auto active = [&] {
        int k = 0;
        for (Transform* c : chain->transform().children()) k += c->gameObject().activeSelf();
        return k;
    };
    // Counted from the kill, the checks come at 0.17, 0.27 and 0.47 s and find 0, 1 and 2
    // explosions, in line with one every 0.2 s.
    Seconds(0.15f);
    EXPECT_EQ(active(), 0);
    Seconds(0.1f);
    EXPECT_EQ(active(), 1);
    EXPECT_TRUE(chain->transform().GetChild(0)->gameObject().activeSelf());
    Seconds(0.2f);
    EXPECT_EQ(active(), 2);
    const Vec3 rockNow = rock->transform().position();
    const Vec3 toward = Vec3{1143.6f, -62.1f, 0} - Vec3{1150, -57, 0};
    // The distance covered from the rock's start. 0.47 s at 3.8 units a second is about 1.79
    // units.
    const float moved = std::sqrt((rockNow.x - 1150) * (rockNow.x - 1150) + (rockNow.y + 57) * (rockNow.y + 57));
    EXPECT_NEAR(moved, 3.8f * 0.47f, 0.1f) << "3.8 units a second";
    // The cross product of the path so far and the path to the goal; it is 0 only when the two lie
    // on one line.
    EXPECT_NEAR((rockNow.x - 1150) * toward.y - (rockNow.y + 57) * toward.x, 0, 0.01f) << "straight at its point";
    // Moved after the death, so the end must go to where the mech is at 3 s. The checks fall at
    // about 2.87 and 3.07 s.
    MoveMech({30, 4, 0});
    Seconds(2.4f);
    EXPECT_NEAR(end->transform().position().x, 50, 1e-3f) << "not before 3 s";
    Seconds(0.2f);
    EXPECT_NEAR(end->transform().position().x, 30, 1e-3f);
    EXPECT_NEAR(end->transform().position().y, 4, 1e-3f);
    Seconds(0.2f * 10);
    EXPECT_EQ(active(), static_cast<int>(chain->transform().childCount()));
    // Noted long after the death; a routine still running would change the state within the next 3
    // s.
    const BS at = boss->myState;
    Seconds(3);
    EXPECT_EQ(boss->myState, at) << "no routine runs after death";
}

TEST_F(Magma, TheRockStopsOnItsPoint) {
    Build();
    // Only about 0.41 from the goal, while a second at 3.8 units a second would carry it far past.
    // The rock must therefore stop exactly on the point.
    rock->transform().SetPosition({1144, -62, 0});
    eh->ApplyDamage(eh->health);
    Seconds(1);
    EXPECT_NEAR(rock->transform().position().x, 1143.6f, 1e-4f);
    EXPECT_NEAR(rock->transform().position().y, -62.1f, 1e-4f);
}

TEST_F(Magma, TheContinueMakesItWholeWithoutRestartingItsRoutine) {
    Build();
    ASSERT_TRUE(RunUntil(BS::swipe));
    boss->HitByRock();
    // The stalactite hit has already cost 100; a low value makes the refill to 1000 plain.
    eh->health = 300;
    vorlan::ResetHooks::Run(world, vorlan::ResetHook::Phase::Respawn, "LavaLevel");
    EXPECT_EQ(eh->health, 1000);
    EXPECT_TRUE(boss->Stunned()) << "the stun under way goes on";
    EXPECT_FALSE(vorlan::ResetHooks::BossBeaten(world, "LavaLevel"));
    EXPECT_FALSE(boss->dead);
}

}  // namespace
}  // namespace mechtest
