// Cutscenes: each take type, the hand-back, the letterbox bars, the clearing
// of enemies and the music, and the ways a cutscene starts, on both mechs.
#include <gtest/gtest.h>

#include <vector>

#include "PlayerFixture.h"
#include "flow/DontKillMe.h"
#include "platform/audio/AudioSource.h"
#include "player/Cinematic.h"
#include "presentation/MusicManager.h"

namespace vorlan::playertest {
namespace {

// Puts a mech, letterbox bars and cutscene triggers in a test world, brings mech and trigger
// together, and checks who steers the mech and what else changes until control returns. Make comes
// first because it creates both the bars and the mech; Trigger then places a cutscene, and WalkIn
// holds the right key until the state changes. From there the tests count steps against the
// lengths of the takes. Tests on CinematicMechs run for both sizes, those on CinematicTest for
// one.
constexpr int kSecond = 50;
using Take = CinematicController::Take;

class CinematicTest : public PlayerFixture {
protected:
    // Null until Make runs; the world holds the object, so the fixture never frees it.
    ZoomBars* bars = nullptr;

    void Make(VorlanSize size) {
        bars = world.CreateObject("Letterbox")->AddComponent<ZoomBars>();
        MakeMech(size);
    }
    // A cutscene trigger at x, 4 wide; the mech walks into it from the spawn.
    CinematicController* Trigger(float x, std::vector<Take> takes) {
        engine::Object* o = Box("Cutscene", "Default", {x, 3}, {4, 8}, true);
        o->SetTag("Cinematic");
        auto* cc = o->AddComponent<CinematicController>();
        cc->takeList = std::move(takes);
        return cc;
    }
    // Walks right until the cutscene takes over (or a few seconds pass).
    void WalkIn() {
        Key(engine::Key::RightArrow, true);
        // Gives up after 200 steps without failing, so a test that needs the cutscene must check
        // the state itself. The key is released either way.
        for (int i = 0; i < 4 * kSecond && StateName() != "CinematicState"; ++i) Step();
        Key(engine::Key::RightArrow, false);
    }
    float Vx() const { return body->velocity().x; }
};

class CinematicMechs : public CinematicTest, public ::testing::WithParamInterface<VorlanSize> {};

TEST_P(CinematicMechs, EachTakeWalksOrStandsForItsTimeThenControlComesBack) {
    Make(GetParam());
    // The takes last 3 s in all. In steps they run 0 to 25, 25 to 75, 75 to 125 and 125 to 150,
    // which is why the checks below sit at 12, 50, 100 and 137.
    Trigger(6, {{TakeType::Stop, 0, 0.5f}, {TakeType::GoRight, 0, 1}, {TakeType::GoLeft, 0, 1},
                {TakeType::Stop, 0, 0.5f}});
    WalkIn();
    ASSERT_EQ(StateName(), "CinematicState");
    EXPECT_TRUE(bars->zoomed);
    struct Check {
        const char* what;
        int frames;  // after the start
        float vx;
    };
    const float speed = mech->moveSpeed;
    // Midway through each take; a later Stop keeps the walk before it.
    const Check checks[] = {{"Stop first: stands", 12, 0},
                            {"GoRight", 50, speed},
                            {"GoLeft", 100, -speed},
                            {"a later Stop: still walking left", 137, -speed}};
    int at = 0;
    for (const Check& c : checks) {
        SCOPED_TRACE(c.what);
        // Check frames count from the start of the cutscene, so only the difference is stepped:
        // the second check advances 50 - 12 = 38.
        Step(c.frames - at);
        at = c.frames;
        EXPECT_EQ(StateName(), "CinematicState");
        EXPECT_NEAR(Vx(), c.vx, 0.01f);
    }
    // From step 137 this takes 150 - 137 + 6 = 19 more, ending at 156.
    Step(3 * kSecond - at + 6);  // each wait may end a frame late
    EXPECT_EQ(StateName(), "NormalState") << "handed back after the last take";
    EXPECT_FALSE(bars->zoomed);
    Key(engine::Key::RightArrow, true);
    Step(5);
    EXPECT_NEAR(Vx(), speed, 0.01f) << "the player walks it again";
    Key(engine::Key::RightArrow, false);
}

TEST_P(CinematicMechs, ACutsceneWithNothingToPlayHandsControlBackAtOnce) {
    const std::vector<std::vector<Take>> lists = {{}, {{TakeType::GoRight, 0, 0}, {TakeType::Stop, 0, 0}}};
    Make(GetParam());
    for (const auto& takes : lists) {
        SCOPED_TRACE(takes.size());
        // The pass before has walked the mech far to the right, so it must return to the near side
        // of the next trigger.
        Teleport({0, 2});
        Step(5);
        CinematicController* cc = Trigger(6, takes);
        WalkIn();
        // Control has to return within the very step that fires the trigger. If WalkIn ever saw
        // CinematicState it would stop there, and this would fail.
        EXPECT_EQ(StateName(), "NormalState");
        EXPECT_FALSE(bars->zoomed);
        EXPECT_FALSE(cc->gameObject().activeSelf()) << "the trigger fired, once";
        // Proves the mech reached this pass's trigger; the state and the bars would look the same
        // had it missed.
        EXPECT_EQ(mech->cc.get(), cc);
    }
}

TEST_P(CinematicMechs, TheMechWalksAtTheSpeedOfTheFloorItWasOnAndCountsAsGrounded) {
    Make(GetParam());
    Box("Pool", "Water", {6, 3}, {30, 8}, true);
    Trigger(8, {{TakeType::GoRight, 0, 1}});
    WalkIn();
    ASSERT_EQ(StateName(), "CinematicState");
    Step(5);
    EXPECT_NEAR(Vx(), mech->waterFloor.moveSpeed, 0.01f);
    // High above the floor, only the cutscene can make the mech count as grounded. Six of the
    // take's 50 steps are used by the check, so it is still running.
    Teleport({Pos().x, 30});
    Step();
    EXPECT_TRUE(mech->IsGrounded());
}

TEST_F(CinematicTest, ClearingEnemiesSparesDoorsAndThoseMarkedToStay) {
    Make(VorlanSize::Large);
    auto enemy = [&](const char* name) {
        engine::Object* o = world.CreateObject(name);
        o->SetTag("Enemy");
        return o;
    };
    engine::Object* grunt = enemy("Grunt");
    engine::Object* kept = enemy("Kept");
    kept->AddComponent<DontKillMe>();
    engine::Object* other = world.CreateObject("Crate");
    CinematicController* cc = Trigger(6, {{TakeType::Stop, 0, 1}});
    cc->deactivateEnemies = true;
    WalkIn();
    EXPECT_FALSE(grunt->activeSelf());
    EXPECT_TRUE(kept->activeSelf());
    EXPECT_TRUE(other->activeSelf()) << "only what is tagged Enemy";
}

TEST_F(CinematicTest, TheMusicStopsOnlyWhenTheCutsceneAsksAndStaysOff) {
    Make(VorlanSize::Small);
    engine::Object* m = world.CreateObject("Music");
    m->AddComponent<engine::AudioSource>();
    auto* music = m->AddComponent<MusicManager>();
    Step();
    CinematicController* quiet = Trigger(6, {{TakeType::Stop, 0, 0.2f}});
    WalkIn();
    // The first cutscene leaves turnOffMusic alone, which shows that a cutscene by itself does not
    // touch the music.
    EXPECT_FALSE(music->turnOff);
    Step(kSecond);
    // Placed relative to the mech, which has moved on since the spawn; at 4 ahead it still has to
    // walk in.
    quiet = Trigger(Pos().x + 4, {{TakeType::Stop, 0, 0.2f}});
    quiet->turnOffMusic = true;
    WalkIn();
    EXPECT_TRUE(music->turnOff);
    Step(kSecond);
    EXPECT_EQ(StateName(), "NormalState");
    EXPECT_TRUE(music->turnOff) << "not turned back on";
}

// The bosses' end objects are moved onto the mech, which stands still.
TEST_P(CinematicMechs, ATriggerMovedOntoTheStillMechStartsTheCutscene) {
    Make(GetParam());
    // Far enough away that the mech cannot touch it while it comes to rest.
    CinematicController* cc = Trigger(40, {{TakeType::GoRight, 0, 1}});
    Step(2 * kSecond);  // the mech rests
    cc->transform().SetPosition(Pos());
    Step(2);
    EXPECT_EQ(StateName(), "CinematicState");
    EXPECT_FALSE(cc->gameObject().activeSelf());
}

TEST_F(CinematicTest, TheBarsSlideInWhileZoomedAndOutAfter) {
    Make(VorlanSize::Large);
    engine::Transform& t = bars->transform();
    bars->zoomed = true;
    // Taken before any step, so the comparison shows the scale shrinking from its starting value.
    float last = t.localScale().y;
    Step(kSecond);
    EXPECT_LT(t.localScale().y, last);
    EXPECT_NEAR(t.localScale().y, 0.85f, 0.01f);
    bars->zoomed = false;
    Step(kSecond);
    EXPECT_NEAR(t.localScale().y, 1.1f, 0.01f);
    EXPECT_FLOAT_EQ(t.localScale().x, 1);
}

INSTANTIATE_TEST_SUITE_P(Mechs, CinematicMechs, ::testing::Values(VorlanSize::Large, VorlanSize::Small));

}  // namespace
}  // namespace vorlan::playertest
