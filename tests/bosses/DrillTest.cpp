// The drill on the game's templates: the pods' turning cycle, their missiles,
// the faster turns after the third pod, the fall at the fifth and the
// continue putting an unbeaten drill back together.
#include <map>
#include <string>
#include <vector>

#include "MechanismWorld.h"
#include "bosses/BossWake.h"
#include "bosses/DrillBoss.h"
#include "bosses/DrillMissile.h"
#include "common/BulletPooler.h"
#include "common/ResetHooks.h"
#include "enemies/EnemyPools.h"
#include "enemies/IsVisible.h"
#include "platform/anim/Animator.h"
#include "platform/core/Random.h"
#include "platform/audio/AudioSource.h"
#include "presentation/MusicManager.h"

namespace mechtest {
namespace {

using vorlan::DrillBoss;
using vorlan::DrillMissile;
using vorlan::Lava_Mid_Piece;

// Fixture for a drill with six pods, each turning and firing on its own timer. Their starting
// angles are random, so tests either seed the generator until a pod stands where they need it or
// work out what to expect from the angles they find.
class Drill : public MechanismWorld {
protected:
    // Counts takes by pool name. It is static, like the health below, because the hooks capture
    // nothing, and SetUp resets both for each test.
    static inline std::map<std::string, int> taken;
    static inline float mechHealth = 1000;
    Object* drill = nullptr;
    DrillBoss* boss = nullptr;
    Object* zone = nullptr;

    void SetUp() override {
        MechanismWorld::SetUp();
        taken.clear();
        mechHealth = 1000;
        vorlan::EnemyPools::take = [](std::string_view name) {
            ++taken[std::string(name)];
            return vorlan::BulletPooler::Take(name);
        };
        vorlan::WalkerLink::mechHealth = [] { return mechHealth; };
    }
    void TearDown() override {
        vorlan::EnemyPools::take = nullptr;
        MechanismWorld::TearDown();
    }

    // The drill at x = 10 with its camera zone, the mech 12 units to its left.
    void Build(uint64_t seed = 1) {
        Pools();
        // Must come before the drill is spawned, since the pods draw their starting angles and
        // waits from this generator.
        engine::Random::Seed(seed);
        MakeMech({-2, 2, 0});
        zone = world.CreateObject("DrillZone");
        zone->AddComponent<vorlan::IsVisible>();
        // The barrier hangs under the camera zone, where the fallen drill is expected to switch it
        // off.
        Object* barrier = world.CreateObject("Barrier");
        barrier->transform().SetParent(&zone->transform());
        drill = Spawn("Drill", {10, 0, 0});
        boss = drill->GetComponent<DrillBoss>();
        // The zone belongs to the scene, so the drill is given it by hand after the spawn.
        boss->CameraStopper = zone->GetComponent<vorlan::IsVisible>();
        // Lets the pods start up, so that their angles are drawn and their health is opened or
        // closed before a test reads them.
        Frames(2);
    }
    // The pods' holders are the drill's first children, and the working piece is the first child
    // of each holder.
    Lava_Mid_Piece* Pod(int i) {
        return drill->transform().GetChild(i)->GetChild(0)->gameObject().GetComponent<Lava_Mid_Piece>();
    }
    EnemyHealth* PodHealth(int i) { return Pod(i)->GetComponent<EnemyHealth>(); }
    int Missiles() {
        std::vector<DrillMissile*> all;
        // The true flag includes switched-off objects, so a count of 0 means the missiles are gone
        // and not just hidden.
        world.FindObjectsOfType(all, true);
        return static_cast<int>(all.size());
    }
    // A drill whose pod `i` starts at the front (or away from it): the
    // first seed that puts it there.
    void BuildWithPod(int i, bool front) {
        Build(1);
        // Build has already tried seed 1, so the search goes on from 2 and stops at the first
        // drill that fits. The mech and the zone are kept throughout.
        for (uint64_t seed = 2; seed < 200 && Pod(i)->FacingFront() != front; ++seed) {
            world.Destroy(drill);
            // The frame lets the old drill's removal finish before its replacement is spawned.
            Frames(1);
            engine::Random::Seed(seed);
            drill = Spawn("Drill", {10, 0, 0});
            boss = drill->GetComponent<DrillBoss>();
            boss->CameraStopper = zone->GetComponent<vorlan::IsVisible>();
            Frames(2);
        }
        // A fatal assertion ends this helper but not the calling test, which would go on with the
        // wrong pod.
        ASSERT_EQ(Pod(i)->FacingFront(), front) << "no seed puts the pod there";
    }
    // Destroys a pod wherever it stands. A closed pod's health is disabled and ignores damage, so
    // it has to be opened first; a hit for exactly what is left then kills it.
    void Kill(int i) {
        EnemyHealth* h = PodHealth(i);
        h->SetEnabled(true);  // as at the front
        h->ApplyDamage(h->health);
    }
};

TEST_F(Drill, EveryPodStartsOnASixtyDegreeStepAndOnlyTheFrontOnesAreOpen) {
    Build();
    int front = 0;
    for (int i = 0; i < DrillBoss::kSegments; ++i) {
        const float a = Pod(i)->SegmentAngle();
        // Whole steps of 60 leave no remainder, so 0, 60, 120, 180, 240 and 300 all pass.
        EXPECT_NEAR(std::fmod(a, 60.0f), 0, 1e-3f) << "pod " << i;
        // Being open means that the health component is enabled, and that has to match facing the
        // front for each pod.
        EXPECT_EQ(PodHealth(i)->enabled(), Pod(i)->FacingFront()) << "pod " << i;
        front += Pod(i)->FacingFront();
        EXPECT_GE(Pod(i)->rand, 0.3f);
        EXPECT_LE(Pod(i)->rand, 0.8f);
    }
    // A shot at a closed pod does nothing.
    for (int i = 0; i < DrillBoss::kSegments; ++i)
        if (!Pod(i)->FacingFront()) {
            // The hit goes straight to the component, so it is the disabled state that must refuse
            // it, not a missed shot.
            PodHealth(i)->ApplyDamage(1000);
            EXPECT_EQ(PodHealth(i)->health, PodHealth(i)->maxHealth);
            EXPECT_FALSE(Pod(i)->dead);
        }
    (void)front;
}

TEST_F(Drill, APodThatStartsAtTheFrontFiresAfterOneSecondAndTurnsAwayAfterTwo) {
    BuildWithPod(0, true);
    Lava_Mid_Piece* pod = Pod(0);
    const int before = Missiles();
    int frontNow = 0;
    // Other pods may also start at the front and fire at the same moment. The new missiles
    // therefore number at least one and at most this count.
    for (int i = 0; i < DrillBoss::kSegments; ++i) frontNow += Pod(i)->FacingFront();
    Seconds(0.9f);
    EXPECT_EQ(Missiles(), before) << "not before 1 s";
    Seconds(0.2f);
    EXPECT_GE(Missiles(), before + 1);
    EXPECT_LE(Missiles(), before + frontNow);
    EXPECT_GT(pod->transform().localScale().x, 1.05f) << "the shot's kick";
    EXPECT_TRUE(pod->FacingFront());
    EXPECT_TRUE(PodHealth(0)->enabled());
    // The clock is at 2.1 s, about 0.1 s into a turn that lasts 0.45 s. The next step takes it to
    // 2.6 s, past the end of the clip.
    Seconds(1.0f);  // 2.1 s: the turn is under way
    EXPECT_TRUE(pod->GetComponent<engine::Animator>()->IsInState("Lava_Mid_Turn"));
    Seconds(0.5f);  // the clip has ended
    // The front is at angle 0, so one step away from it reads 60.
    EXPECT_NEAR(pod->SegmentAngle(), 60, 1e-3f);
    EXPECT_FALSE(PodHealth(0)->enabled()) << "closed again away from the front";
    EXPECT_NEAR(pod->transform().localScale().x, 1, 0.01f) << "eased back";
}

TEST_F(Drill, AtTheBackAPodWaitsItsRandomTimeBeforeEachStep) {
    BuildWithPod(0, false);
    Lava_Mid_Piece* pod = Pod(0);
    const float start = pod->SegmentAngle();
    // Each pod has its own wait of 0.3 to 0.8 s, so the timing below is worked out from the value
    // this one drew.
    const float wait = pod->rand;
    const float turn = 0.45f;  // the clip's length
    // Stops 0.1 s before the step should be complete. The next 0.16 s ends 0.06 s after it, so the
    // change is caught within a few frames.
    Seconds(wait + turn - 0.1f);
    EXPECT_NEAR(pod->SegmentAngle(), start, 1e-3f);
    Seconds(0.16f);
    // Adding 360 keeps the difference positive when the step passes zero: from 300 to 0 gives -300
    // + 360 = 60.
    EXPECT_NEAR(std::fmod(pod->SegmentAngle() - start + 360, 360.0f), 60, 1e-3f);
}

TEST_F(Drill, APodOnTheLastStepBeforeTheFrontOpensDuringTheTurn) {
    Build();
    // Walk pod 0 round until it is at 300 and turning.
    Lava_Mid_Piece* pod = Pod(0);
    // The angle still reads 300 while the clip plays and changes when it ends, so both conditions
    // together pick out the turn into the front. The limit of 2000 frames, 40 s, keeps a stuck pod
    // from hanging the test.
    for (int i = 0; i < 2000 && !(std::fabs(pod->SegmentAngle() - 300) < 0.01f &&
                                 pod->GetComponent<engine::Animator>()->IsInState("Lava_Mid_Turn"));
         ++i)
        Frames(1);
    ASSERT_NEAR(pod->SegmentAngle(), 300, 0.01f);
    Frames(1);
    // The pod can be hurt before its angle reaches 0, so being open does not wait for the turn to
    // finish.
    EXPECT_TRUE(PodHealth(0)->enabled());
}

TEST_F(Drill, WhileTheMechIsDownPodsNeitherFireNorTurn) {
    Build();
    mechHealth = 0;
    std::vector<float> angles;
    for (int i = 0; i < DrillBoss::kSegments; ++i) angles.push_back(Pod(i)->SegmentAngle());
    const int before = Missiles();
    // Long enough for a live round to show itself several times over: a front pod fires at 1 s and
    // turns at 2 s, and the others wait at most 0.8 s.
    Seconds(6);
    EXPECT_EQ(Missiles(), before);
    for (int i = 0; i < DrillBoss::kSegments; ++i) EXPECT_FLOAT_EQ(Pod(i)->SegmentAngle(), angles[static_cast<size_t>(i)]);
}

TEST_F(Drill, ADestroyedPodBlowsUpFillsTheMeterAndIsGoneTwoSecondsLater) {
    Build();
    // Chosen below the 0.3 limit, so that the first kill adds 0.2 and gives 0.45. That is above
    // the limit, so the second kill takes the other branch and sets 0.2.
    vorlan::GVars::trauma = 0.25f;
    Kill(2);
    Lava_Mid_Piece* pod = Pod(2);
    EXPECT_TRUE(pod->dead);
    EXPECT_FALSE(PodHealth(2)->enabled());
    EXPECT_EQ(taken["NormalExplosion"], 1);
    EXPECT_FLOAT_EQ(special, 0.1f);
    EXPECT_FLOAT_EQ(vorlan::GVars::trauma, 0.45f) << "0.2 added under 0.3";
    EXPECT_EQ(boss->dieds, 1);
    // The collider goes at once while the object stays for the 2 s that follow, so a dead pod no
    // longer stops shots.
    EXPECT_FALSE(pod->GetComponent<engine::BoxCollider2D>()->enabled());
    EXPECT_TRUE(pod->gameObject().activeSelf());
    Kill(3);
    EXPECT_FLOAT_EQ(vorlan::GVars::trauma, 0.2f) << "set to 0.2 from above 0.3";
    Seconds(2.1f);
    EXPECT_FALSE(pod->gameObject().activeSelf());
}

TEST_F(Drill, TheThirdPodSpeedsUpTheRestAndTheFifthBringsTheDrillDown) {
    Build();
    for (int i = 0; i < 3; ++i) Kill(i);
    // The loop runs over all six, so the three dead pods carry the new multiplier as well.
    for (int i = 0; i < DrillBoss::kSegments; ++i) EXPECT_FLOAT_EQ(Pod(i)->multiplier, 0.5f) << "pod " << i;
    Kill(3);
    EXPECT_FALSE(boss->dead);
    Kill(4);
    EXPECT_TRUE(boss->dead) << "the sixth pod never needs to go";
    EXPECT_FALSE(Pod(5)->dead);
    EXPECT_EQ(boss->ReportedState(), "exploding");
    Object* chain = Child(*drill, "Explosions");
    // The number of explosions comes from the template, so the waits below are reckoned from it
    // and not from a fixed figure.
    const int n = static_cast<int>(chain->transform().childCount());
    ASSERT_GT(n, 1);
    // Counts the explosions switched on so far, each by its own switch.
    auto active = [&] {
        int k = 0;
        for (Transform* c : chain->transform().children()) k += c->gameObject().activeSelf();
        return k;
    };
    // One explosion comes on every 0.2 s, the first at 0.2. The checks fall at 0.1, 0.3 and 0.5 s,
    // midway between two of them, so a frame's rounding cannot change the count.
    Seconds(0.1f);
    EXPECT_EQ(active(), 0);
    Seconds(0.2f);
    EXPECT_EQ(active(), 1);
    EXPECT_TRUE(chain->transform().GetChild(0)->gameObject().activeSelf()) << "in child order";
    Seconds(0.2f);
    EXPECT_EQ(active(), 2);
    // The camera must still be held while the explosions run; it is let go at the end of the
    // chain.
    EXPECT_TRUE(zone->GetComponent<vorlan::IsVisible>()->enabled());
    // The clock comes to 0.5 + 0.2n s, which is 0.5 s after the last of the n explosions.
    Seconds(0.2f * static_cast<float>(n));
    EXPECT_EQ(active(), n);
    EXPECT_FALSE(zone->GetComponent<vorlan::IsVisible>()->enabled()) << "the camera is released";
    EXPECT_FALSE(Child(*zone, "Barrier")->activeSelf());
    for (int i = 0; i < DrillBoss::kSegments; ++i) EXPECT_FALSE(drill->transform().GetChild(i)->gameObject().activeSelf());
    EXPECT_TRUE(drill->GetComponent<engine::Animator>()->IsInState("Drill_Fall"));
    EXPECT_EQ(boss->ReportedState(), "fallen");
}

TEST_F(Drill, AMissileHomesAtSixUnitsASecondAndCostsOneHundredFiftyOnReachingTheMech) {
    Build();
    drill->SetActive(false);  // only this missile flies
    std::string err;
    auto t = world.LoadTemplate("DrillMissile", err);
    ASSERT_TRUE(t) << err;
    // Level with the mech and 10 units to its right, so the flight is a straight line and y should
    // not change.
    Object* m = world.Instantiate(*t, {8, 2, 0}, engine::Quat::Identity());
    Frames(1);
    Frames(25);  // 0.5 s
    // The single frame and the 25 after it make 0.52 s, so the missile has covered 3.12 units and
    // should be at about x = 4.88.
    EXPECT_NEAR(m->transform().position().x, 8 - 6 * 0.52f, 0.15f);
    EXPECT_NEAR(m->transform().position().y, 2, 1e-3f);
    EXPECT_NEAR(m->transform().eulerAngles().z, 0, 0.5f) << "nose (-x) toward the mech";
    EXPECT_EQ(damage, 0);
    // The clock reaches 1.72 s. The hit is due once 8 of the 10 units are flown, and 8 / 6 = 1.33
    // s.
    Seconds(1.2f);  // it reaches 2 units from the mech at about 1.33 s
    EXPECT_EQ(damage, 150);
    EXPECT_FLOAT_EQ(special, 0.1f);
    EXPECT_GT(m->transform().position().x, 9000) << "put far away";
    // At 3.82 s this is past the 3.33 s at which the missile should be gone, and a second hit
    // would have shown in the total.
    Seconds(2.1f);
    EXPECT_EQ(damage, 150) << "once";
    EXPECT_EQ(Missiles(), 0) << "gone 2 s later";
}

// The Behemoth's capsule is 4 tall: a missile meeting it from below or above
// touches it 2 units from its centre, and must not shove it along instead.
TEST_F(Drill, AMissileFromBelowReachesATallMechRatherThanCarryingItAway) {
    Build();
    drill->SetActive(false);
    // Half the height is 2 units, the same as the missile's reach, so colliders touch just as the
    // hit is due.
    mech->GetComponent<engine::CapsuleCollider2D>()->size = {2.4f, 4.0f};
    std::string err;
    auto t = world.LoadTemplate("DrillMissile", err);
    ASSERT_TRUE(t) << err;
    // Starts 8 units straight below the mech's centre. Contact comes after 6 units, at about 1 s,
    // which leaves 2 s in which any shove would show.
    world.Instantiate(*t, {-2, -6, 0}, engine::Quat::Identity());
    Seconds(3);
    EXPECT_EQ(damage, 150);
    EXPECT_NEAR(mech->transform().position().y, 2, 0.1f) << "the mech stays where it was";
}

TEST_F(Drill, AMissileShotDownCostsNothingAndFillsTheMeter) {
    Build();
    drill->SetActive(false);
    std::string err;
    auto t = world.LoadTemplate("DrillMissile", err);
    ASSERT_TRUE(t) << err;
    Object* m = world.Instantiate(*t, {8, 6, 0}, engine::Quat::Identity());
    // The missile gets to start up before it is shot.
    Frames(2);
    // Read just before the shot, since the check is on the 0.1 it adds and not on the total.
    const float trauma = vorlan::GVars::trauma;
    m->GetComponent<EnemyHealth>()->ApplyDamage(1000);
    EXPECT_TRUE(m->GetComponent<DrillMissile>()->dead);
    EXPECT_FLOAT_EQ(special, 0.1f);
    EXPECT_NEAR(vorlan::GVars::trauma, trauma + 0.1f, 1e-5f);
    EXPECT_FALSE(m->GetComponent<engine::BoxCollider2D>()->enabled());
    // Long enough for a live missile to have reached the mech, so the zero below shows that a
    // downed one does no harm.
    Seconds(3);
    EXPECT_EQ(damage, 0);
    EXPECT_EQ(Missiles(), 0);
}

TEST_F(Drill, TheContinueRebuildsAnUnbeatenDrillAndClearsItsMissiles) {
    Build();
    Kill(0);
    Kill(1);
    Kill(2);
    // Past the 2 s after which a destroyed pod is switched off, so the continue has to switch it
    // on again and not just refill its health.
    Seconds(2.5f);  // the dead pods are put away; missiles fly
    ASSERT_FALSE(Pod(0)->gameObject().activeSelf());
    std::string err;
    auto t = world.LoadTemplate("DrillMissile", err);
    // Makes sure there is a missile in the air to clear, whatever the pods have fired. It starts
    // over 30 units from the mech, so it cannot reach it first.
    world.Instantiate(*t, {30, 8, 0}, engine::Quat::Identity());
    vorlan::ResetHooks::Run(world, vorlan::ResetHook::Phase::Respawn, "LavaLevel");
    Frames(1);
    EXPECT_EQ(boss->dieds, 0);
    EXPECT_EQ(Missiles(), 0);
    for (int i = 0; i < DrillBoss::kSegments; ++i) {
        EXPECT_TRUE(Pod(i)->gameObject().activeSelf()) << "pod " << i;
        EXPECT_FALSE(Pod(i)->dead);
        EXPECT_EQ(PodHealth(i)->health, PodHealth(i)->maxHealth);
        EXPECT_TRUE(Pod(i)->GetComponent<engine::BoxCollider2D>()->enabled());
        // The rebuilt pods go back to the usual rule, open at the front and closed elsewhere, and
        // are not all left open.
        EXPECT_EQ(PodHealth(i)->enabled(), Pod(i)->FacingFront());
    }
    EXPECT_FLOAT_EQ(Pod(3)->multiplier, 0.5f) << "the speed-up of the last round stays";
    // Two more pods no longer finish it: the count starts over.
    Kill(0);
    // With the three from before the continue this would make five, enough to bring the drill down
    // if the old count had been kept.
    Kill(1);
    EXPECT_EQ(boss->dieds, 2);
    EXPECT_FALSE(boss->dead);
}

TEST_F(Drill, AFallenDrillStaysDownAtTheContinue) {
    Build();
    for (int i = 0; i < 5; ++i) Kill(i);
    // Gives the chain of explosions time to run out, so the continue meets a drill that has
    // already fallen.
    Seconds(3);
    vorlan::ResetHooks::Run(world, vorlan::ResetHook::Phase::Respawn, "LavaLevel");
    Frames(1);
    EXPECT_TRUE(boss->dead);
    EXPECT_EQ(boss->dieds, 5);
    // The same reset that brings back an unbeaten drill's pods must leave these switched off, and
    // the count of five stands.
    for (int i = 0; i < DrillBoss::kSegments; ++i) EXPECT_FALSE(drill->transform().GetChild(i)->gameObject().activeSelf());
    EXPECT_FALSE(vorlan::ResetHooks::BossBeaten(world, "LavaLevel")) << "the drill is not the level's last boss";
}

TEST_F(Drill, ItWakesWhenTheMechFirstWalksIntoItsTriggerAndStartsTheBossTrack) {
    Pools();
    Object* music = world.CreateObject("Music");
    music->AddComponent<engine::AudioSource>()->loop = true;
    music->AddComponent<vorlan::MusicManager>();
    MakeMech({-10, 2, 0});
    drill = Spawn("Drill", {10, 0, 0});
    // Switched off before a frame has run, so the pods' start-up is left for the trigger to set
    // going.
    drill->SetActive(false);
    Object* gate = world.CreateObject("DrillWake");
    gate->transform().SetPosition({0, 2, 0});
    auto* box = gate->AddComponent<engine::BoxCollider2D>();
    // Two wide around x = 0, so it spans -1 to 1, well clear of the mech waiting at -10.
    box->size = {2, 10};
    box->isTrigger = true;
    auto* wake = gate->AddComponent<vorlan::BossWake>();
    wake->wake.push_back(drill);
    wake->music = "lava_boss_theme";
    Seconds(1);
    EXPECT_FALSE(drill->activeSelf()) << "not before the mech arrives";
    MoveMech({0, 2, 0});
    // A few frames for the trigger to notice the mech, switch the drill on and let the pods start.
    Frames(3);
    ASSERT_TRUE(drill->activeSelf());
    EXPECT_EQ(music->GetComponent<engine::AudioSource>()->clip, "lava_boss_theme");
    int open = 0;
    for (int i = 0; i < DrillBoss::kSegments; ++i) open += PodHealth(i)->enabled();
    int front = 0;
    for (int i = 0; i < DrillBoss::kSegments; ++i) front += Pod(i)->FacingFront();
    // Pods open their health to match their angle when they start, so equal counts show that
    // waking the drill really ran them.
    EXPECT_EQ(open, front) << "the pods were started";
    // Put to sleep by hand, so that a second waking would show when the mech leaves the trigger
    // and walks in again.
    drill->SetActive(false);
    MoveMech({-10, 2, 0});
    Frames(2);
    MoveMech({0, 2, 0});
    Frames(2);
    EXPECT_FALSE(drill->activeSelf()) << "it wakes once";
}

}  // namespace
}  // namespace mechtest
