// The mech's health, seen as a player would: hits and heals through
// ApplyDamage (hard mode, the Behemoth's halving), the red flash, the sparks,
// the health bar, and the death routine with its lives, checkpoint, scene
// reset, continue and game over. Frames are 0.02 s.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "PlayerFixture.h"
#include "common/ResetHooks.h"
#include "common/StoredKeys.h"
#include "enemies/EBomb.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemySpawner.h"
#include "platform/app/RunReport.h"
#include "common/ReportedBoss.h"
#include "common/GVars.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include <map>
#include "platform/core/Registry.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/VectorArt.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "player/CheckPoint.h"
#include "player/HurtParticles.h"
#include "player/LivesPanels.h"

namespace vorlan::playertest {
namespace {

using engine::Color;
using engine::Object;

// Something a continue puts back. It notes every reset with what the mech
// looked like at that moment.
class ResetProbe : public engine::Component {
public:
    // One reset as a hook saw it. mechHealth is read at that moment, so a test can prove whether
    // the hook ran before or after the mech was healed; it is -1 when there is no mech.
    struct Call {
        std::string what;
        std::string object;
        bool wasActive = false;
        float mechHealth = 0;
    };
    // Static because the hooks are plain callbacks with no test object to write to. It therefore
    // outlives a test, and SetUp has to empty it.
    static inline std::vector<Call> calls;
    // Adds up the comparison results, each 0 or 1, so an unknown name simply gives 0.
    static int Count(const std::string& what) {
        int n = 0;
        for (const Call& c : calls) n += c.what == what;
        return n;
    }
};
// The hooks below find the probe by this registered name, so the strings must stay the same.
const auto kProbeReg = engine::RegisterType<ResetProbe>("TestResetProbe");

// Reads activeSelf at once, so a hook that changes the object must call this first to keep the
// earlier state in wasActive.
void Note(const char* what, engine::Component& c) {
    const VorlanControl* m = VorlanControl::_instance;
    ResetProbe::calls.push_back({what, c.gameObject().name(), c.gameObject().activeSelf(), m ? m->health : -1});
}

// Runs once, when the program starts, and the bool exists only to give the lambda a place to run.
// Registering from SetUp instead would add the hooks again for each test and inflate the counts.
const bool kProbeHooks = [] {
    using P = ResetHook::Phase;
    // Notes first, then switches the object on. A crate put away before the death is therefore
    // active by the time the respawn hooks run.
    ResetHooks::Add({P::Rebuild, "", "TestResetProbe", true, false, [](engine::Component& c) {
                         Note("rebuild", c);
                         c.gameObject().SetActive(true);
                     }});
    ResetHooks::Add({P::Respawn, "", "TestResetProbe", false, false, [](engine::Component& c) { Note("respawn", c); }});
    // Tied to another scene by name. It uses the same probe type, so a single "voex" note would
    // show that the scene filter had been ignored.
    ResetHooks::Add({P::Respawn, "Voex", "TestResetProbe", false, false, [](engine::Component& c) { Note("voex", c); }});
    // A boss of this scene lies beaten while an object of that name exists.
    ResetHooks::AddBeatenCheck({"", "TestResetProbe", [](engine::Component& c) {
                                    return c.gameObject().name() == "BeatenBoss";
                                }});
    // Holds for any probe, but only in its own scene. If that scene name were not checked, any
    // probe would make the current level count as beaten and each hit would heal.
    ResetHooks::AddBeatenCheck({"Voex", "TestResetProbe", [](engine::Component&) { return true; }});
    return true;
}();

// 450 frames of 0.02 s are 9 s, which leaves one second to spare after the respawn.
constexpr int kContinueFrames = 9 * 50;  // death and continue take 8 s

class HealthTest : public PlayerFixture {
protected:
    // These point at the objects Dressed builds and are null until it has run. The mech is given
    // the same objects, so what a test reads here is what the mech changes.
    engine::ShapeRenderer* bodyArt = nullptr;
    engine::ParticleSystem* burst = nullptr;
    engine::ParticleSystem* lowSparks = nullptr;
    engine::Image* bar = nullptr;
    engine::RectTransform* frame = nullptr;
    LivesLeftManager* livesPanel = nullptr;
    ButtonLivesManager* gameOver = nullptr;
    engine::Text* livesText = nullptr;

    // The base fixture goes first because it sets up what the mech is built in. The probe calls
    // and the enemy pool are static, so entries from an earlier test would otherwise spoil this
    // one's counts.
    void SetUp() override {
        PlayerFixture::SetUp();
        (void)kProbeHooks;
        ResetProbe::calls.clear();
        EnemyHealth::Pool.clear();
        // A single white unit box is enough, since the tests read only the material's colour. The
        // name and the part must match the SetArt call in Dressed.
        engine::VectorArt::Register(engine::VectorArt::Parse(
            R"({"parts": {"body": {"shapes": [{"type": "box", "size": [1, 1], "fill": "#ffffff"}]}}})",
            "TestMechArt.json", "TestMechArt"));
    }

    // The mech dressed as its template dresses it: body art, hurt sparks,
    // health bar and the two death panels.
    void Dressed(VorlanSize size, int lives = 3) {
        // MakeMech has to come first, because everything after it is hung on the mech or written
        // into its fields.
        MakeMech(size);
        mech->lives = lives;
        Object& o = mech->gameObject();
        Object* art = world.CreateObject("Body", &o.transform());
        bodyArt = art->AddComponent<engine::ShapeRenderer>();
        bodyArt->SetArt("TestMechArt", "body");
        bodyArt->material().SetColor("_Color", Color::White());
        mech->smr = bodyArt;
        // The flash ends in this colour unless the mech burns, so it is set to the same white as
        // the material.
        mech->oColor = Color::White();
        burst = Particles("HurtSparks", o, true);
        lowSparks = Particles("LowHealthSparks", o, false);
        // The mech takes the game objects, while the tests keep the particle systems to read
        // counts and playing state.
        mech->sparkBurst = &burst->gameObject();
        mech->sparkParticleSystem = &lowSparks->gameObject();

        Object* hud = world.CreateObject("HealthFrame");
        frame = hud->AddComponent<engine::RectTransform>();
        frame->anchoredPosition = {40, -20};
        mech->VorlanBarRect = frame;
        // The shake is an offset from this stored position, so it must be taken after the frame
        // has been placed at (40, -20).
        mech->VorlanBarRectStartPos = frame->anchoredPosition;
        Object* fill = world.CreateObject("HealthFill", &hud->transform());
        fill->AddComponent<engine::RectTransform>();
        bar = fill->AddComponent<engine::Image>();
        mech->HealthBar = bar;

        Object* panel = world.CreateObject("LivesPanel");
        panel->AddComponent<engine::RectTransform>();
        panel->AddComponent<engine::Image>();
        Object* count = world.CreateObject("LivesCount", &panel->transform());
        count->AddComponent<engine::RectTransform>();
        livesText = count->AddComponent<engine::Text>();
        // Added once the panel's image and the count text are in place, as the game over panel
        // below gets its manager after its button.
        livesPanel = panel->AddComponent<LivesLeftManager>();
        mech->livesParent = livesPanel;
        mech->iconText = livesText;

        Object* over = world.CreateObject("GameOverPanel");
        over->AddComponent<engine::RectTransform>();
        over->AddComponent<engine::Image>();
        Object* button = world.CreateObject("ReturnButton", &over->transform());
        button->AddComponent<engine::RectTransform>();
        button->AddComponent<engine::Image>();
        button->AddComponent<engine::Button>();
        gameOver = over->AddComponent<ButtonLivesManager>();
        mech->buttonLivesManager = gameOver;
        // Two frames let the new components start before a test touches them.
        Step(2);
    }

    // A burst system has an emission rate of 0, so its particle count rises only when a burst is
    // fired, which is what the damage test measures. The other kind emits steadily while it plays.
    engine::ParticleSystem* Particles(const char* name, Object& parent, bool burstKind) {
        Object* o = world.CreateObject(name, &parent.transform());
        auto* ps = o->AddComponent<engine::ParticleSystem>();
        ps->emissionRate = burstKind ? 0.0f : 16.0f;
        if (burstKind) o->AddComponent<SparkBurst>();
        else o->AddComponent<VorlanSparkParticle>();
        return ps;
    }

    Color BodyColor() const { return bodyArt->material().GetColor("_Color"); }

    // The component is added before the object is switched off, so an inactive probe still carries
    // it and can test whether a hook reaches inactive objects.
    Object* Probe(const char* name, bool active = true) {
        Object* o = world.CreateObject(name);
        o->AddComponent<ResetProbe>();
        o->SetActive(active);
        return o;
    }

    // A zone one unit wide and six high, centred at height 3. A mech teleported to height 2 at the
    // same x is therefore inside it.
    engine::Object* CheckPointAt(float x) {
        Object* cp = Box("CheckPoint", "Default", {x, 3}, {1, 6}, true);
        cp->AddComponent<CheckPoint>()->floorMask = Mask("Floor");
        return cp;
    }

    // Compares red, green and blue within 0.001 and leaves alpha out.
    static void ExpectColor(Color a, Color b, const char* what) {
        EXPECT_NEAR(a.r, b.r, 1e-3f) << what;
        EXPECT_NEAR(a.g, b.g, 1e-3f) << what;
        EXPECT_NEAR(a.b, b.b, 1e-3f) << what;
    }
};

// ---------------------------------------------------------------- damage and healing

struct DamageCase {
    const char* name;
    VorlanSize size;
    bool hardMode;
    bool shield;     // the Behemoth's shield is up
    int damageMult;  // 2 while the Behemoth's special runs
    float start;
    int damage;
    // Health straight after the call, before any frame has run.
    float expected;
    // Whether the hit should show as a red flash and sparks. Healing and zero damage must show
    // neither.
    bool flashes;
};
// Lets the test framework print the case's name in a failure instead of its raw bytes.
void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

class Damage : public HealthTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(Damage, ChangesHealthAndShowsTheHit) {
    const DamageCase& c = GetParam();
    // Set before the mech exists, so it counts whether the mech reads it at its start or at the
    // hit.
    if (c.hardMode) keys::HardMode.Set(1);
    Dressed(c.size);
    if (c.shield) {
        Object* shield = world.CreateObject("Shield", &mech->transform());
        mech->behemothShield = shield;
    }
    // Set for both sizes on purpose: the small mech must ignore it.
    mech->behemothDamageMult = c.damageMult;
    mech->health = c.start;
    Step();
    // Taken right before the hit, so sparks from the frame above are not counted as part of the
    // burst.
    const int sparksBefore = burst->particleCount();

    mech->ApplyDamage(c.damage);

    EXPECT_FLOAT_EQ(mech->health, c.expected);
    if (c.flashes) {
        ExpectColor(BodyColor(), Color::Red(), "flashed red");
        EXPECT_GT(burst->particleCount(), sparksBefore) << "a burst of sparks";
        // Four frames are 0.08 s, by which time the flash must be over.
        Step(4);
        ExpectColor(BodyColor(), Color::White(), "back to its colour after the flash");
    } else {
        ExpectColor(BodyColor(), Color::White(), "no flash");
        EXPECT_EQ(burst->particleCount(), sparksBefore) << "no sparks";
    }
    Step(30);
    EXPECT_LE(mech->health, mech->maxHealth) << "never above full after a frame";
    // Only a case that ends at 0 may start the death routine, and it may count just one death.
    EXPECT_EQ(mech->deaths, c.expected <= 0 ? 1 : 0);
}

// Hard mode doubles and the Behemoth's shield or special halves, for healing as well. With both,
// 100 becomes 200 and then 100 again, so 1000 drops to 900. Healing 500 from 900 would give 1400
// and is held at 1000. The huge hit doubles to 4,000,000,000, more than a 32-bit int can hold; a
// wrapped product would be negative and heal, so the case expects 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, Damage,
    ::testing::Values(DamageCase{"Hit", VorlanSize::Small, false, false, 1, 1000, 30, 970, true},
                      DamageCase{"HardModeDoubles", VorlanSize::Small, true, false, 1, 1000, 30, 940, true},
                      DamageCase{"HardModeDoublesHealing", VorlanSize::Small, true, false, 1, 500, -60, 620, false},
                      DamageCase{"NegativeHeals", VorlanSize::Large, false, false, 1, 400, -250, 650, false},
                      DamageCase{"HealingStopsAtFull", VorlanSize::Small, false, false, 1, 900, -500, 1000, false},
                      DamageCase{"ZeroOnlyRefreshes", VorlanSize::Large, false, false, 1, 700, 0, 700, false},
                      DamageCase{"ShieldHalves", VorlanSize::Large, false, true, 1, 1000, 100, 950, true},
                      DamageCase{"SpecialHalves", VorlanSize::Large, false, false, 2, 1000, 100, 950, true},
                      DamageCase{"ShieldHalvesHealingToo", VorlanSize::Large, false, true, 1, 500, -100, 550, false},
                      DamageCase{"HardModeWithShield", VorlanSize::Large, true, true, 1, 1000, 100, 900, true},
                      DamageCase{"OnlyTheBehemothHalves", VorlanSize::Small, false, false, 2, 1000, 100, 900, true},
                      DamageCase{"HugeHitHardModeNoOverflow", VorlanSize::Small, true, false, 1, 1000, 2000000000,
                                 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HealthTest, OnceTheLevelsBossIsBeatenAnyHitRestoresFullHealth) {
    Dressed(VorlanSize::Small);
    // An active probe whose name fails the beaten check, so the first hit must still cost 300.
    Probe("Boss");
    mech->ApplyDamage(300);
    EXPECT_FLOAT_EQ(mech->health, 700) << "a boss still standing, and another level's boss beaten";
    Probe("BeatenBoss", false);  // put away once beaten
    mech->ApplyDamage(300);
    EXPECT_FLOAT_EQ(mech->health, 1000);
    mech->ApplyDamage(5000);
    // Waits out a whole continue, so a death routine started by the 5000 hit would have shown in
    // the count.
    Step(kContinueFrames);
    EXPECT_EQ(mech->deaths, 0);
}

TEST_F(HealthTest, BurningMechFlashesBackToItsBurnColour) {
    Dressed(VorlanSize::Large);
    // While this is set the flash must end in burnColor and not in the mech's own white, or a
    // single hit would make the fire look put out.
    mech->burning = true;
    mech->burnColor = Color{1, 0.6f, 0.1f, 1};
    mech->ApplyDamage(10);
    ExpectColor(BodyColor(), Color::Red(), "flash");
    Step(4);
    ExpectColor(BodyColor(), mech->burnColor, "burning colour after the flash");
}

// Full health is 1000, so the limit is 200. The hits leave 210, then 190, and the heal brings it
// to 290. No frame runs between the calls and the checks, so ApplyDamage itself must switch the
// sparks.
TEST_F(HealthTest, LowHealthSparksRunBelowAFifthAndStopWhenHealed) {
    Dressed(VorlanSize::Small);
    EXPECT_FALSE(lowSparks->isPlaying());
    mech->ApplyDamage(790);  // 210 left: a fifth and more
    EXPECT_FALSE(lowSparks->isPlaying());
    mech->ApplyDamage(20);  // 190 left
    EXPECT_TRUE(lowSparks->isPlaying());
    mech->ApplyDamage(-100);
    EXPECT_FALSE(lowSparks->isPlaying());
}

// ---------------------------------------------------------------- health bar

struct BarCase {
    // Serves as the health to set and as the fill the bar must reach.
    float ratio;
    Color colour;
};
class HealthBar : public HealthTest, public ::testing::WithParamInterface<BarCase> {};

TEST_P(HealthBar, FillCatchesUpAndColourRunsRedYellowGreen) {
    Dressed(VorlanSize::Large);
    // Health is written directly, without ApplyDamage, so the bar has to follow the value by
    // itself from frame to frame. The 60 frames give it 1.2 s to arrive.
    mech->health = mech->maxHealth * GetParam().ratio;
    Step(60);
    EXPECT_NEAR(bar->fillAmount, GetParam().ratio, 1e-3f);
    ExpectColor(bar->color, GetParam().colour, "bar colour");
}

// Red stands at 0, yellow at half and green at full, with a straight blend in each half. A ratio
// of 0.1 is 0.1 / 0.5 = 0.2 of the way from red to yellow, and 0.75 is (0.75 - 0.5) / 0.5 = 0.5 of
// the way from yellow to green.
const Color kRed{1.0f, 0.23f, 0.23f, 1}, kYellow{1.0f, 0.82f, 0.25f, 1}, kGreen{0.24f, 1.0f, 0.48f, 1};
INSTANTIATE_TEST_SUITE_P(Ratios, HealthBar,
                         ::testing::Values(BarCase{0.1f, Color::Lerp(kRed, kYellow, 0.2f)},
                                           BarCase{0.25f, Color::Lerp(kRed, kYellow, 0.5f)},
                                           BarCase{0.5f, kYellow}, BarCase{0.75f, Color::Lerp(kYellow, kGreen, 0.5f)},
                                           BarCase{1.0f, kGreen}));

TEST_F(HealthTest, BarFrameShakesHarderForBiggerHitsAndRestsOnceCaughtUp) {
    Dressed(VorlanSize::Large);
    // Refills the mech and lets the bar settle first, so that each hit is measured from the same
    // rest. Returns the larger of the two axis offsets one frame after the hit.
    auto shakeAfter = [&](int damage) {
        mech->health = mech->maxHealth;
        Step(60);
        mech->ApplyDamage(damage);
        Step();
        const engine::Vec2 d = frame->anchoredPosition - mech->VorlanBarRectStartPos;
        return std::max(std::fabs(d.x), std::fabs(d.y));
    };
    float small = 0, big = 0;
    for (int i = 0; i < 8; ++i) {  // random offsets: the largest of a few frames
        small = std::max(small, shakeAfter(20));
        big = std::max(big, shakeAfter(400));
    }
    // The damage is twenty times larger, but a factor of four is asked for, which leaves room for
    // the random offsets.
    EXPECT_GT(big, small * 4);
    // With the bar caught up, the frame must be back exactly where it started, or repeated hits
    // would make it drift across the screen.
    Step(60);
    EXPECT_FLOAT_EQ(frame->anchoredPosition.x, 40);
    EXPECT_FLOAT_EQ(frame->anchoredPosition.y, -20);
}

// ---------------------------------------------------------------- death and continue

TEST_F(HealthTest, DeathTakesALifeAndRespawnsAtTheLastCheckpointWithTheSceneReset) {
    CheckPointAt(20);
    CheckPointAt(35);
    // Starts switched off, like a crate already broken, so both the reach of the rebuild and its
    // effect can be seen.
    Object* crate = Probe("BrokenCrate", false);
    Probe("Boss");
    Dressed(VorlanSize::Large, 2);
    Teleport({20, 2});
    Step(3);
    Teleport({35, 2});
    Step(3);
    // Dies away from both checkpoints, so a respawn at 35 cannot be mistaken for staying put or
    // for the first checkpoint.
    Teleport({60, 2});
    Step(10);

    mech->ApplyDamage(5000);
    mech->ApplyDamage(5000);  // a second bullet in the same frame
    Step(150);  // 3 s: the lives panel is up, nothing taken yet
    EXPECT_EQ(mech->lives, 2);
    EXPECT_TRUE(livesPanel->turnWhite);
    EXPECT_EQ(ResetProbe::calls.size(), 0u);

    Step(100);  // 5 s: a life is gone, the crates are rebuilt while dark
    EXPECT_EQ(mech->lives, 1);
    EXPECT_EQ(livesText->text, "1");
    EXPECT_EQ(ResetProbe::Count("rebuild"), 2) << "inactive ones too";
    EXPECT_TRUE(crate->activeSelf());
    EXPECT_EQ(ResetProbe::Count("respawn"), 0);
    // Still 0 after the rebuild, which shows that the scene is restored before the mech is.
    EXPECT_FLOAT_EQ(mech->health, 0.0f);

    Step(4 * 50);  // 9 s: whole again at the second checkpoint
    EXPECT_FALSE(livesPanel->turnWhite);
    // Two, because the rebuild switched the crate on and it now takes part along with the boss.
    EXPECT_EQ(ResetProbe::Count("respawn"), 2);
    EXPECT_EQ(ResetProbe::Count("voex"), 0) << "another level's reset";
    // Checks the health noted inside the hook and not the present one. A respawn hook that ran too
    // early would have noted 0.
    for (const auto& c : ResetProbe::calls) {
        if (c.what == "respawn") {
            EXPECT_FLOAT_EQ(c.mechHealth, mech->maxHealth) << "after the mech is whole";
        }
    }
    EXPECT_FLOAT_EQ(mech->health, mech->maxHealth);
    EXPECT_NEAR(Pos().x, 35, 0.01f);
    EXPECT_TRUE(mech->IsGrounded()) << "standing on the ground below the checkpoint";
    EXPECT_EQ(mech->deaths, 1);
    // Whatever held the wreck during the death must be released, leaving only the rotation locked;
    // otherwise the mech could not move in the steps below.
    EXPECT_EQ(body->constraints, engine::RigidbodyConstraints2D::FreezeRotation);

    Key(engine::Key::D, true);
    Step(10);
    EXPECT_GT(Pos().x, 35.5f) << "the mech walks again";
}

// Spawned enemies still alive go back under their spawners, hidden, and are
// let go again the next time the spawner comes into view; killed ones stay dead.
TEST_F(HealthTest, AContinueHandsLivingSpawnedEnemiesBackToTheirSpawners) {
    // Builds a spawner holding one enemy template. Without the offset the enemy waits exactly at
    // the spawner, so its return can be checked by position. A failed load is only an EXPECT,
    // since an ASSERT cannot be used in a lambda that returns a value.
    auto spawner = [&](const char* name, float x) {
        Object* o = world.CreateObject(name);
        o->transform().SetPosition({x, 3, 0});
        auto* s = o->AddComponent<EnemySpawner>();
        std::string err;
        s->enemyPrefab = {"Mortar", world.LoadTemplate("Mortar", err)};
        EXPECT_TRUE(s->enemyPrefab) << err;
        s->spawnWithOffset = false;
        return s;
    };
    EnemySpawner* living = spawner("LivingSpawner", 30);
    EnemySpawner* killed = spawner("KilledSpawner", 40);
    EnemySpawner* unseen = spawner("UnseenSpawner", 50);
    Dressed(VorlanSize::Large);
    Step(2);
    // Kept apart from the spawners, because a spawner lets go of its own reference on Release and
    // the test must still recognise the same enemy later.
    const engine::ObjectRef a = living->enemy, b = killed->enemy, c = unseen->enemy;
    ASSERT_TRUE(a.get() && b.get() && c.get());
    living->Release();
    killed->Release();
    // Moved three units off its spawner, so being back at 30 proves that the continue carried it
    // home.
    a.get()->transform().SetPosition({33, 1, 0});
    ASSERT_TRUE(a.get()->activeSelf());
    EnemyHealth* bh = b.get()->GetComponent<EnemyHealth>();
    // One more than its health, so the enemy dies whatever the template gives it.
    bh->ApplyDamage(bh->health + 1);
    ASSERT_FALSE(b.get()->activeSelf());
    EXPECT_FALSE(living->enemy.get());

    mech->ApplyDamage(5000);
    Step(kContinueFrames);
    EXPECT_EQ(mech->lives, 2);
    EXPECT_EQ(living->enemy.get(), a.get()) << "armed again";
    EXPECT_FALSE(a.get()->activeSelf());
    EXPECT_NEAR(a.get()->transform().position().x, 30, 1e-4f);
    EXPECT_FALSE(killed->enemy.get()) << "a killed enemy stays dead";
    EXPECT_EQ(unseen->enemy.get(), c.get()) << "one never let go is still waiting";
    // The same object comes out again, so the continue has armed the spawner with the old enemy
    // and not with a copy.
    living->Release();
    EXPECT_TRUE(a.get()->activeSelf());
}

TEST_F(HealthTest, WithoutACheckpointTheMechRespawnsAtTheSpawn) {
    Dressed(VorlanSize::Small);
    // Dies far from the start at x = 0, so the position check really tests the return.
    Teleport({50, 2});
    Step(10);
    mech->ApplyDamage(5000);
    Step(kContinueFrames);
    EXPECT_NEAR(Pos().x, 0, 0.01f);
    EXPECT_TRUE(mech->IsGrounded());
    EXPECT_EQ(mech->lives, 2);
}

// Whatever kills the mech a second time while it is dying or continuing,
// it loses one life, respawns once, and a later death costs the next life.
struct SecondDeath {
    const char* name;
    // Counted in frames, so 150 means 3 s into the routine.
    int atFrame;   // after the first death
    bool deathBox;  // else a lethal hit
    bool byName = false;  // else the routine started by name, as data may
};
void PrintTo(const SecondDeath& c, std::ostream* os) { *os << c.name; }
class DeathDuringContinue : public HealthTest, public ::testing::WithParamInterface<SecondDeath> {};

TEST_P(DeathDuringContinue, IsHarmless) {
    Object* pit = Box("Pit", "Default", {80, 3}, {4, 8}, true);
    // The tag is what makes this box deadly. It spans x from 78 to 82, well away from where the
    // mech first dies.
    pit->SetTag("DeathBox");
    Dressed(VorlanSize::Large);
    Teleport({40, 2});
    Step(5);
    mech->ApplyDamage(5000);
    Step(GetParam().atFrame);
    // Three ways into the death routine. The message calls it by name and so bypasses whatever
    // ApplyDamage checks, which means the routine must itself refuse to start twice.
    if (GetParam().deathBox) Teleport({80, 2});
    else if (GetParam().byName) mech->gameObject().SendMessage("Death");
    else mech->ApplyDamage(5000);
    Step(2);
    // Taken out of the pit after two frames, so the pit gets one chance to kill and does not go on
    // touching the mech.
    if (GetParam().deathBox) Teleport({40, 2});
    Step(kContinueFrames - GetParam().atFrame);
    EXPECT_EQ(mech->lives, 2);
    EXPECT_EQ(mech->deaths, 1);
    EXPECT_FLOAT_EQ(mech->health, mech->maxHealth);
    EXPECT_NEAR(Pos().x, 0, 0.01f);
    // A second routine started late would finish within this further 9 s and take another life.
    Step(kContinueFrames);
    EXPECT_EQ(mech->lives, 2) << "no late second continue";

    // The guard against a second death must be lifted once the continue is over, or the mech could
    // no longer die.
    mech->ApplyDamage(5000);
    Step(kContinueFrames);
    EXPECT_EQ(mech->lives, 1);
    EXPECT_EQ(mech->deaths, 2);
}

// The moments fall in different stages: 30 frames is 0.6 s, during the fade; 150 is 3 s, before
// the life is taken; 250 is 5 s, after it; 390 is 7.8 s, just short of the respawn at 8 s.
INSTANTIATE_TEST_SUITE_P(Moments, DeathDuringContinue,
                         ::testing::Values(SecondDeath{"HitWhileFading", 30, false},
                                           SecondDeath{"HitWithLivesPanelUp", 150, false},
                                           SecondDeath{"HitAfterTheLifeIsTaken", 250, false},
                                           SecondDeath{"HitJustBeforeRespawn", 390, false},
                                           SecondDeath{"PitWhileFading", 30, true},
                                           SecondDeath{"PitDuringContinue", 300, true},
                                           SecondDeath{"ByNameWhileFading", 30, false, true},
                                           SecondDeath{"ByNameDuringContinue", 300, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HealthTest, LastLifeEndsInGameOverAndTheReturnLeadsToTheGarage) {
    // With no lives left the next death ends the game, so 0 still means a mech that can play.
    Dressed(VorlanSize::Small, 0);
    auto* events = world.CreateObject("EventSystem")->AddComponent<engine::EventSystem>();
    Probe("Boss");
    gameOver->GameOverNo();  // the faded panel does nothing
    Step(60);
    std::vector<engine::Graphic*> faded;
    // Inactive children are included, so the button's image is checked as well as the panel's own.
    gameOver->gameObject().GetComponentsInChildren(faded, true);
    for (engine::Graphic* g : faded) EXPECT_FALSE(g->raycastTarget) << "a hidden panel lets taps through";
    ASSERT_NE(world.activeSceneName(), "VorlanGarage");

    mech->ApplyDamage(5000);
    // 240 frames, then 20 more: the panel must turn on between 4.8 s and 5.2 s after the death.
    Step(4 * 50 + 40);  // 4.8 s
    EXPECT_FALSE(gameOver->turnWhite);
    Step(20);  // 5.2 s
    EXPECT_TRUE(gameOver->turnWhite);
    ASSERT_NE(events->selected(), nullptr) << "keys and pads reach the return button";
    EXPECT_NE(events->selected()->GetComponent<engine::Button>(), nullptr);
    Step(100);
    EXPECT_EQ(mech->lives, 0) << "none taken, none below 0";
    // Lifted off the ground (as over a pit), the wreck must not sink on behind the panel.
    const engine::Vec3 wreck = mech->transform().position() + engine::Vec3{0, 5, 0};
    mech->transform().SetPosition(wreck);
    // Transform and physics body are moved together so they agree, and the body is woken because a
    // sleeping one would stay in the air even if nothing held it.
    mech->GetComponent<engine::Rigidbody2D>()->SetPosition({wreck.x, wreck.y});
    mech->GetComponent<engine::Rigidbody2D>()->WakeUp();
    Step(50);
    EXPECT_NEAR(mech->transform().position().y, wreck.y, 1e-3f) << "the wreck stays put behind the panel";
    EXPECT_FLOAT_EQ(mech->health, 0.0f) << "no continue";
    EXPECT_EQ(ResetProbe::calls.size(), 0u);
    EXPECT_GT(gameOver->fade().Visibility(), 0.9f);
    EXPECT_TRUE(gameOver->gameObject().GetComponent<engine::Image>()->raycastTarget) << "the shown panel takes taps";

    // A dead mech must ignore further hits. A new routine here would raise the death count and
    // could bring the panel up again.
    mech->ApplyDamage(5000);  // dead already: nothing starts again
    EXPECT_EQ(mech->deaths, 1);

    gameOver->GameOverNo();
    gameOver->GameOverNo();  // a second press while leaving
    Step(20);
    EXPECT_FALSE(gameOver->turnWhite);
    EXPECT_FALSE(livesPanel->turnWhite);
    Step(50);
    EXPECT_EQ(world.activeSceneName(), "VorlanGarage");
}

// The last life lost in a bottomless pit: the wreck stops in the pit, not
// somewhere far below it, and stays there behind the panel whatever is pressed.
TEST_F(HealthTest, LastLifeLostInAPitLeavesTheWreckInThePit) {
    // Both mechs go through the same fall in one test. Each round builds its own mech, panels and
    // pit, and Dressed points the fixture at the new ones.
    for (VorlanSize size : {VorlanSize::Large, VorlanSize::Small}) {
        SCOPED_TRACE(size == VorlanSize::Large ? "Behemoth" : "Phoenix");
        Object* pit = Box("Pit", "Default", {260, -3}, {6, 6}, true);  // past the ground's end
        pit->SetTag("DeathBox");
        Dressed(size, 0);
        Teleport({260, 2});
        Step(6 * 50);  // the panel is up
        ASSERT_TRUE(gameOver->turnWhite);
        const float y = Pos().y;
        // The pit reaches from 0 down to -6, so the wreck may end at most six units below its
        // floor.
        EXPECT_GT(y, -12.0f) << "the wreck fell on far below the pit";
        // Held keys must not move a dead mech, neither upwards nor sideways.
        Key(engine::Key::Space, true);
        Key(engine::Key::RightArrow, true);
        Step(100);
        EXPECT_NEAR(Pos().y, y, 1e-3f) << "the wreck keeps falling behind the panel";
        EXPECT_NEAR(Pos().x, 260, 0.5f);
        Key(engine::Key::Space, false);
        Key(engine::Key::RightArrow, false);
        // The keys are up and the old mech and pit are gone before the next round, so neither can
        // affect the second mech.
        Step();
        engine::Destroy(&mech->gameObject());
        engine::Destroy(pit);
        Step();
    }
}

TEST_F(HealthTest, LivesRowShowsOneIconPerLifeLeftInTheMechsPicture) {
    Object* row = world.CreateObject("LivesRow");
    // One icon more than there are lives, so the row has to hide one.
    for (int i = 0; i < 4; ++i) {
        Object* icon = world.CreateObject("Life", &row->transform());
        icon->AddComponent<engine::RectTransform>();
        icon->AddComponent<engine::Image>();
    }
    auto* icons = row->AddComponent<LivesIcons>();
    icons->behemothSprite = "HudBehemoth";
    icons->phoenixSprite = "HudPhoenix";
    Dressed(VorlanSize::Small, 3);
    // Counts the icons still switched on and checks on the way that each shows the small mech's
    // picture.
    auto shown = [&] {
        int n = 0;
        for (engine::Transform* ch : row->transform().children()) {
            if (!ch->gameObject().activeSelf()) continue;
            ++n;
            EXPECT_EQ(ch->gameObject().GetComponent<engine::Image>()->sprite, "HudPhoenix");
        }
        return n;
    };
    EXPECT_EQ(shown(), 3);
    mech->ApplyDamage(5000);
    Step(kContinueFrames);
    EXPECT_EQ(shown(), 2);
}

// ---------------------------------------------------------------- enemy shots

struct ShotCase {
    const char* name;
    bool hardMode;
    bool bomb;
    // Health after one hit. Hard mode doubles the shot's own damage: a bullet of 40 leaves 960 or
    // 920, a bomb of 150 leaves 850 or 700.
    float expected;
};
void PrintTo(const ShotCase& c, std::ostream* os) { *os << c.name; }
class EnemyShots : public HealthTest, public ::testing::WithParamInterface<ShotCase> {};

TEST_P(EnemyShots, HurtTheMech) {
    if (GetParam().hardMode) keys::HardMode.Set(1);
    Dressed(VorlanSize::Small);
    Object* shot = nullptr;
    if (GetParam().bomb) {
        // A released bomb falling straight onto the mech.
        shot = world.CreateObject("Bomb");
        shot->SetLayer(engine::Layers::NameToLayer("Enemy"));
        shot->transform().SetPosition({0, 7, 0});
        shot->AddComponent<engine::Rigidbody2D>()->gravityScale = 2;
        shot->AddComponent<engine::BoxCollider2D>()->size = {0.5f, 0.5f};
        shot->AddComponent<EBomb>()->damage = 150;
    } else {
        shot = world.CreateObject("EnemyBulletRed");
        // Kept off until the angle, speed and damage are set, so the bullet does not start flying
        // with default values.
        shot->SetActive(false);
        shot->SetLayer(engine::Layers::NameToLayer("Enemy"));
        shot->transform().SetPosition({6, 1, 0});
        auto* rb = shot->AddComponent<engine::Rigidbody2D>();
        rb->mass = 0.001f;
        rb->gravityScale = 0;
        shot->AddComponent<engine::CircleCollider2D>()->radius = 0.2f;
        auto* b = shot->AddComponent<EnemyBullet>();
        // Flies left from x = 6 at 10 units a second, reaching the mech at x = 0 after about 0.6
        // s, well within the 100 frames below.
        b->angle = 180;
        b->speed = 10;
        b->damage = 40;
        shot->SetActive(true);
    }
    Step(100);
    EXPECT_FLOAT_EQ(mech->health, GetParam().expected);
    // The two kinds end differently: a spent bomb is moved far off to the side, a bullet is
    // switched off.
    if (GetParam().bomb) {
        EXPECT_GT(shot->transform().position().x, 1000) << "the bomb is spent";
    } else {
        EXPECT_FALSE(shot->activeSelf()) << "the bullet ends on the mech";
    }
    // Another 2 s, so a shot that stayed in contact would have hurt the mech again.
    Step(100);
    EXPECT_FLOAT_EQ(mech->health, GetParam().expected) << "one hit only";
}

INSTANTIATE_TEST_SUITE_P(Kinds, EnemyShots,
                         ::testing::Values(ShotCase{"Bullet", false, false, 960}, ShotCase{"BulletHard", true, false, 920},
                                           ShotCase{"Bomb", false, true, 850}, ShotCase{"BombHard", true, true, 700}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------- run report

TEST_F(HealthTest, RunReportShowsTheFightAndTheMechsDeaths) {
    // Stored before the mech is made, so it starts with 40 credits. The 15 added later give a
    // total of 55, while the scene's own count shows just the 15.
    keys::Credits.Set(40);
    Dressed(VorlanSize::Large);
    Object* grunt = world.CreateObject("Grunt");
    grunt->AddComponent<EnemyHealth>()->maxHealth = 30;
    Step();
    mech->AddCredits(15);
    mech->bullets[static_cast<int>(GunType::MachineGun)] = 77;
    mech->ApplyDamage(5000);
    Step(kContinueFrames);

    const nlohmann::json r = engine::RunReport().Build(world);
    ASSERT_TRUE(r.contains("mech"));
    const nlohmann::json& m = r["mech"];
    EXPECT_EQ(m["deaths"], 1);
    EXPECT_EQ(m["lives"], 2);
    EXPECT_EQ(m["credits"], 55);
    EXPECT_EQ(m["creditsInThisScene"], 15);
    EXPECT_EQ(m["currentGun"], "Pistol");
    EXPECT_EQ(m["ammunition"]["MachineGun"], 77);
    // Each gun has an entry, including those without ammunition, so a reader of the report need
    // not handle missing keys.
    EXPECT_EQ(m["ammunition"].size(), static_cast<size_t>(kGunTypeCount));
    EXPECT_EQ(m["liveEnemies"], 1);
    EXPECT_EQ(r["liveEnemies"], 1);
}

// A boss as the report sees one: its class name, health and current attack.
class E_ReportTestBoss : public engine::Component, public ReportedBoss {
public:
    std::string attack = "Swipe";
    std::string ReportedState() const override { return attack; }
};
// The name given here is what the report prints as the boss's class.
const auto kReportBossType = engine::RegisterType<E_ReportTestBoss>("E_ReportTestBoss");

TEST_F(HealthTest, RunReportShowsTimeThePauseTheMechsTimersAndEveryLivingEnemyAndBoss) {
    Dressed(VorlanSize::Small);
    Object* muzzle = world.CreateObject("GunEnd", &mech->transform());
    // Off centre on both axes, so a report that gave the mech's own position as the muzzle would
    // fail.
    muzzle->transform().SetLocalPosition({1.5f, 0.25f, 0});
    mech->gunEnd = muzzle;
    std::string err;
    auto grunt = world.LoadTemplate("Grunt", err);
    ASSERT_NE(grunt, nullptr) << err;
    // Made from a template, so the report can name its origin. The enemies built by hand below
    // must show an empty one.
    Object* fromTemplate = world.Instantiate(*grunt, {6, 1, 0}, engine::Quat::Identity());
    ASSERT_NE(fromTemplate, nullptr);
    // Builds an enemy from code with a chosen health, so current and maximum health can differ in
    // the report.
    auto plain = [&](const char* name, int health, bool active) {
        Object* o = world.CreateObject(name);
        o->transform().SetPosition({-3, 2, 0});
        o->SetLayer(world.settings().NameToLayer("Enemy"));
        auto* h = o->AddComponent<EnemyHealth>();
        h->maxHealth = 30;
        h->health = health;
        o->SetActive(active);
        return o;
    };
    plain("Crate", 30, true);
    plain("Parked", 12, false);
    plain("Wreck", 0, true)->GetComponent<EnemyHealth>()->dead = true;
    Object* boss = plain("Boss", 30, true);
    boss->AddComponent<E_ReportTestBoss>();
    Step(5);
    // Set after the last frame, so no timer has counted down before the report is built. The
    // values are exact in binary, which allows plain equality below.
    mech->hoverTimer = 0.25f;
    mech->special1Timer = 0.5f;
    mech->burning = true;
    mech->burnTimer = 1.5f;
    GVars::paused = true;
    engine::Time::SetTimeScale(0);

    const nlohmann::json r = engine::RunReport().Build(world);
    // Restored before the first check, because both are global and an ASSERT that ended the test
    // early would leave later tests paused.
    engine::Time::SetTimeScale(1);
    GVars::paused = false;
    EXPECT_FLOAT_EQ(r["time"].get<float>(), world.time().time);
    EXPECT_EQ(r["timeScale"], 0.0f);
    EXPECT_EQ(r["paused"], true);
    const nlohmann::json& m = r["mech"];
    EXPECT_EQ(m["hoverTimer"], 0.25f);
    EXPECT_EQ(m["special1Timer"], 0.5f);
    EXPECT_EQ(m["burning"], true);
    EXPECT_EQ(m["burnTimer"], 1.5f);
    EXPECT_EQ(m["canDash"], mech->canDash);
    const engine::Vec3 end = muzzle->transform().position();
    EXPECT_EQ(m["muzzle"], nlohmann::json({end.x, end.y}));
    EXPECT_TRUE(m.contains("position") && m.contains("health") && m.contains("liveEnemies")) << "the old keys stay";

    // Keyed by name so each enemy can be looked up whatever their order. Four remain: the
    // template's grunt, the crate, the parked one and the boss. Being switched off does not hide
    // an enemy, but being dead does.
    std::map<std::string, nlohmann::json> enemies;
    for (const nlohmann::json& e : r["enemies"]) enemies[e["name"].get<std::string>()] = e;
    EXPECT_EQ(enemies.size(), 4u) << r["enemies"].dump();
    EXPECT_FALSE(enemies.count("Wreck")) << "the dead are not listed";
    ASSERT_TRUE(enemies.count(fromTemplate->name()));
    EXPECT_EQ(enemies[fromTemplate->name()]["template"], "Grunt");
    const nlohmann::json& crate = enemies["Crate"];
    EXPECT_EQ(crate["template"], "");
    EXPECT_EQ(crate["position"], nlohmann::json({-3.0f, 2.0f}));
    EXPECT_EQ(crate["health"], 30);
    EXPECT_EQ(crate["maxHealth"], 30);
    EXPECT_EQ(crate["active"], true);
    EXPECT_EQ(crate["layer"], "Enemy");
    EXPECT_EQ(enemies["Parked"]["active"], false);
    EXPECT_EQ(enemies["Parked"]["health"], 12);

    // The boss is listed here as well as among the enemies, with its current attack as the state.
    ASSERT_EQ(r["bosses"].size(), 1u);
    const nlohmann::json& b = r["bosses"][0];
    EXPECT_EQ(b["class"], "E_ReportTestBoss");
    EXPECT_EQ(b["name"], "Boss");
    EXPECT_EQ(b["health"], 30);
    EXPECT_EQ(b["state"], "Swipe");
}

}  // namespace
}  // namespace vorlan::playertest
