// The gunship over the lift, on the game's templates: its small gun, the
// laser cycle under 55 % health, its death ending the lift fight and the
// continue starting the fight over.
#include <map>
#include <string>

#include "MechanismWorld.h"
#include "bosses/EInterceptor.h"
#include "common/BulletPooler.h"
#include "common/ResetHooks.h"
#include "enemies/Elevator.h"
#include "enemies/EnemyPools.h"
#include "platform/app/RunReport.h"
#include "platform/audio/AudioSource.h"
#include "presentation/MusicManager.h"

namespace mechtest {
namespace {

using vorlan::EInterceptor;
using LS = EInterceptor::LaserState;

// Fixture for the gunship fight. Build puts lift, station, mech, music and boss into the world,
// Wound takes the boss under its laser threshold, and the tests then step time with Frames and
// Seconds and read the boss's fields, its shown children, the pool counts and the inherited damage
// total.
class Interceptor : public MechanismWorld {
protected:
    // Static so that the hook lambda, which captures nothing, can reach it. It outlives a single
    // test, so SetUp clears it.
    static inline std::map<std::string, int> taken;
    // What the game is told the mech's health is. The hook reads it anew on every call, so a test
    // can set it to 0 in mid-fight to bring the mech down.
    static inline float mechHealth = 1000;
    Object* lift = nullptr;
    vorlan::Elevator* el = nullptr;
    Object* end = nullptr;
    Object* boss = nullptr;
    EInterceptor* ic = nullptr;
    EnemyHealth* eh = nullptr;
    Object* music = nullptr;

    void SetUp() override {
        MechanismWorld::SetUp();
        taken.clear();
        mechHealth = 1000;
        // Counts each take by name, then hands the request on to the real pooler, so the shots
        // still exist and can hit.
        vorlan::EnemyPools::take = [](std::string_view name) {
            ++taken[std::string(name)];
            return vorlan::BulletPooler::Take(name);
        };
        vorlan::WalkerLink::mechHealth = [] { return mechHealth; };
    }
    void TearDown() override {
        // The hook goes before the base class takes the world down.
        vorlan::EnemyPools::take = nullptr;
        MechanismWorld::TearDown();
    }

    // The lift shaft at x = -4 with its floor named "E", the station up and
    // to the right, the mech on the lift's deck, the fight's music.
    void Build() {
        Pools();
        world.Find("Block")->SetName("E");  // the ground under it all
        music = world.CreateObject("Music");
        // Looping from the start, so that the kill test can see the victory tune switch it off.
        music->AddComponent<AudioSource>()->loop = true;
        music->AddComponent<vorlan::MusicManager>();
        end = world.CreateObject("End");
        lift = Spawn("Lift", {-4, 13, 0});
        lift->SetName("Elevator");  // as levels name it
        el = lift->GetComponent<vorlan::Elevator>();
        el->cinemaTest = end;
        Object* station = world.CreateObject("InterceptorDesiredPos");
        // The boss is spawned at this same point, so it starts on station and has nowhere to fly
        // unless a test moves it.
        station->transform().SetPosition({5, 6, 0});
        MakeMech({-10, 2, 0});
        boss = Spawn("Interceptor", {5, 6, 0});
        ic = boss->GetComponent<EInterceptor>();
        eh = boss->GetComponent<EnemyHealth>();
        // These two frames of 0.02 s count towards the boss's timers: a test's own clock runs 0.04
        // s behind them.
        Frames(2);
    }
    // Counts bullets taken from the pool, not those in flight, so it only grows. A name not yet
    // taken reads as 0.
    int Shots() { return taken["EnemyBulletRed"]; }
    bool Shown(const char* child) { return Child(*boss, child)->activeSelf(); }
    float Length(const char* beam) {
        return Child(*boss, (std::string(beam) + "/Length").c_str())->transform().localScale().x;
    }
    // Under 55 %: the cycle starts at once in its idle phase.
    void Wound() {
        // 500 of 1000 is 50 %, under the 55 % line at 550. The single frame afterwards lets the
        // boss notice and start its cycle.
        eh->health = 500;
        ic->bulletDamage = 0;  // only the beam counts in these fights
        Frames(1);
    }
};

TEST_F(Interceptor, HoldsItsStationAndFiresItsSmallGunAfterFourSecondsThenEveryOneAndAHalf) {
    Build();
    // Put 4 to the right of and 3 above its station, so that ending near (5, 6) shows it flew
    // back.
    boss->transform().SetPosition({9, 9, 0});
    // With Build's 0.04 s the checks fall at 3.94, 4.14, 5.64 and 8.64 s. Shots due at 4, 5.5, 7
    // and 8.5 s give the counts 0, 1, 2 and 4.
    Seconds(3.9f);
    EXPECT_EQ(Shots(), 0);
    Seconds(0.2f);
    EXPECT_EQ(Shots(), 1);
    Seconds(1.5f);
    EXPECT_EQ(Shots(), 2);
    Seconds(3);
    EXPECT_EQ(Shots(), 4);
    // The remainder alone would also pass with no hit at all, hence the second check that
    // something landed.
    EXPECT_EQ(damage % 20, 0) << "each red bullet that lands deals its 20";
    EXPECT_GT(damage, 0);
    EXPECT_NEAR(boss->transform().position().x, 5, 1.0f) << "pulled back to its station";
    EXPECT_NEAR(boss->transform().position().y, 6, 1.0f);
    EXPECT_FALSE(ic->hasBigShot);
    EXPECT_FALSE(Shown("RedLaser") || Shown("Laser")) << "no laser above 55 %";
}

TEST_F(Interceptor, OffScreenItNeitherShootsNorChangesItsLasers) {
    Build();
    Wound();
    // The camera leaves after Wound, so a laser cycle has already begun. The 8 s that follow would
    // hold several shots of the gun and about three laser cycles of 2.6 s.
    world.Find("Main Camera")->transform().SetPosition({500, 2, -20});
    Seconds(8);
    EXPECT_EQ(Shots(), 0);
    EXPECT_FALSE(ic->amIVisible);
    EXPECT_FALSE(Shown("RedLaser") || Shown("Laser"));
    EXPECT_EQ(damage, 0);
}

struct Threshold {
    int health;
    bool cycle;
};
class LaserThreshold : public Interceptor, public ::testing::WithParamInterface<Threshold> {};

// The limit itself is outside the cycle: 550 is exactly 55 % of 1000 and must not start it, while
// 549 must.
TEST_P(LaserThreshold, TheLaserCycleStartsOnlyBelowFiftyFivePercent) {
    Build();
    eh->health = GetParam().health;
    Frames(1);
    EXPECT_EQ(ic->hasBigShot, GetParam().cycle);
    // By 1.3 s the idle phase is over and the red line is on, so the state tells a running cycle
    // from none.
    Seconds(1.3f);
    EXPECT_EQ(ic->laserState == LS::Aiming, GetParam().cycle);
}

INSTANTIATE_TEST_SUITE_P(Health, LaserThreshold,
                         ::testing::Values(Threshold{1000, false}, Threshold{550, false}, Threshold{549, true},
                                           Threshold{1, true}),
                         [](const auto& i) { return "at" + std::to_string(i.param.health); });

// Counted from Wound, the checks come at 1.1, 1.3, 2.2, 2.4, 2.8 and 5.4 s. They bracket an idle
// phase of about 1.2 s, an aim of 1 s and a beam of 0.4 s, together the 2.6 s of one cycle.
TEST_F(Interceptor, TheRedLineShowsFirstThenTheBeamFiresAlongItAndHitsAMechThatStayed) {
    Build();
    Wound();
    EXPECT_EQ(ic->laserState, LS::None);
    Seconds(1.1f);
    EXPECT_FALSE(Shown("RedLaser") || Shown("Laser"));
    Seconds(0.2f);
    EXPECT_EQ(ic->laserState, LS::Aiming);
    EXPECT_TRUE(Shown("RedLaser"));
    EXPECT_FALSE(Shown("Laser"));
    EXPECT_NEAR(ic->playerLastPosition.x, -10, 1e-3f) << "the aim is where the mech stands";
    EXPECT_FLOAT_EQ(Length("RedLaser"), 5);
    EXPECT_EQ(damage, 0) << "the sight line does no harm";
    Seconds(0.9f);
    EXPECT_EQ(damage, 0);
    Seconds(0.2f);
    EXPECT_EQ(ic->laserState, LS::Firing);
    EXPECT_TRUE(Shown("Laser"));
    EXPECT_FALSE(Shown("RedLaser"));
    EXPECT_EQ(damage, 120);
    Seconds(0.4f);
    EXPECT_EQ(ic->laserState, LS::None);
    EXPECT_FALSE(Shown("RedLaser") || Shown("Laser"));
    Seconds(2.6f);
    // Two beams at 120 each. The small gun has fired by now too, but Wound set its bullets to 0,
    // so they add nothing.
    EXPECT_EQ(damage, 240) << "2.6 s a cycle: the next beam has come";
}

TEST_F(Interceptor, AMechThatLeavesTheLineDuringTheAimIsMissedAndTheBeamEndsOnTheGround) {
    Build();
    Wound();
    Seconds(1.3f);
    ASSERT_EQ(ic->laserState, LS::Aiming);
    // Kept from the time of the aim, to check at the end that the muzzle has hardly drifted.
    const Vec3 from = Child(*boss, "Model/Cannon/CannonEnd")->transform().position();
    const Vec3 aim = ic->playerLastPosition;
    // Ten units straight up, after the aim point was stored: the beam must go by the stored point,
    // not by where the mech is now.
    MoveMech({-10, 12, 0});
    Seconds(1.0f);
    ASSERT_EQ(ic->laserState, LS::Firing);
    EXPECT_TRUE(Shown("Laser"));
    EXPECT_EQ(damage, 0);
    // Where the line from the muzzle through the old aim meets the ground (y = 0).
    const Vec3 cannonEnd = Child(*boss, "Model/Cannon/CannonEnd")->transform().position();
    // Solves for height 0 on the line from muzzle to aim; t = 1 is the aim itself. With a muzzle
    // at height 6 and an aim at height 2, t = 6 / 4 = 1.5, so the beam runs half as far again
    // beyond the aim.
    const float t = cannonEnd.y / (cannonEnd.y - aim.y);
    const float dx = (aim.x - cannonEnd.x) * t, dy = -cannonEnd.y;
    // A scale of 1 on the Length child stands for 15 units of beam, hence the division.
    EXPECT_NEAR(Length("Laser"), std::sqrt(dx * dx + dy * dy) / 15, 0.02f);
    EXPECT_NEAR(from.x, cannonEnd.x, 0.5f);
}

TEST_F(Interceptor, ItsBeamSparesAMechThatIsAlreadyDown) {
    Build();
    Wound();
    // Set before the first aim. At 2.4 s a beam would have hit a living mech, and here not even
    // the red line may show.
    mechHealth = 0;
    Seconds(2.4f);
    EXPECT_FALSE(Shown("RedLaser") || Shown("Laser"));
    EXPECT_EQ(damage, 0);
}

// One case of the boss dying with the lift at a given stage; middle and bottom are the flags
// expected after the death.
struct LiftStage {
    const char* name;
    int startsBefore;  // StartMovement calls before the kill
    bool middle, bottom;
};
class DeathMovesTheLift : public Interceptor, public ::testing::WithParamInterface<LiftStage> {};

TEST_P(DeathMovesTheLift, OneStageOnAtOnce) {
    Build();
    // Each call sends the lift one stage on. The death must act like one more call: from 0 calls
    // it gives the middle only, from 1 the bottom too, and from 2 both flags are already set and
    // stay so.
    for (int i = 0; i < GetParam().startsBefore; ++i) el->StartMovement();
    // Lets a leg already under way run up its timer to about 0.5, so that a timer near 0
    // afterwards can only mean a restart.
    Seconds(0.5f);
    eh->ApplyDamage(eh->health);
    Frames(1);
    EXPECT_TRUE(ic->dead);
    EXPECT_EQ(el->goingToMiddle, GetParam().middle);
    EXPECT_EQ(el->goingToBottom, GetParam().bottom);
    // The tolerance admits 0 up to about 0.04, that is a leg begun within the last two frames.
    EXPECT_NEAR(el->timer, 0.02f, 0.021f) << "the leg starts now";
}

INSTANTIATE_TEST_SUITE_P(Stages, DeathMovesTheLift,
                         ::testing::Values(LiftStage{"NotStarted", 0, true, false}, LiftStage{"AtMiddle", 1, true, true},
                                           LiftStage{"BothUnderWay", 2, true, true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Interceptor, KilledItPlaysTheVictoryOnceSendsTheLiftDownAndTheEndComesOntoTheMech) {
    Build();
    MoveMech({-4, 14.5f, 0});  // boards the lift
    Seconds(4);
    ASSERT_NEAR(lift->transform().position().y, 7, 1e-3f) << "waiting at the middle";
    EXPECT_EQ(vorlan::MusicManager::_instance->aS->clip, "boss_theme");
    Wound();
    // Leaves the boss in its aim, which runs from about 1.2 to 2.2 s, so the death has to cut off
    // a laser that is about to fire.
    Seconds(1.5f);
    eh->ApplyDamage(eh->health + 1);
    Frames(1);
    EXPECT_TRUE(ic->dead);
    EXPECT_EQ(ic->Attack(), "dead");
    auto* tune = music->GetComponent<AudioSource>();
    EXPECT_EQ(tune->clip, "victory_sting");
    EXPECT_FALSE(tune->loop);
    EXPECT_FALSE(Child(*boss, "Model/Lights")->activeSelf());
    EXPECT_TRUE(vorlan::ResetHooks::BossBeaten(world, "Caran"));
    // Wound made the bullets harmless, so the shot count, not the damage, is what proves the gun
    // silent.
    const int shotsAtDeath = Shots();
    // The mech moves after the kill, so the end must be placed where the mech is later on, not
    // where it stood when the boss died.
    MoveMech({6, 20, 0});
    Seconds(2.6f);
    EXPECT_EQ(Shots(), shotsAtDeath) << "a wreck fires nothing";
    EXPECT_NEAR(lift->transform().position().y, 1, 1e-3f);
    EXPECT_TRUE(el->finished);
    EXPECT_NEAR(end->transform().position().x, 6, 1e-3f) << "the level's end is put on the mech";
    EXPECT_NEAR(end->transform().position().y, 20, 1e-3f);
    EXPECT_EQ(damage, 0) << "neither the dead gun nor the stopped laser hurt";
}

TEST_F(Interceptor, TheWreckSpinsDownBlowsUpOnTheGroundAndIsGoneTwoSecondsLater) {
    Build();
    const float x0 = boss->transform().position().x;
    eh->ApplyDamage(eh->health);
    Seconds(0.1f);
    EXPECT_NE(boss->transform().eulerAngles().y, 0) << "spins as it falls";
    EXPECT_EQ(taken["BigExplosionSansDecal"], 0);
    // Stops on the very frame the wreck blows up, so the checks below see that moment. The bound
    // of 200 frames, 4 s, keeps a wreck that never lands from hanging the test.
    for (int i = 0; i < 200 && Child(*boss, "Model")->activeSelf(); ++i) Frames(1);
    EXPECT_EQ(taken["BigExplosionSansDecal"], 1);
    EXPECT_GT(boss->transform().position().x, x0) << "kicked along +x as it falls";
    EXPECT_LT(boss->transform().position().y, 3);
    EXPECT_FLOAT_EQ(vorlan::GVars::trauma, 0.3f);
    EXPECT_FALSE(Child(*boss, "Model")->activeSelf());
    // Only the model is hidden at the blast; the object itself lives on for the two seconds
    // checked below.
    EXPECT_TRUE(boss->activeSelf());
    Seconds(2.1f);
    EXPECT_FALSE(boss->activeSelf());
}

TEST_F(Interceptor, TheContinueInCaranMakesItWholeStopsItsLaserAndStartsTheFightOver) {
    Build();
    MoveMech({-4, 14.5f, 0});
    Seconds(4);
    Wound();
    Seconds(1.3f);
    ASSERT_EQ(ic->laserState, LS::Aiming);
    // Undoes what Wound did to the bullets, so that the damage check at the end covers the gun as
    // well as the beam.
    ic->bulletDamage = 20;
    // Takes the mech off the lift before the continue, which must find the lift at the middle and
    // bring it back to the top.
    MoveMech({-10, 2, 0});
    vorlan::ResetHooks::Run(world, vorlan::ResetHook::Phase::Respawn, "Caran");
    EXPECT_EQ(eh->health, 1000);
    EXPECT_FALSE(ic->hasBigShot);
    EXPECT_EQ(ic->laserState, LS::None);
    EXPECT_FALSE(Shown("RedLaser") || Shown("Laser"));
    EXPECT_NEAR(lift->transform().position().y, 13, 1e-3f) << "the lift is back at the top";
    EXPECT_FALSE(vorlan::ResetHooks::BossBeaten(world, "Caran"));
    // The old fight is about 5.36 s old here and its next shot is due at 5.5 s. Were that shot
    // still pending, the count would rise within the 3.9 s below.
    const int before = Shots();
    Seconds(3.9f);
    EXPECT_EQ(Shots(), before) << "the pending shots were cancelled";
    EXPECT_EQ(ic->laserState, LS::None) << "its laser cycle was stopped";
    // A cycle still running would have gone through more than one aim and beam in that time.
    EXPECT_EQ(damage, 0);
    Seconds(0.2f);
    EXPECT_EQ(Shots(), before + 1) << "the retried fight opens with the small gun again";
}

TEST_F(Interceptor, TheRunReportListsItWithItsHealthAndAttack) {
    Build();
    engine::RunReport report;
    nlohmann::json j = report.Build(world);
    // An assertion, because indexing a missing key of a non-const json object would quietly add a
    // null there.
    ASSERT_TRUE(j.contains("bosses"));
    ASSERT_EQ(j["bosses"].size(), 1u);
    EXPECT_EQ(j["bosses"][0]["class"], "EInterceptor");
    EXPECT_EQ(j["bosses"][0]["health"], 1000);
    EXPECT_EQ(j["bosses"][0]["state"], "gun");
    Wound();
    // 1.3 s after Wound the boss is in its aim, so the reported state must follow the laser
    // instead of staying at "gun".
    Seconds(1.3f);
    j = report.Build(world);
    EXPECT_EQ(j["bosses"][0]["health"], 500);
    EXPECT_EQ(j["bosses"][0]["state"], "aiming");
}

}  // namespace
}  // namespace mechtest
