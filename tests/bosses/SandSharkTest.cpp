// The sand shark of Voex on the game's templates: its swim, dive, surfacing,
// salvo, head-butt and leap at each fight's heights, its missiles, its death
// in each fight, the arena trigger, the continue and the "boss beaten" rule.
#include <cmath>
#include <map>
#include <set>
#include <string>

#include "MechanismWorld.h"
#include "bosses/ESandShark.h"
#include "bosses/TurnOnSandShark.h"
#include "common/BulletPooler.h"
#include "common/ResetHooks.h"
#include "enemies/CameraFocus.h"
#include "enemies/EnemyPools.h"
#include "enemies/IsVisible.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"
#include "platform/render/ShapeRenderer.h"
#include "presentation/MusicManager.h"

namespace mechtest {
namespace {

using vorlan::ESandShark;
using vorlan::SandSharkMissile;
using vorlan::TurnOnSandShark;
using St = ESandShark::State;

// Fixture for the shark's tests. Build sets up one fight's arena, Move can force a chosen move,
// and the tests then step the world with Frames or Seconds and read the position, speed and state
// at known times. Speeds and times in the checks assume steps of 0.02 s.
class SandShark : public MechanismWorld {
protected:
    // Pool requests counted by name, including those that yield no object. It is static because
    // the hook lambdas capture nothing, so it outlives a test and SetUp has to clear it.
    static inline std::map<std::string, int> taken;
    Object* arena = nullptr;  // inactive while the shark is set up
    Object* sharkObj = nullptr;
    ESandShark* shark = nullptr;
    EnemyHealth* eh = nullptr;
    Object* rest = nullptr;
    Object* right = nullptr;
    Object* erupt = nullptr;
    Object* end = nullptr;
    Object* zone = nullptr;
    Object* music = nullptr;
    Object* sand = nullptr;
    // Height of the sand's top, set by Build: -2 in the first fight and -50 in the second. Other
    // heights in the tests are offsets from it, so call Build before using it.
    float floorY = -2;

    void SetUp() override {
        MechanismWorld::SetUp();
        taken.clear();
        // The hook counts the request and then passes it to the real pooler, so explosions still
        // appear in the world and can be inspected.
        vorlan::EnemyPools::take = [](std::string_view name) {
            ++taken[std::string(name)];
            return vorlan::BulletPooler::Take(name);
        };
    }
    void TearDown() override {
        // The hook outlives the fixture, so it is cleared here; otherwise later tests would go on
        // counting through it.
        vorlan::EnemyPools::take = nullptr;
        MechanismWorld::TearDown();
    }

    // An arena at each fight's place: sand with its top at the fight's floor,
    // the shark's spots below it, the camera zone, the music and the end.
    void Build(bool first = true, bool activate = true) {
        Pools();
        floorY = first ? -2.0f : -50.0f;
        const float x = first ? 735.0f : 1045.0f;
        // The block is placed by its centre: 5 below the floor height with a height of 10, so its
        // top lies exactly at floorY. In the first fight that is a centre at -7 and a top at -2.
        sand = Block({x, floorY - 5}, {120, 10});
        world.Find("Main Camera")->transform().SetPosition({x - 15, floorY + 4, -20});
        music = world.CreateObject("Music");
        music->AddComponent<AudioSource>()->loop = true;
        music->AddComponent<vorlan::MusicManager>()->startMusic = "playground_theme";
        world.CreateObject("CameraFocus")->AddComponent<vorlan::CameraFocus>();
        zone = world.CreateObject("Arena Zone");
        zone->AddComponent<BoxCollider2D>()->isTrigger = true;
        zone->AddComponent<vorlan::IsVisible>();
        world.CreateObject("Barrier", &zone->transform());
        end = world.CreateObject("CinemaEnd");
        // Far to the right of the arena, so that the death test can tell an end that moved onto
        // the mech from one that stayed.
        end->transform().SetPosition({x + 60, floorY + 2, 0});
        rest = world.CreateObject("RestSpot");
        rest->transform().SetPosition({x, floorY - 8, 0});
        right = world.CreateObject("RightSpot");
        right->transform().SetPosition({x + 12, floorY - 1.5f, 0});
        erupt = world.CreateObject("Eruption");
        MakeMech({x - 20, floorY + 1.5f, 0});
        arena = world.CreateObject("Arena");
        // Switched off before the shark is created under it, so the shark's first activation waits
        // until the fight number and the spots below have been assigned.
        arena->SetActive(false);
        std::string err;
        auto t = world.LoadTemplate("SandShark", err);
        ASSERT_TRUE(t) << err;
        sharkObj = world.Instantiate(*t, &arena->transform());
        shark = sharkObj->GetComponent<ESandShark>();
        eh = sharkObj->GetComponent<EnemyHealth>();
        shark->firstTime = first;
        shark->restSpot = rest;
        shark->rightSpot = right;
        shark->eruptPS = erupt;
        shark->floor = sand->GetComponent<BoxCollider2D>();
        shark->CameraStopper = zone->GetComponent<vorlan::IsVisible>();
        shark->CinemaEnd = end;
        // With activate false the caller switches the arena on itself, after changing what must be
        // in place before the shark first wakes.
        if (activate) {
            arena->SetActive(true);
            Frames(1);
        }
    }
    Vec3 At() const { return sharkObj->transform().position(); }
    Vec2 Vel() const { return sharkObj->GetComponent<Rigidbody2D>()->velocity(); }
    // Restarts the shark on one move, as ChooseState would.
    void Move(St s) {
        // The routine already running has to stop first, or it would go on setting the speed and
        // state alongside the new one.
        shark->StopAllRoutines();
        shark->myState = s;
        // The next draw avoids the value held in rand, so it has to match the forced move;
        // otherwise the shark could draw that same move again straight afterwards.
        shark->rand = static_cast<int>(s);  // as if drawn
        if (s == St::shootMissile) shark->StartRoutine(shark->ShootMissile());
        else if (s == St::launch) shark->StartRoutine(shark->Launch());
        else shark->StartRoutine(shark->Swim());
    }
    std::vector<SandSharkMissile*> Shots() {
        std::vector<SandSharkMissile*> out;
        world.ForEachObject([&](Object& o) {
            if (auto* m = o.GetComponent<SandSharkMissile>(); m && o.activeInHierarchy()) out.push_back(m);
        });
        return out;
    }
    void Kill() {
        // One point more than whatever health is left, so it kills in either fight and in hard
        // mode without knowing the total.
        eh->ApplyDamage(eh->health + 1);
        Frames(1);
    }
};

// One row per fight: first chooses the place and heights in Build, and health is the value
// expected on activation without hard mode.
struct Fight {
    const char* name;
    bool first;
    int health;
};
class SandSharkFight : public SandShark, public ::testing::WithParamInterface<Fight> {};

// Health is written twice on the first activation: by the shark at once, then by the health
// component's start on the first frame. The start does not run again, so after switching off and
// on the shark's own value stands.
TEST_P(SandSharkFight, ComesInAtItsStartWithItsHealthThenSwimsFromTheRightSpot) {
    Build(GetParam().first, false);
    // 650 differs from both 600 and 800, so each check shows which of the two writes came last.
    eh->maxHealth = 650;  // the component's own set-up wins on the first activation
    arena->SetActive(true);
    EXPECT_EQ(eh->health, GetParam().health) << "set on activation";
    Frames(1);
    EXPECT_EQ(eh->health, 650) << "the health component's start replaces it the first time";
    // The tolerance leaves room for one step of the swim: 9 units a second for 0.02 s is 0.18.
    EXPECT_NEAR(At().x, right->transform().position().x, 0.2f) << "the opening swim starts at the right spot";
    sharkObj->SetActive(false);
    sharkObj->SetActive(true);
    Frames(1);
    EXPECT_EQ(eh->health, GetParam().health) << "later activations keep the fight's value";
}

// The last argument names the cases. GoogleTest needs these names to be unique and made of
// letters, digits and underscores, so new rows must keep to that.
INSTANTIATE_TEST_SUITE_P(Fights, SandSharkFight,
                         ::testing::Values(Fight{"First", true, 600},
                                           Fight{"Second", false, 800}),
                         [](const auto& i) { return std::string(i.param.name); });

// 600 plus four fifths of it, 480, gives 1080. The preference is set before Build because the
// health is worked out when the shark is activated.
TEST_F(SandShark, HardModeMakesTheFirstFightHealthierByFourFifths) {
    Prefs::SetInt("HardMode", 1);
    Build();
    Frames(1);
    EXPECT_EQ(eh->health, 1080);
}

// The checks follow one swim on a running clock: level at 1.6 s and 2.9 s, diving at 3.3 s, and on
// its next move by 4.55 s. Changing one wait shifts all the later checks.
TEST_F(SandShark, SwimsTwentySevenUnitsLeftInThreeSecondsDivesThenReturnsToANewMove) {
    Build();
    const Vec3 from = right->transform().position();
    Seconds(0.1f);
    Seconds(1.5f);
    EXPECT_NEAR(Vel().x, -9, 1e-3f);
    EXPECT_NEAR(Vel().y, 0, 1e-3f);
    Seconds(1.3f);
    // 2.9 s have passed but only 2.8 s of travel are expected, as the swim sets off about 0.1 s
    // in: 9 * 2.8 = 25.2 units.
    EXPECT_NEAR(At().x, from.x - 9 * 2.8f, 0.3f) << "9 units a second, level";
    EXPECT_NEAR(At().y, from.y, 1e-3f);
    Seconds(0.4f);
    EXPECT_NEAR(Vel().y, -3, 1e-3f) << "after 3 s it dives";
    EXPECT_NEAR(Vel().x, -9, 1e-3f);
    // The dive is about 0.2 s old here, so at 3 units a second the shark is some 0.6 lower, well
    // past the 0.3 asked for.
    EXPECT_LT(At().y, from.y - 0.3f);
    Seconds(1.25f);
    EXPECT_NE(shark->myState, St::swim) << "the first draw after the opening swim is never a swim";
    EXPECT_NEAR(At().x, rest->transform().position().x, 1.5f) << "it came back from its rest spot";
    EXPECT_EQ(damage, 0);
}

TEST_F(SandShark, NeverDrawsTheSameMoveTwiceRunningAndDrawsAllThree) {
    Build();
    // A fixed seed makes the 300 draws the same on each run. Starting last from the shark's own
    // rand puts the first draw under the no-repeat rule too.
    engine::Random::Seed(7);
    std::set<int> seen;
    int last = shark->rand;
    for (int i = 0; i < 300; ++i) {
        const int n = shark->GenerateRandomNumber();
        ASSERT_NE(n, last);
        ASSERT_GE(n, 0);
        ASSERT_LE(n, 2);
        seen.insert(n);
        last = n;
    }
    EXPECT_EQ(seen.size(), 3u);
}

// One row per place and mech position. The Ahead rows stay under the fight's limit and the Capped
// rows go past it.
struct Surfacing {
    const char* name;
    bool first;
    float mechX;
    float x, y;  // where it comes up from
};
class SandSharkSurfacing : public SandShark, public ::testing::WithParamInterface<Surfacing> {};

// The x is the smaller of the mech's x plus 22 and the fight's limit, 725 or 1060. A mech at 700
// gives 722; one at 740 would give 762 and is held to 725. In the second fight 1030 gives 1052,
// and 1100 is held to 1060.
TEST_P(SandSharkSurfacing, ComesUpTwentyTwoAheadOfTheMechButNeverRightOfItsLimitThenFiresThree) {
    const Surfacing& p = GetParam();
    Build(p.first);
    MoveMech({p.mechX, floorY + 1.5f, 0});
    Move(St::shootMissile);
    // Just after the 0.1 s wait: the shark is in place and has risen for about one step, 6 * 0.02
    // = 0.12, which the height tolerance of 0.2 allows for.
    Seconds(0.12f);
    EXPECT_NEAR(At().x, p.x, 1e-3f);
    EXPECT_NEAR(At().y, p.y, 0.2f);
    EXPECT_NEAR(Vel().y, 6, 1e-3f) << "rising";
    Seconds(0.9f);
    // The rise lasts 0.89 s and covers 5.34 units, so in the first fight it goes from -8 to about
    // -2.66. At 1.02 s it has already stopped.
    EXPECT_NEAR(At().y, p.y + 6 * 0.89f, 0.25f);
    EXPECT_TRUE(Shots().empty());
    int waited = 0;
    // Steps frame by frame to catch the first missile alone, since the next two follow at once.
    // The salvo is due at 0.1 + 0.89 + 0.5 = 1.49 s, about 24 frames from here; the limit of 40
    // ends the loop if none comes.
    while (Shots().empty() && waited < 40) {
        Frames(1);
        ++waited;
    }
    EXPECT_EQ(Shots().size(), 1u);
    EXPECT_NEAR(1.02f + 0.02f * static_cast<float>(waited), 0.1f + 0.89f + 0.5f, 0.05f)
        << "the salvo begins half a second after it stops";
    Frames(1);
    EXPECT_EQ(Shots().size(), 2u);
    Frames(1);
    EXPECT_EQ(Shots().size(), 3u) << "three missiles on three frames in a row";
    // Three more frames show that the salvo ends at three.
    Frames(3);
    EXPECT_EQ(Shots().size(), 3u);
    for (SandSharkMissile* m : Shots()) {
        const Vec2 v = m->GetComponent<Rigidbody2D>()->velocity();
        EXPECT_LT(v.x, 0) << "thrown to the left";
        EXPECT_GT(v.y, 0) << "and up";
    }
}

INSTANTIATE_TEST_SUITE_P(Limits, SandSharkSurfacing,
                         ::testing::Values(Surfacing{"FirstAhead", true, 700, 722, -8},
                                           Surfacing{"FirstCapped", true, 740, 725, -8},
                                           Surfacing{"SecondAhead", false, 1030, 1052, -55},
                                           Surfacing{"SecondCapped", false, 1100, 1060, -55}),
                         [](const auto& i) { return std::string(i.param.name); });

// The two distances stand on either side of the head-butt's reach, which lies between 4.5 and 5.5.
struct AfterSalvo {
    const char* name;
    float mechFromShark;
    bool headbutt;
};
class SandSharkAfterSalvo : public SandShark, public ::testing::WithParamInterface<AfterSalvo> {};

TEST_P(SandSharkAfterSalvo, AMechCloseByGetsTheHeadButtElseTheSharkSinks) {
    Build();
    shark->missile = {};  // no missiles to knock the mech about
    // With the mech at 690 the shark comes up at 712, too far off for a head-butt, until the mech
    // is moved next to it.
    MoveMech({690, floorY + 1.5f, 0});
    Move(St::shootMissile);
    Seconds(1.6f);  // up and firing
    const Vec3 up = At();
    // Standing on the sand beside it: the distance counts the height too.
    const float dy = floorY + 1.5f - up.y;
    // Finds the sideways offset that gives the wanted straight-line distance. With the shark at
    // about -2.66 and the mech at -0.5, dy is 2.16, so 4.5 needs about 3.95 to the left and 5.5
    // about 5.06. A distance smaller than dy would make the root invalid.
    MoveMech({up.x - std::sqrt(GetParam().mechFromShark * GetParam().mechFromShark - dy * dy), floorY + 1.5f, 0});
    Seconds(2.1f);
    if (GetParam().headbutt) {
        EXPECT_EQ(shark->myState, St::headbutt);
        EXPECT_NEAR(At().y, up.y, 0.05f) << "it stays up for the head-butt";
        Seconds(1.8f);
        EXPECT_NE(shark->myState, St::headbutt) << "then back to a drawn move";
    } else {
        // The state alone does not show the sinking, because it is still shootMissile at this
        // point; the drop in height half a second later does.
        EXPECT_EQ(shark->myState, St::shootMissile);
        Seconds(0.5f);
        EXPECT_LT(At().y, up.y - 0.2f) << "it sinks";
    }
}

INSTANTIATE_TEST_SUITE_P(Distances, SandSharkAfterSalvo,
                         ::testing::Values(AfterSalvo{"Close", 4.5f, true}, AfterSalvo{"Away", 5.5f, false}),
                         [](const auto& i) { return std::string(i.param.name); });

// The waits bracket the leap's steps: 0.1 s and 0.3 s lie on either side of the eruption's start,
// at 1.5 s it is parked again, and at 2.3 s the model is high in the air.
TEST_P(SandSharkFight, TheLeapIsAnnouncedByAnEruptionAtTheFightsHeightWhereItWaitsThenLeaps) {
    Build(GetParam().first);
    Seconds(4.6f);  // the opening swim is over: it waits at its rest spot
    Move(St::launch);
    const Vec3 restAt = rest->transform().position();
    Seconds(0.1f);
    EXPECT_NEAR(erupt->transform().position().y, restAt.y, 1e-3f) << "parked until 0.2 s";
    Seconds(0.2f);
    EXPECT_NEAR(erupt->transform().position().x, At().x, 1e-3f);
    EXPECT_NEAR(erupt->transform().position().y, GetParam().first ? -2.0f : -50.0f, 1e-3f);
    Seconds(1.2f);
    EXPECT_NEAR(erupt->transform().position().y, restAt.y, 1e-3f) << "parked again as it leaps";
    Seconds(0.8f);
    const Vec3 up = Child(*sharkObj, "Model")->transform().localPosition();
    EXPECT_GT(up.y, 8) << "the leap is in the clip";
    Frames(1);
    // The clip moves the Model child and not the shark's root, so the place to hit is the root's
    // position plus the child's local offset. The collider belongs to the root object, so finding
    // it here shows that the hull follows the model.
    const Vec3 at = At() + Child(*sharkObj, "Model")->transform().localPosition();
    bool hull = false;
    for (Collider2D* c : Physics2D::OverlapPointAll({at.x, at.y}, 1u << Layers::NameToLayer("Enemy")))
        hull = hull || (c == sharkObj->GetComponent<PolygonCollider2D>());
    EXPECT_TRUE(hull) << "shots find its hull up in the air";
    Seconds(3.3f);
    EXPECT_NE(shark->myState, St::launch);
}

// At half a second the ordinary dive is still about 2.5 s away, so a downward speed of 3 can only
// come from the touch.
TEST_F(SandShark, TouchingItsBurningBodyWhileItSwimsMakesItDive) {
    Build();
    Seconds(0.5f);
    const Vec3 at = At();
    MoveMech({at.x - 1, floorY + 0.5f, 0});
    Frames(2);
    EXPECT_NEAR(Vel().y, -3, 1e-3f) << "the burn's message sends a swimming shark down";
    EXPECT_NEAR(Vel().x, -9, 1e-3f);
}

struct MissileEnd {
    const char* name;
    int target;  // 0 the mech, 1 the floor, 2 shot
};
// The three rows share one test; only the mech's place, the way the missile is ended and the
// expected damage and blast height differ.
class SandSharkMissileEnd : public SandShark, public ::testing::WithParamInterface<MissileEnd> {};

TEST_P(SandSharkMissileEnd, AMissileExplodesOnTheMechForTwentyOnTheFloorOrWhereItIsShot) {
    Build();
    // Far from x 700, so in the floor and shot cases the mech neither stops the missile nor takes
    // damage.
    MoveMech({650, 30, 0});
    std::string err;
    auto t = world.LoadTemplate("SandSharkMissile", err);
    ASSERT_TRUE(t) << err;
    Object* m = world.Instantiate(*t);
    const int kind = GetParam().target;
    if (kind == 0) {
        MoveMech({700, 20, 0});
        m->transform().SetPosition({700, 23, 0});
    } else {
        m->transform().SetPosition({700, floorY + 3, 0});
    }
    auto* body = m->GetComponent<Rigidbody2D>();
    auto* sm = m->GetComponent<SandSharkMissile>();
    Frames(1);
    // Set after a first frame, so that whatever the missile does at its start cannot replace this
    // speed. Straight down is an angle of -90 degrees, read back as 270.
    body->SetVelocity({0, -8});
    Frames(1);
    EXPECT_NEAR(m->transform().eulerAngles().z, 270, 1) << "nose along its flight";
    if (kind == 2) {
        m->GetComponent<EnemyHealth>()->ApplyDamage(10);
        Frames(1);
    } else {
        // From 3 units up at 8 a second the hit comes in well under half a second; the limit of
        // 100 frames, 2 s, keeps a miss from looping forever.
        for (int i = 0; i < 100 && !sm->dead; ++i) Frames(1);
    }
    ASSERT_TRUE(sm->dead);
    EXPECT_EQ(taken["NormalExplosion"], 1);
    EXPECT_EQ(damage, kind == 0 ? 20 : 0);
    // The missile is not destroyed at once but moved far out of the arena, where it waits for its
    // removal.
    EXPECT_NEAR(m->transform().position().x, 5000, 1) << "put away";
    const auto booms = Active("NormalExplosion");
    ASSERT_EQ(booms.size(), 1u);
    const Vec3 b = booms[0]->transform().position();
    if (kind == 1) {
        EXPECT_NEAR(b.y, floorY, 0.4f) << "at the contact point";
    } else if (kind == 0) {
        EXPECT_NEAR(b.y, 20 + 1.4f, 0.5f) << "on the mech's top";
    } else {
        EXPECT_GT(b.y, floorY + 2) << "where it was shot";
    }
    EXPECT_NEAR(vorlan::GVars::trauma, 0.1f, 1e-4f);
    m->GetComponent<EnemyHealth>()->ApplyDamage(10);
    EXPECT_EQ(taken["NormalExplosion"], 1) << "explodes once";
    // An ObjectRef reads as null once its object is destroyed, while the plain pointer would be
    // left dangling and must not be used after the wait.
    const ObjectRef ref = m;
    Seconds(2.1f);
    EXPECT_EQ(ref.get(), nullptr) << "removed 2 s later";
}

INSTANTIATE_TEST_SUITE_P(Ends, SandSharkMissileEnd,
                         ::testing::Values(MissileEnd{"OnTheMech", 0}, MissileEnd{"OnTheFloor", 1},
                                           MissileEnd{"Shot", 2}),
                         [](const auto& i) { return std::string(i.param.name); });

// Both fights share the death itself: camera zone off, explosion, shake and the shark moved away.
// The victory track, which does not loop, and the moved level end belong to the second fight only.
TEST_P(SandSharkFight, KilledItReleasesTheCameraExplodesAndOnlyTheSecondEndsTheLevel) {
    const bool first = GetParam().first;
    Build(first);
    Seconds(0.5f);
    const Vec3 endAt = end->transform().position();
    Kill();
    EXPECT_TRUE(shark->dead);
    EXPECT_FALSE(zone->GetComponent<vorlan::IsVisible>()->enabled());
    EXPECT_FALSE(world.Find("Barrier")) << "the exit barrier went with the zone";
    EXPECT_EQ(taken["BigExplosionSansDecal"], 1);
    EXPECT_NEAR(special, 0.1f, 1e-4f);
    EXPECT_NEAR(At().x, 10000, 1);
    EXPECT_NEAR(vorlan::GVars::trauma, 0.3f, 1e-4f);
    auto* tune = music->GetComponent<AudioSource>();
    EXPECT_EQ(tune->clip == "victory_sting", !first);
    EXPECT_EQ(tune->loop, first);
    EXPECT_TRUE(vorlan::ResetHooks::BossBeaten(world, "Voex")) << "a dead shark still about heals every hit";
    // Falls between two delayed steps: the level's end has moved by now, while the shark is
    // switched off only at 2.2 s. The boss-beaten rule needs the shark both dead and still active,
    // so it changes in the next wait.
    Seconds(2.05f);
    const Vec3 m = mech->transform().position();
    if (first) {
        EXPECT_NEAR(end->transform().position().x, endAt.x, 1e-3f);
    } else {
        EXPECT_NEAR(end->transform().position().x, m.x, 1e-3f) << "the level's end comes onto the mech";
        EXPECT_NEAR(end->transform().position().y, m.y, 1e-3f);
    }
    EXPECT_TRUE(sharkObj->activeSelf());
    Seconds(0.2f);
    EXPECT_FALSE(sharkObj->activeSelf()) << "switched off 2.2 s after its death";
    EXPECT_FALSE(vorlan::ResetHooks::BossBeaten(world, "Voex"))
        << "once the shark is put away the mech can be hurt again (the level goes on after the first)";
    Kill();
    EXPECT_EQ(taken["BigExplosionSansDecal"], 1) << "it dies once";
}

TEST_F(SandShark, WithNoExplosionFreeItStaysInItsDeathPose) {
    Build();
    // Replaced after Build, and still counting. Only the big explosion is refused, so the shark
    // dies but is neither moved away nor switched off, and the camera does not shake.
    vorlan::EnemyPools::take = [](std::string_view name) -> Object* {
        ++taken[std::string(name)];
        return name == "BigExplosionSansDecal" ? nullptr : vorlan::BulletPooler::Take(name);
    };
    Seconds(0.5f);
    const Vec3 at = At();
    Kill();
    EXPECT_TRUE(shark->dead);
    EXPECT_NEAR(At().x, at.x, 1);
    EXPECT_FLOAT_EQ(vorlan::GVars::trauma, 0);
    // Longer than the 2.2 s after which a normal death switches the shark off.
    Seconds(3);
    EXPECT_TRUE(sharkObj->activeSelf());
}

// The trigger holds the arena: its barrier and camera zone are its children.
class SandSharkTrigger : public SandShark {
protected:
    Object* trig = nullptr;
    TurnOnSandShark* ton = nullptr;
    Object* wall = nullptr;
    Object* parentOfCanvas = nullptr;
    void BuildTrigger(bool second) {
        // The trigger's flag says second and the shark's says first, hence the negation. The arena
        // stays off until the trigger is fully wired.
        Build(!second, false);
        parentOfCanvas = world.CreateObject("UI");
        world.CreateObject("Canvas", &parentOfCanvas->transform());
        wall = world.CreateObject("Old Wall");
        trig = world.CreateObject("Shark Trigger");
        trig->transform().SetPosition({second ? 1020.0f : 705.0f, floorY + 2, 0});
        Object* barrier = world.CreateObject("Arena Barrier", &trig->transform());
        barrier->SetActive(false);
        world.CreateObject("Arena Sign", &barrier->transform());
        trig->AddComponent<BoxCollider2D>()->isTrigger = true;
        ton = trig->AddComponent<TurnOnSandShark>();
        ton->sandShark = sharkObj;
        ton->secondTime = second;
        ton->bossMusic = "boss_theme";
        ton->timeOffset = 1;
        ton->destroyMe.push_back(wall);
        std::string err;
        ton->warningCanvas.tmpl = world.LoadTemplate("LiftWarning", err);
        // The shark's own flag goes off before the arena goes on, so it stays hidden under an
        // active parent and the trigger only has to switch on the shark itself.
        sharkObj->SetActive(false);
        arena->SetActive(true);
        Frames(1);
    }
    // Puts the mech at the trigger's centre and gives the contact two frames to be noticed. For a
    // second entry to count, the mech must first have been moved away.
    void Enter() {
        MoveMech(trig->transform().position());
        Frames(2);
    }
};

TEST_F(SandSharkTrigger, EntryShowsTheArenaAndTheWarningAndBringsTheSharkFourSecondsLater) {
    BuildTrigger(false);
    EXPECT_EQ(ton->kids.size(), 3u) << "itself, the barrier and what is under it";
    // Find passes over inactive objects, so this means the barrier is hidden, not missing; the
    // same call finds it after entry.
    EXPECT_FALSE(world.Find("Arena Barrier"));
    Enter();
    EXPECT_TRUE(ton->used);
    EXPECT_TRUE(world.Find("Arena Barrier"));
    EXPECT_TRUE(world.Find("Arena Sign"));
    Frames(1);
    EXPECT_FALSE(world.Find("Old Wall"));
    Object* warning = world.Find("LiftWarning(Clone)");
    if (!warning) warning = world.Find("LiftWarning");
    ASSERT_TRUE(warning);
    // The warning hangs beside Canvas, under the same parent, not inside it.
    EXPECT_EQ(warning->transform().parent(), &parentOfCanvas->transform());
    EXPECT_NE(music->GetComponent<AudioSource>()->clip, "boss_theme") << "the first fight keeps the theme";
    // Three frames have already passed since the mech was moved, so this ends at about 3.96 s,
    // just short of the 1 + 3 = 4 s delay, and the next wait goes just past it.
    Seconds(3.9f);
    EXPECT_FALSE(sharkObj->activeSelf());
    Seconds(0.15f);
    EXPECT_TRUE(sharkObj->activeSelf()) << "after timeOffset + 3 s";
    MoveMech({600, 20, 0});
    Frames(2);
    sharkObj->SetActive(false);
    Enter();
    Seconds(5);
    EXPECT_FALSE(sharkObj->activeSelf()) << "a used trigger fires no more";
}

TEST_F(SandSharkTrigger, TheSecondFightsTriggerStartsTheBossTrack) {
    BuildTrigger(true);
    Enter();
    EXPECT_EQ(music->GetComponent<AudioSource>()->clip, "boss_theme");
}

TEST_F(SandSharkTrigger, TheContinueMakesALivingSharkWholeSendsItAwayAndReArmsItsTrigger) {
    BuildTrigger(false);
    Enter();
    Seconds(4.2f);
    ASSERT_TRUE(sharkObj->activeSelf());
    Frames(1);
    eh->ApplyDamage(250);
    // Takes the mech 15 units off the trigger, so that the later Enter is a fresh entry and not a
    // contact that never ended.
    MoveMech({690, floorY + 1.5f, 0});
    vorlan::ResetHooks::Run(world, vorlan::ResetHook::Phase::Respawn, "Voex");
    EXPECT_EQ(eh->health, eh->maxHealth) << "made whole first";
    EXPECT_FALSE(sharkObj->activeSelf());
    EXPECT_FALSE(ton->used);
    EXPECT_FALSE(world.Find("Arena Barrier"));
    Frames(2);
    Enter();
    Seconds(4.1f);
    ASSERT_TRUE(sharkObj->activeSelf()) << "the fight starts again";
    // Switching the shark on again sets the fight's value afresh, so the check is against 600 here
    // and against maxHealth right after the continue.
    EXPECT_EQ(eh->health, 600) << "with the fight's own health";
}

TEST_F(SandSharkTrigger, AContinueBeforeTheSharkCameLetsTheFightStartAgain) {
    BuildTrigger(false);
    Enter();
    Seconds(1);
    MoveMech({690, floorY + 1.5f, 0});
    vorlan::ResetHooks::Run(world, vorlan::ResetHook::Phase::Respawn, "Voex");
    // About 5 s after entry in all, past the 4 s at which the cancelled entry would have brought
    // the shark.
    Seconds(4);
    EXPECT_FALSE(sharkObj->activeSelf()) << "the pending entry went with the continue";
    EXPECT_FALSE(ton->used) << "a shark that never came is alive";
    Enter();
    Seconds(4.1f);
    EXPECT_TRUE(sharkObj->activeSelf());
}

TEST_F(SandSharkTrigger, ADeadSharksTriggerStaysUsed) {
    BuildTrigger(false);
    Enter();
    Seconds(4.2f);
    Kill();
    Seconds(2.3f);
    ASSERT_FALSE(sharkObj->activeSelf());
    // Called directly on a shark that is already switched off. Being dead is what keeps the
    // trigger used; a living shark sent away by the continue gets its trigger back.
    ton->UnTrigger();
    EXPECT_TRUE(ton->used);
    EXPECT_FALSE(sharkObj->activeSelf());
}

TEST_F(SandShark, TheQuicksandSurfaceScrollsWithGameTime) {
    Object* q = world.CreateObject("Quicksand Surface");
    auto* r = q->AddComponent<ShapeRenderer>();
    r->art = "SandShark";
    r->part = "warning";
    q->AddComponent<vorlan::QuicksandOffset>();
    Seconds(2);
    EXPECT_NEAR(r->material().GetTextureOffset("_MainTex").x, engine::Time::time() * 0.5f, 1e-4f);
    EXPECT_GT(r->material().GetTextureOffset("_MainTex").x, 0.9f);
    EXPECT_FLOAT_EQ(r->material().GetTextureOffset("_MainTex").y, 0);
}

}  // namespace
}  // namespace mechtest
