// The stronghold's reactor on the game's templates: its first attack 3 s
// after it is switched on, the lobbed missiles, the red line and the beam a
// second later along it, the chain of explosions and the flung pieces, and
// the continue.
#include <string>

#include "MechanismWorld.h"
#include "bosses/E_Reactor.h"
#include "common/ResetHooks.h"
#include "enemies/IsVisible.h"
#include "platform/app/RunReport.h"
#include "platform/core/Random.h"

namespace mechtest {
namespace {

using vorlan::E_Reactor;
using ST = E_Reactor::ShootType;
using LS = E_Reactor::LaserState;

// Fixture for the reactor. Build holds the boss switched off until its zone and health are set and
// then activates it, which starts the 3 s to its first attack; Draw skips that wait and forces a
// chosen attack. The tests read the missiles, beams and damage that follow.
class Reactor : public MechanismWorld {
protected:
    Object* boss = nullptr;
    E_Reactor* rc = nullptr;
    EnemyHealth* eh = nullptr;
    Object* zone = nullptr;
    Object* barrier = nullptr;

    // The reactor at x = 10 on the floor, a wall behind it, the arena's
    // camera zone with one barrier, the mech to its left at the gun's height.
    void Build(int startHealth = 1200) {
        Pools();
        Block({16, 10}, {2, 20});
        zone = world.CreateObject("ArenaZone");
        zone->AddComponent<BoxCollider2D>()->isTrigger = true;
        zone->AddComponent<vorlan::IsVisible>();
        // A child of the camera zone, so a test can see the arena open when the reactor breaks.
        barrier = world.CreateObject("Barrier", &zone->transform());
        MakeMech({-2, 1.5f, 0});
        std::string err;
        auto t = world.LoadTemplate("Reactor", err);
        // An assertion returns from the function it stands in, so Build has to stay void.
        ASSERT_TRUE(t) << err;
        // Made under a switched-off holder, so its first activation is the test's.
        Object* holder = world.CreateObject("ReactorCore");
        holder->SetActive(false);
        boss = world.Instantiate(*t, &holder->transform());
        boss->transform().SetPosition({10, 0, 0});
        rc = boss->GetComponent<E_Reactor>();
        eh = boss->GetComponent<EnemyHealth>();
        // Zone and health must be in place before the holder is switched on, because the
        // activation starts the countdown and a reactor without health does not attack.
        rc->CameraStopper = zone->GetComponent<vorlan::IsVisible>();
        eh->health = startHealth;
        holder->SetActive(true);
        Frames(1);
    }
    int Missiles() {
        int n = 0;
        // Matches the start of the name only, so a missile counts even if its name carries an
        // ending.
        world.ForEachObject([&](Object& o) { n += o.name().starts_with("ReactorMissile"); });
        return n;
    }
    bool Shown(const char* beam) { return Child(*boss, (std::string("Core/MainGunEnd/") + beam).c_str())->activeSelf(); }
    float Length(const char* beam) {
        return Child(*boss, (std::string("Core/MainGunEnd/") + beam + "/Length").c_str())->transform().localScale().x;
    }
    // Starts the chosen attack now: a seed whose first draw is that attack.
    void Draw(ST kind) {
        // Drops the attack still pending from the activation, which would otherwise come in the
        // middle of the forced one.
        rc->CancelInvoke("ChangeState");
        for (uint64_t seed = 1; seed < 100; ++seed) {
            engine::Random::Seed(seed);
            // Tries out what the seed gives first. This works only while ChangeState's own first
            // draw is the same Range(1, 3).
            if (engine::Random::Range(1, 3) != static_cast<int>(kind)) continue;
            // The trial used up the draw, so the seed is set again to let ChangeState get that
            // same number.
            engine::Random::Seed(seed);
            rc->ChangeState();
            return;
        }
        FAIL() << "no seed draws that attack";
    }
};

// A case of the reactor's health when it is switched on and whether it should attack at all.
struct Start {
    int health;
    bool attacks;
};
class ReactorStart : public Reactor, public ::testing::WithParamInterface<Start> {};

TEST_P(ReactorStart, TheFirstAttackComesThreeSecondsAfterItIsSwitchedOnOnlyIfItHasHealth) {
    Build(GetParam().health);
    Seconds(2.9f);
    EXPECT_EQ(Missiles(), 0);
    EXPECT_FALSE(Shown("RedLaser"));
    Seconds(0.4f);  // any attack has shown itself by 0.2 s in
    // Either attack may be drawn, so a missile or the red line counts as a start.
    const bool started = Missiles() > 0 || Shown("RedLaser");
    EXPECT_EQ(started, GetParam().attacks);
    Seconds(10);
    // After 10 s the reactor may be between attacks, so past damage counts too. With 0 health none
    // of these signs may ever appear.
    EXPECT_EQ(Missiles() > 0 || damage > 0 || rc->laserState != LS::None, GetParam().attacks);
}

INSTANTIATE_TEST_SUITE_P(Health, ReactorStart, ::testing::Values(Start{1200, true}, Start{1, true}, Start{0, false}),
                         [](const auto& i) { return "at" + std::to_string(i.param.health); });

TEST_F(Reactor, SwitchedOffBeforeItsFirstAttackItStartsOverWhenSwitchedOnAgain) {
    Build();
    // 1 s is left of the first countdown. If it survived the switch-off, an attack would fall
    // inside the 2.8 s watched below.
    Seconds(2);
    boss->SetActive(false);  // the arena trigger's continue
    Seconds(0.5f);
    boss->SetActive(true);
    bool attacked = false;
    // Looks every 0.1 s and remembers, since a beam could come and go between two far-apart looks.
    for (int i = 0; i < 28; ++i) {
        Seconds(0.1f);
        attacked = attacked || Missiles() > 0 || Shown("RedLaser") || rc->laserState != LS::None;
    }
    EXPECT_FALSE(attacked) << "the first attack it had pending was dropped";
    Seconds(0.5f);
    EXPECT_TRUE(Missiles() > 0 || Shown("RedLaser")) << "3 s after it came back";
}

TEST_F(Reactor, ItLobsThreeMissilesHalfASecondApartToTheLeftAndDrawsAgainAfterThreePointOneSeconds) {
    Build();
    Draw(ST::missile);
    // Counted from the draw, the checks come at 0.06, 0.14, 0.64 and 1.18 s, around launches at
    // 0.1, 0.6 and 1.1 s.
    Seconds(0.06f);
    EXPECT_EQ(Missiles(), 0) << "0.1 s before the first";
    Seconds(0.08f);
    EXPECT_EQ(Missiles(), 1);
    EXPECT_EQ(rc->myShootType, ST::missile);
    Seconds(0.5f);
    EXPECT_EQ(Missiles(), 2);
    Seconds(0.54f);
    EXPECT_EQ(Missiles(), 3);
    const float gunX = Child(*boss, "Core/SmallGunEnd")->transform().position().x;
    Seconds(0.3f);
    world.ForEachObject([&](Object& o) {
        if (o.name().starts_with("ReactorMissile") && o.activeSelf()) {
            EXPECT_LT(o.transform().position().x, gunX - 0.5f);
        }
    });
    // Now 3.04 s after the draw. The last launch at 1.1 s and the 2 s wait make 3.1 s, which the
    // next step passes.
    Seconds(1.56f);
    EXPECT_EQ(rc->myShootType, ST::missile) << "still in its 2 s wait";
    Seconds(0.2f);
    EXPECT_EQ(rc->myShootType == ST::missile, false) << "3.1 s on, the next draw has started";
    Seconds(10);
    // Six are two rounds of three; without clearing, the count would go on growing with each
    // round.
    EXPECT_LE(Missiles(), 6) << "spent missiles are cleared";
}

TEST_F(Reactor, ALobbedMissileThatLandsOnTheMechCostsItSixty) {
    Build();
    // Just left of the gun at its height: the first lob meets it however fast it flies.
    const Vec3 gun = Child(*boss, "Core/SmallGunEnd")->transform().position();
    MoveMech({gun.x - 1.5f, gun.y, 0});
    Draw(ST::missile);
    // Long enough for the missile launched at 0.1 s but over before the second at 0.6 s, so 60 is
    // the cost of one.
    Seconds(0.5f);
    EXPECT_EQ(damage, 60);
}

// One way for the mech to answer the red line, and the damage the beam should then do.
struct Dodge {
    const char* name;
    Vec3 moveTo;  // where the mech goes during the aim; (0, 0, 0): it stays
    int damage;
};
class ReactorLaser : public Reactor, public ::testing::WithParamInterface<Dodge> {};

TEST_P(ReactorLaser, TheRedLineShowsWhereTheMechStoodAndTheBeamFollowsItASecondLater) {
    Build();
    Draw(ST::laser);
    EXPECT_FALSE(Shown("RedLaser"));
    Seconds(0.12f);
    EXPECT_EQ(rc->laserState, LS::Aiming);
    EXPECT_TRUE(Shown("RedLaser"));
    EXPECT_FALSE(Shown("Laser"));
    EXPECT_NEAR(rc->playerLastPosition.x, -2, 1e-3f);
    EXPECT_FLOAT_EQ(Length("RedLaser"), 5) << "the line met the mech first: its length is kept";
    const Vec3 aim = rc->playerLastPosition;
    // Only x is looked at, so a new case that moves the mech must have an x other than 0.
    if (GetParam().moveTo.x != 0) MoveMech(GetParam().moveTo);
    // Counted from the draw, the next checks come at 1.02 and 1.16 s, before and after the beam
    // that follows the line's start at 0.1 s by one second.
    Seconds(0.9f);
    EXPECT_EQ(damage, 0) << "the line does no harm";
    Seconds(0.14f);
    EXPECT_EQ(rc->laserState, LS::Firing);
    EXPECT_TRUE(Shown("Laser"));
    EXPECT_FALSE(Shown("RedLaser"));
    EXPECT_EQ(damage, GetParam().damage);
    if (GetParam().damage == 0) {
        // The beam runs on past the old aim to the floor.
        const Vec3 from = Child(*boss, "Core/MainGunEnd")->transform().position();
        // The same ray as the beam's, solved for height 0; t is above 1 because the floor lies
        // beyond the old aim. For StepsBack the beam ends there without touching the mech at x =
        // -7.
        const float t = from.y / (from.y - aim.y);
        const float dx = (aim.x - from.x) * t, dy = -from.y;
        EXPECT_NEAR(Length("Laser"), std::sqrt(dx * dx + dy * dy) / 15, 0.02f);
    }
    Seconds(1.5f);
    EXPECT_FALSE(Shown("Laser") || Shown("RedLaser"));
    // The beam was on for its full 1.5 s, yet a mech that stayed in it pays the 150 only once.
    EXPECT_EQ(damage, GetParam().damage) << "one hit per shot";
}

INSTANTIATE_TEST_SUITE_P(Mech, ReactorLaser,
                         ::testing::Values(Dodge{"Stays", {0, 0, 0}, 150}, Dodge{"JumpsUp", {-2, 9, 0}, 0},
                                           Dodge{"StepsBack", {-7, 1.5f, 0}, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Reactor, ALaserRoundTakesThreePointSixSecondsBeforeTheNextDraw) {
    Build();
    Draw(ST::laser);
    // The line starts at 0.1 s, the beam at 1.1 s, and it ends at 2.6 s. One more second of rest
    // makes 3.6 s, and the next attack shows itself about 0.1 s later.
    Seconds(2.7f);
    EXPECT_EQ(rc->laserState, LS::None) << "the beam is off after 1.5 s";
    EXPECT_FALSE(Shown("Laser"));
    Seconds(0.8f);
    EXPECT_EQ(Missiles(), 0);
    EXPECT_FALSE(Shown("RedLaser"));
    Seconds(0.3f);
    EXPECT_TRUE(Missiles() > 0 || Shown("RedLaser")) << "3.6 s on, the next attack is under way";
}

TEST_F(Reactor, OutOfHealthItExplodesOnceEveryFifthOfASecondThenFlingsItsPiecesAndLetsTheCameraGo) {
    Build();
    // Past the first attack's start at 3 s, so the death has to break off an attack already begun.
    Seconds(3.3f);
    Object* blasts = Child(*boss, "Explosions");
    const int n = static_cast<int>(blasts->transform().childCount());
    // With a single explosion the spacing between them could not be checked.
    ASSERT_GE(n, 2);
    const Vec3 plate = Child(*boss, "Pieces/PlateLeft")->transform().position();
    Hit(*boss, 5000);
    Frames(1);
    EXPECT_TRUE(rc->dead);
    // With the frame before, this puts the checks 0.12 s off the explosions' beat: the first is
    // read at 0.32 s, between the blasts due at 0.2 and 0.4 s.
    Seconds(0.1f);  // checks fall between the explosions
    EXPECT_EQ(rc->ReportedState(), "exploding");
    EXPECT_FALSE(Shown("Laser") || Shown("RedLaser"));
    auto activeBlasts = [&] {
        int k = 0;
        for (Transform* c : blasts->transform().children()) k += c->gameObject().activeSelf();
        return k;
    };
    for (int i = 1; i <= n; ++i) {
        Seconds(0.2f);
        EXPECT_EQ(activeBlasts(), i) << "one more each 0.2 s";
        EXPECT_TRUE(barrier->activeSelf());
    }
    // The last explosion is not yet the end; one more wait of 0.2 s passes before the pieces fly.
    EXPECT_FALSE(rc->broken());
    Seconds(0.2f);
    EXPECT_TRUE(rc->broken()) << "the pieces fly after " << n + 1 << " waits";
    EXPECT_FALSE(barrier->activeSelf()) << "the arena opens";
    EXPECT_FALSE(zone->GetComponent<vorlan::IsVisible>()->enabled());
    EXPECT_FALSE(Child(*boss, "Core")->activeSelf());
    EXPECT_FALSE(boss->GetComponent<BoxCollider2D>()->enabled());
    Seconds(0.5f);
    const Vec3 now = Child(*boss, "Pieces/PlateLeft")->transform().position();
    EXPECT_LT(now.x, plate.x - 0.3f) << "the left plate is thrown left";
    const int before = damage;
    const int missiles = Missiles();
    Seconds(6);
    EXPECT_EQ(damage, before) << "a broken reactor does nothing more";
    // At most, not equal, because missiles still about at the break may be cleared away meanwhile.
    EXPECT_LE(Missiles(), missiles);
    EXPECT_TRUE(boss->activeSelf()) << "the wreck stays";
}

TEST_F(Reactor, TheContinueMakesALivingReactorWholeAndLeavesABrokenOneBroken) {
    Build();
    Seconds(3.3f);
    // Lowered by hand so that the refill to 1200 can be seen on a reactor that is still alive.
    eh->health = 300;
    vorlan::ResetHooks::Run(world, vorlan::ResetHook::Phase::Respawn, "Space Scene");
    EXPECT_EQ(eh->health, 1200);
    EXPECT_EQ(rc->myShootType, ST::wait);
    Seconds(4);
    EXPECT_TRUE(Missiles() > 0 || damage > 0 || rc->laserState != LS::None) << "its attacks go on";
    Hit(*boss, 5000);
    // Gives the chain of explosions time to finish; the continue must meet a reactor that is
    // already broken, not one still exploding.
    Seconds(2);
    ASSERT_TRUE(rc->broken());
    vorlan::ResetHooks::Run(world, vorlan::ResetHook::Phase::Respawn, "Space Scene");
    EXPECT_LE(eh->health, 0) << "a destroyed reactor stays destroyed";
}

TEST_F(Reactor, TheRunReportListsItsAttack) {
    Build();
    engine::RunReport report;
    // No attack has been drawn yet, so this is the state during the opening 3 s.
    EXPECT_EQ(report.Build(world)["bosses"][0]["state"], "waiting");
    Draw(ST::laser);
    // The red line comes 0.1 s after the draw, so by now the report must name the aim.
    Seconds(0.12f);
    nlohmann::json j = report.Build(world);
    EXPECT_EQ(j["bosses"][0]["class"], "E_Reactor");
    EXPECT_EQ(j["bosses"][0]["state"], "aiming");
}

}  // namespace
}  // namespace mechtest
