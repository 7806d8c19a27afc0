// The stronghold's last boss on the game's templates: its draw of attacks,
// each attack over its target points, its missiles, its laser's two sweeps,
// its death (music off, camera on it, the mech healed, every missile gone),
// the blow-up at the end of its dying clip, and the continue.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "MechanismWorld.h"
#include "bosses/E_Anubis.h"
#include "common/BulletPooler.h"
#include "common/ResetHooks.h"
#include "enemies/CameraFocus.h"
#include "enemies/EnemyPools.h"
#include "enemies/IsVisible.h"
#include "platform/app/RunReport.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Random.h"
#include "platform/render/Renderer.h"
#include "player/PhoenixMissile.h"
#include "presentation/MusicManager.h"

namespace mechtest {
namespace {

using vorlan::E_Anubis;

// Fixture that builds the arena in code and watches the boss through hooks. What the hooks touch
// is static, because their lambdas capture nothing and so cannot reach the fixture's members. A
// test calls Build, usually forces one attack with Draw, steps the clock, then reads positions,
// pool takes and the damage total.
class Anubis : public MechanismWorld {
protected:
    static inline std::map<std::string, std::vector<float>> taken;  // name: times taken
    static inline float mechHealth = 1000;
    // Lets the pool hook read the world's clock. It is set in SetUp and must stay set for as long
    // as that hook is installed.
    static inline World* current = nullptr;
    Object* anchor = nullptr;
    Object* boss = nullptr;
    E_Anubis* an = nullptr;
    EnemyHealth* eh = nullptr;
    Object* zone = nullptr;
    Object* finish = nullptr;
    Object* music = nullptr;
    vorlan::CameraFocus* cam = nullptr;

    void SetUp() override {
        MechanismWorld::SetUp();
        // Statics outlive a test, so the takes and the mech's health are put back here before
        // anything is built.
        taken.clear();
        mechHealth = 1000;
        current = &world;
        // Notes the world time of each take and then passes the request on to the real pooler, so
        // the game still gets its object. The times let tests measure the gaps between shots as
        // well as count them.
        vorlan::EnemyPools::take = [](std::string_view name) {
            taken[std::string(name)].push_back(static_cast<float>(current->time().time));
            return vorlan::BulletPooler::Take(name);
        };
        vorlan::WalkerLink::mechHealth = [] { return mechHealth; };
        // The mech's own rule: hurt down to 0, healed up to full.
        PlayerLink::mechApplyDamage = [](int d) {
            damage += d;
            // A negative amount heals: at 300 health, -700 gives 1000. The running damage total
            // above takes the same signed amount, so a heal lowers it.
            mechHealth = std::clamp(mechHealth - static_cast<float>(d), 0.0f, 1000.0f);
        };
    }
    void TearDown() override {
        // The hook goes before the world pointer is cleared, because it dereferences that pointer
        // on each take.
        vorlan::EnemyPools::take = nullptr;
        current = nullptr;
        MechanismWorld::TearDown();
    }

    // The arena's anchor at the origin (its floor's left corner), 34 wide,
    // its five target points, its camera zone, the end trigger, the music,
    // the camera, and the mech at the left.
    void Build() {
        // The pools come first, since the boss's shots and explosions are taken from them by name.
        Pools();
        music = world.CreateObject("Music");
        music->AddComponent<AudioSource>()->loop = true;
        music->AddComponent<vorlan::MusicManager>();
        cam = world.CreateObject("Camera Rig")->AddComponent<vorlan::CameraFocus>();
        zone = world.CreateObject("Anubis Zone");
        zone->transform().SetPosition({17, 7, 0});
        zone->AddComponent<vorlan::IsVisible>();
        finish = world.CreateObject("CinemaTestFinish");
        finish->transform().SetPosition({60, 0, 0});
        MakeMech({3, 1.5f, 0});
        anchor = world.CreateObject("Anubis Anchor");
        // Makes a child of the anchor placed in local space. With the anchor at the origin, local
        // and world positions agree, so tests can compare the two directly.
        auto point = [&](const char* name, Vec3 at) {
            Object* p = world.CreateObject(name, &anchor->transform());
            p->transform().SetLocalPosition(at);
            return p;
        };
        Object* tr = point("TopRight", {28, 11, 0});
        Object* r = point("Right", {29, 7, 0});
        Object* mid = point("Middle", {17, 8, 0});
        Object* br = point("BottomRight", {30, 2.5f, 0});
        Object* bl = point("BottomLeft", {4, 2.5f, 0});
        std::string err;
        auto t = world.LoadTemplate("Anubis", err);
        // A fatal assertion leaves this helper but not the test that called it, so the boss
        // pointers would still be null there.
        ASSERT_TRUE(t) << err;
        // Made under the switched-off anchor, with its scene references, then switched on.
        anchor->SetActive(false);
        boss = world.Instantiate(*t, &anchor->transform());
        an = boss->GetComponent<E_Anubis>();
        eh = boss->GetComponent<EnemyHealth>();
        // The points, the zone and the end trigger belong to the scene, so they are wired by hand.
        // This has to happen while the anchor is off, before the boss first runs and uses them.
        an->pos_TopRight = tr;
        an->pos_Right = r;
        an->pos_Middle = mid;
        an->pos_BottomRight = br;
        an->pos_BottomLeft = bl;
        an->otherIsVisible = zone;
        an->CinemaTestFinish = finish;
        anchor->SetActive(true);
        // One frame lets the boss start up and make its first draw before a test looks at it.
        Frames(1);
    }
    // Starts the chosen attack now (0 shoot and move, 1 missiles, 2 laser, 3 swoop).
    void Draw(int kind) {
        // Ends the attack already under way, so that its timers do not fire in the middle of the
        // chosen one.
        an->StopAllRoutines();
        // A draw does not repeat the last attack, so the last one is set to a different kind:
        // asking for 3 stores 0, asking for 1 stores 2.
        an->rand = (kind + 1) % 4;
        // Looks for a seed whose first number in 0 to 3 is the wanted kind. The seed is then set a
        // second time, because the trial draw has already used up that number and ChooseState must
        // get it again.
        for (uint64_t seed = 1; seed < 200; ++seed) {
            engine::Random::Seed(seed);
            if (engine::Random::Range(0, 4) != kind) continue;
            engine::Random::Seed(seed);
            an->ChooseState();
            return;
        }
        FAIL() << "no seed draws that attack";
    }
    // Indexing the map adds an empty list for a name not yet taken, so an unused pool reads as 0.
    int Taken(const char* name) { return static_cast<int>(taken[name].size()); }
    Vec3 Pos() { return boss->transform().position(); }
    Object* Laser() { return Child(*boss, "Laser"); }
    // Finds missiles by component, not by owner, so a missile of the mech's own is counted too.
    // Switched-off ones are included, which is how the boss's three idle missiles show up.
    std::vector<Object*> Missiles() {
        std::vector<Object*> out;
        world.ForEachObject([&](Object& o) {
            if (o.GetComponent<vorlan::PhoenixMissile>()) out.push_back(&o);
        });
        return out;
    }
    int ActiveMissiles() {
        int n = 0;
        // Each object's own switch adds 0 or 1, so missiles waiting to be launched do not count.
        for (Object* m : Missiles()) n += m->activeSelf();
        return n;
    }
};

TEST_F(Anubis, TheFirstAttackIsNeverTheSwoopAndNoAttackFollowsItself) {
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        engine::Random::Seed(seed);
        Object* o = world.CreateObject("Draws");
        // Switched off before the component is added, so the boss does not start attacking and the
        // draws come from this loop alone.
        o->SetActive(false);
        auto* a = o->AddComponent<E_Anubis>();
        int last = a->GenerateRandomNumber();
        EXPECT_NE(last, 3) << "seed " << seed;
        // Starts with the first draw, so after 200 more the set has to hold all four kinds: the
        // rule against repeats must not shut one out.
        std::set<int> seen{last};
        for (int i = 0; i < 200; ++i) {
            const int n = a->GenerateRandomNumber();
            ASSERT_NE(n, last);
            ASSERT_GE(n, 0);
            ASSERT_LT(n, 4);
            seen.insert(n);
            last = n;
        }
        EXPECT_EQ(seen.size(), 4u);
    }
}

TEST_F(Anubis, EachActivationPutsItAtTheMiddleOfItsArenaAndStartsAnAttack) {
    Build();
    // The tolerance leaves room for the frame Build has run, in which the boss may already have
    // begun to move.
    EXPECT_NEAR(boss->transform().localPosition().x, 17, 0.1f);
    EXPECT_NEAR(boss->transform().localPosition().y, 6, 0.1f);
    EXPECT_NE(an->rand, 3) << "the first draw is never the swoop";
    EXPECT_FLOAT_EQ(an->flyForce, an->normalForce) << "set when it first runs";
    EXPECT_EQ(Missiles().size(), 3u) << "its three missiles, made once";
    EXPECT_EQ(ActiveMissiles(), 0);
}

TEST_F(Anubis, ShootAndMoveFiresTwoBurstsOfFiveFromTheTopRightThenTheRight) {
    Build();
    Draw(0);
    // The running clock in this test is 1.44, 1.56, 2.06, 3.46, 4.30 and 4.60 s. With the first
    // shot at 1.5 s and 0.1 s between shots, the fifth falls at 1.9 s, inside the third step.
    Seconds(1.44f);
    EXPECT_EQ(Taken("EnemyBulletRed"), 0) << "1.5 s before the first shot";
    EXPECT_GT(Pos().x, 22) << "pulled toward the top right";
    EXPECT_GT(Pos().y, 8.5f);
    Seconds(0.12f);
    EXPECT_EQ(Taken("EnemyBulletRed"), 1);
    Seconds(0.5f);
    ASSERT_EQ(Taken("EnemyBulletRed"), 5);
    const auto& t = taken["EnemyBulletRed"];
    // The tolerance is just over one 0.02 s frame, since a shot can leave only on a frame.
    for (int i = 1; i < 5; ++i) EXPECT_NEAR(t[i] - t[i - 1], 0.1f, 0.021f) << "0.1 s apart";
    Seconds(1.4f);
    EXPECT_EQ(Taken("EnemyBulletRed"), 5);
    EXPECT_NEAR(Pos().y, 7, 2.0f) << "moving down to the right point";
    Seconds(0.84f);
    EXPECT_EQ(Taken("EnemyBulletRed"), 10);
    // The drawn number stays in place while its attack runs, so a change in it marks the next
    // attack. As no attack follows itself, the new value must differ from 0.
    EXPECT_EQ(an->rand, 0);
    Seconds(0.3f);
    EXPECT_NE(an->rand, 0) << "3.7 s on, the next attack";
    EXPECT_GT(damage, 0) << "aimed at the mech";
    // The total must be made of whole 20-point hits, however many of the ten shots land.
    EXPECT_EQ(damage % 20, 0);
}

TEST_F(Anubis, NoShotsOrMissilesAtAMechWithNoHealth) {
    Build();
    // Set after Build, because the boss reads the health through the hook while it attacks. Each
    // wait below runs past the moment the attack would first fire: 1.5 s for the shots, 2.3 s for
    // the volley.
    mechHealth = 0;
    Draw(0);
    Seconds(3.6f);
    EXPECT_EQ(Taken("EnemyBulletRed"), 0);
    Draw(1);
    Seconds(2.8f);
    EXPECT_EQ(ActiveMissiles(), 0);
}

TEST_F(Anubis, ItsThreeMissilesLeaveFromItsSidesAndTopHomeOnTheMechAndHurtIt) {
    Build();
    Draw(1);
    Seconds(2.2f);
    EXPECT_EQ(ActiveMissiles(), 0) << "2.3 s before the volley";
    EXPECT_NEAR(Pos().x, 17, 2.5f) << "at the middle";
    // Brings the clock to 2.34 s, just past the volley, so the missiles are still close to where
    // they were launched.
    Seconds(0.14f);
    ASSERT_EQ(ActiveMissiles(), 3);
    const Vec3 at = Pos();
    std::vector<Vec3> where;
    for (Object* m : Missiles()) where.push_back(m->transform().position() - at);
    // Sorted from left to right, the left missile comes first, the top one second and the right
    // one last, whatever order the world lists them in.
    std::sort(where.begin(), where.end(), [](Vec3 a, Vec3 b) { return a.x < b.x; });
    EXPECT_NEAR(where[0].x, -1, 0.4f);
    EXPECT_NEAR(where[1].y, 1, 0.4f);
    EXPECT_NEAR(where[2].x, 1, 0.4f);
    // Only the routines stop; missiles already launched fly on by themselves, so the total below
    // is theirs alone: 3 x 50 = 150.
    an->StopAllRoutines();  // nothing else in the air
    Seconds(6);
    EXPECT_EQ(damage, 150) << "each missile hits once, 50 each";
}

struct Sweep {
    const char* name;
    float angle;  // from the laser's pivot to the mech, degrees
    int damage;
};
// Runs one laser attack for each mech position. The boss is pinned so that the angle from its
// pivot to the mech stays true for both sweeps.
class AnubisLaser : public Anubis, public ::testing::WithParamInterface<Sweep> {};

TEST_P(AnubisLaser, EachSweepEndsAtMinus135AndHurtsTheMechOnItsPathOnce) {
    Build();
    Draw(2);
    Seconds(1.9f);
    EXPECT_FALSE(Laser()->activeSelf()) << "2 s of charge first";
    // The first draw gave the boss 1.9 s to move into place. It is cut off before the beam comes
    // on, so the attack that is measured starts afresh from a still boss.
    an->StopAllRoutines();
    // Held where it stands, the mech put on the chosen line from the pivot.
    const Vec3 pivot = Laser()->transform().position();
    const float a = GetParam().angle * engine::kDeg2Rad;
    // Five units out along the chosen line: -160 degrees puts the mech about 4.7 left of the pivot
    // and 1.7 below it.
    MoveMech({pivot.x + 5 * std::cos(a), pivot.y + 5 * std::sin(a), 0});
    // Without this the boss would drift during the charge and carry the pivot off the line just
    // worked out.
    an->rb->constraints = RigidbodyConstraints2D::FreezeAll;
    Draw(2);
    Seconds(2.04f);
    EXPECT_TRUE(Laser()->activeSelf());
    // Angles read from 0 to 360, so -180 shows as 180. The sweep covers 45 degrees in 1.5 s, or 30
    // a second, and 0.04 s in it should stand at 181.2.
    EXPECT_NEAR(Laser()->transform().eulerAngles().z, 360 - 180 + 30 * 0.04f, 1.5f) << "just turned on at -180";
    Seconds(1.5f);
    EXPECT_NEAR(Laser()->transform().eulerAngles().z, 225, 0.5f) << "at -135 after 1.5 s";
    Seconds(0.44f);
    EXPECT_NEAR(Laser()->transform().eulerAngles().z, 225, 0.01f) << "and held there";
    Seconds(0.2f);
    EXPECT_FALSE(Laser()->activeSelf()) << "off between the sweeps";
    Seconds(0.7f);
    EXPECT_TRUE(Laser()->activeSelf()) << "0.8 s later";
    // The clock is at 4.88 s, some 0.08 s into this sweep, so the beam has turned about 2.4
    // degrees from 270, within the tolerance of 3.
    EXPECT_NEAR(Laser()->transform().eulerAngles().z, 270, 3.0f) << "the second starts pointing down";
    Seconds(2.04f);
    EXPECT_NEAR(Laser()->transform().eulerAngles().z, 225, 0.01f);
    Seconds(0.2f);
    EXPECT_FALSE(Laser()->activeSelf());
    EXPECT_EQ(damage, GetParam().damage);
}

// The first sweep covers -180 to -135 and the second -90 to -135. So -160 and -110 are each
// crossed once for 150, -135 is reached by both for 300, and -20 lies outside both.
INSTANTIATE_TEST_SUITE_P(Mech, AnubisLaser,
                         ::testing::Values(Sweep{"InTheFirstSweepOnly", -160, 150},
                                           Sweep{"InTheSecondSweepOnly", -110, 150},
                                           Sweep{"WhereBothEnd", -135, 300}, Sweep{"BehindIt", -20, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST_F(Anubis, TheSwoopGoesLowToTheRightThenAcrossToTheLeft) {
    Build();
    Draw(3);
    Seconds(1);
    EXPECT_GT(Pos().x, 22) << "to the bottom right";
    EXPECT_LT(Pos().y, 5);
    // The clock reaches 3.04 s, just past the 3 s swoop, so the boss is still on the left when the
    // next attack is drawn.
    Seconds(2.04f);
    EXPECT_LT(Pos().x, 12) << "across to the left";
    EXPECT_LT(Pos().y, 5);
    EXPECT_NE(an->rand, 3) << "3 s on, the next attack";
}

TEST_F(Anubis, ItsDeathTurnsOffTheMusicHoldsTheCameraOnItHealsTheMechAndRemovesEveryMissile) {
    Build();
    Draw(1);
    Seconds(2.4f);
    ASSERT_EQ(ActiveMissiles(), 3);
    Object* own = world.CreateObject("PlayerMissile");
    own->AddComponent<vorlan::PhoenixMissile>();  // the mech's own go too
    // Lowered so that the heal can be seen; at full health the clamp would hide it.
    mechHealth = 300;
    // Brings the laser on while the volley's missiles still exist, so one death has to clear up
    // both.
    Draw(2);
    Seconds(2.1f);
    ASSERT_TRUE(Laser()->activeSelf());
    Hit(*boss, 100000);
    Frames(1);
    EXPECT_TRUE(an->dead);
    EXPECT_EQ(an->ReportedState(), "dying");
    EXPECT_TRUE(vorlan::MusicManager::_instance->turnOff);
    EXPECT_FALSE(zone->activeSelf());
    EXPECT_FLOAT_EQ(zone->GetComponent<vorlan::IsVisible>()->chooseZValue, -10);
    EXPECT_EQ(cam->objectOfInterest.get(), boss);
    EXPECT_TRUE(cam->stuck);
    EXPECT_FLOAT_EQ(cam->zDistance, -10);
    EXPECT_FLOAT_EQ(cam->stickyDistance, -14);
    EXPECT_FLOAT_EQ(mechHealth, 1000) << "healed to full";
    EXPECT_FALSE(Laser()->activeSelf());
    EXPECT_TRUE(Missiles().empty()) << "every missile in the scene is gone";
    EXPECT_TRUE(vorlan::ResetHooks::BossBeaten(world, "Space Scene"));
    Seconds(1);
    // Two readings a second apart show that the pull has ended; under an attack's pull the boss
    // would cover far more than 0.15 units.
    const Vec3 drifting = Pos();
    Seconds(1);
    EXPECT_NEAR(Pos().x, drifting.x, 0.15f) << "no more pull: it only coasts to a stop";
    EXPECT_NEAR(Pos().y, drifting.y, 0.15f);
}

TEST_F(Anubis, DyingItsSmallExplosionsComeFasterThenItsClipBlowsItUpAndTheEndComesOntoTheMech) {
    Build();
    Hit(*boss, 100000);
    Seconds(3.5f);
    // A reference into the map stays good while other names are added, so this list keeps growing
    // as the test runs and its size can be compared later.
    const auto& t = taken["NormalExplosionSansDecal"];
    ASSERT_GE(t.size(), 8u);
    // A 0.292 s wait ends on the next 0.02 s frame, which makes it about 0.3 s here.
    EXPECT_NEAR(t[1] - t[0], 0.3f, 0.021f) << "the first wait is 0.292 s";
    for (size_t i = 2; i < t.size(); ++i) EXPECT_LE(t[i] - t[i - 1], t[i - 1] - t[i - 2] + 0.021f) << "faster and faster";
    EXPECT_LT(t.back() - t[t.size() - 2], 0.25f);
    EXPECT_FALSE(an->blownUp());
    EXPECT_EQ(Taken("BigExplosionSansDecal"), 0);
    Seconds(0.7f);  // the dying clip ends at 4 s
    ASSERT_TRUE(an->blownUp());
    EXPECT_EQ(an->ReportedState(), "blown up");
    EXPECT_EQ(Taken("BigExplosionSansDecal"), 1);
    EXPECT_FALSE(cam->stuck);
    EXPECT_FALSE(cam->objectOfInterest);
    EXPECT_FLOAT_EQ(cam->zDistance, -15);
    auto* tune = music->GetComponent<AudioSource>();
    EXPECT_EQ(tune->clip, an->victory);
    EXPECT_FALSE(tune->loop);
    EXPECT_GT(Pos().x, 5000) << "sent away";
    std::vector<Renderer*> rends;
    // The true flag takes in renderers on switched-off children as well.
    boss->GetComponentsInChildren(rends, true);
    for (Renderer* r : rends) EXPECT_FALSE(r->enabled());
    const size_t booms = t.size();
    Seconds(0.5f);
    EXPECT_EQ(t.size(), booms) << "the small explosions stop with the blow-up";
    EXPECT_NEAR(finish->transform().position().x, 60, 1e-3f);
    // About 1.3 s after the blow-up at 4 s; the check before it stood at about 0.7 s, when the
    // trigger had not yet moved.
    Seconds(0.6f);
    EXPECT_NEAR(finish->transform().position().x, 3, 1e-3f) << "1 s on, the end is put on the mech";
    EXPECT_NEAR(finish->transform().position().y, 1.5f, 1e-3f);
    Seconds(2);
    EXPECT_EQ(world.FindObjectOfType<E_Anubis>(), nullptr) << "gone 3 s after the blow-up";
}

TEST_F(Anubis, TheContinuePutsItBackFullAtTheMiddleAndItsAttacksGoOn) {
    Build();
    Draw(3);
    Seconds(2);
    eh->health = 700;
    vorlan::ResetHooks::Run(world, vorlan::ResetHook::Phase::Respawn, "Space Scene");
    EXPECT_EQ(eh->health, eh->maxHealth);
    EXPECT_NEAR(boss->transform().localPosition().x, 17, 1e-3f);
    EXPECT_NEAR(boss->transform().localPosition().y, 6, 1e-3f);
    EXPECT_FALSE(vorlan::ResetHooks::BossBeaten(world, "Space Scene"));
    // 2 s before the continue and 1.2 s after it make 3.2 s, past the swoop's 3 s, so the change
    // of attack is due by now.
    Seconds(1.2f);
    EXPECT_NE(an->rand, 3) << "the swoop went on and the next attack came";
}

TEST_F(Anubis, TheRunReportListsItsAttack) {
    Build();
    Draw(2);
    engine::RunReport report;
    nlohmann::json j = report.Build(world);
    ASSERT_EQ(j["bosses"].size(), 1u);
    EXPECT_EQ(j["bosses"][0]["class"], "E_Anubis");
    EXPECT_EQ(j["bosses"][0]["state"], "laser");
    // No hit has landed, so this is the full health that comes with the template.
    EXPECT_EQ(j["bosses"][0]["health"], 1600);
}

}  // namespace
}  // namespace mechtest
