// Caran's last fight as the shipped level holds it: boarding the lift warns and
// raises its barriers, the ride releases the interceptor, the barriers keep a
// walking mech on the deck, a jump off the open side ends in the shaft's death
// strip, and a continue from any checkpoint starts the lift and the gunship over.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "HeadlessLevel.h"
#include "bosses/EInterceptor.h"
#include "enemies/Elevator.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemySpawner.h"
#include "enemies/PlayerLink.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputEvent.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Prefs.h"
#include "player/VorlanControl.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
// At this step 60 frames make one second, so Frames(150) lasts 2.5 s and a limit written 60 * 8
// lasts eight.
constexpr float kDt = 1.0f / 60;

// Runs each test once per mech name. SetUp loads the level and keeps the lift, the spawner and its
// enemy; the tests then drive the mech through key events, and Put shifts it to a starting place.
class CaranLift : public ::testing::TestWithParam<const char*>, protected test::HeadlessLevel {
protected:
    vorlan::VorlanControl* mech = nullptr;
    Object* lift = nullptr;
    vorlan::EnemySpawner* spawner = nullptr;
    // Where the lift rests at load. The boarding point and the checks that it has not moved, or
    // has come back, are measured from here.
    Vec3 top{};

    void SetUp() override {
        ASSERT_TRUE(Open("caranlift_" + std::string(GetParam())));
        Prefs::SetString("VorlanType", GetParam());
        ASSERT_TRUE(w.LoadSceneNow("Caran"));
        Frames(150);  // beamed in
        mech = w.FindObjectOfType<vorlan::VorlanControl>();
        ASSERT_NE(mech, nullptr);
        lift = w.Find("Elevator");
        ASSERT_NE(lift, nullptr);
        top = lift->transform().position();
        Object* s = w.Find("Spawner Interceptor");
        ASSERT_NE(s, nullptr);
        spawner = s->GetComponent<vorlan::EnemySpawner>();
        ASSERT_NE(spawner, nullptr);
        // Held apart from the spawner's own reference, so a test can follow the object after
        // release and later check that the same one was re-armed.
        boss = spawner->enemy;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            input.BeginFrame();
            w.Frame(kDt);
        }
    }
    // Uses up one frame itself, and the key then stays down through later Frames calls until
    // released here. Inside this class the plain name Key finds this method, so the parameter's
    // type needs its engine:: prefix.
    void Key(engine::Key k, bool down) {
        input.BeginFrame();
        input.Apply(InputEvent::MakeKey(k, down));
        w.Frame(kDt);
    }
    // The ray starts 6 above the given point and reaches 24 below it, so a rough height is enough.
    // Old velocity is cleared so that an earlier fall doesn't carry over. A failed assertion
    // leaves only this helper; the calling test goes on.
    void Put(Vec2 at) {
        RaycastHit2D ground = Physics2D::Raycast({at.x, at.y + 6}, {0, -1}, 30, mech->floorMask);
        ASSERT_NE(ground.collider, nullptr) << "no ground at " << at.x;
        mech->rb->SetPosition({at.x, ground.point.y + 2.2f});
        mech->rb->SetVelocity({0, 0});
        mech->rb->WakeUp();
    }
    // True only with all three of the lift's first children active, so a false result means at
    // least one is down, not that all are.
    bool BarriersUp() const {
        bool up = true;
        for (int i = 0; i < 3; ++i) up = up && lift->transform().GetChild(i)->gameObject().activeSelf();
        return up;
    }
    bool Warning() {
        Object* o = w.Find("LiftWarning(Clone)");
        return o && o->activeInHierarchy();
    }
    engine::ObjectRef boss;  // taken from its spawner while armed
    Object* Interceptor() { return boss.get(); }
    // Boarded from the breather and ridden down to the middle stop.
    void RideToTheFight() {
        // Starts 6 left of the lift and lets the mech settle before it walks. Both waits below are
        // bounded and end silently, so callers check for themselves that the stop was reached or
        // the interceptor is out.
        Put({top.x - 6, top.y});
        Frames(20);
        Key(Key::RightArrow, true);
        for (int f = 0; f < 60 && !BarriersUp(); ++f) Frames(1);
        Frames(12);  // well onto the deck
        Key(Key::RightArrow, false);
        for (int f = 0; f < 400 && std::fabs(lift->transform().position().y - MiddleY()) > 0.01f; ++f) Frames(1);
    }
    // Halfway between the two ends of travel: a start at 10 and an end at -30 would give -10.
    float MiddleY() const {
        const auto* el = lift->GetComponent<vorlan::Elevator>();
        return (el->startPosition.y + el->endPosition.y) * 0.5f;
    }
};

TEST_P(CaranLift, BoardedItWarnsRaisesItsBarriersRidesDownAndReleasesTheInterceptor) {
    ASSERT_NE(Interceptor(), nullptr) << "armed in its spawner from the start";
    EXPECT_FALSE(Interceptor()->activeSelf()) << "not flying before the ride";
    EXPECT_FALSE(BarriersUp());
    EXPECT_FALSE(Warning());
    // The boarding is spelled out here because RideToTheFight returns only after the ride, too
    // late to see the pause at the top.
    Put({top.x - 6, top.y});
    Frames(20);
    Key(Key::RightArrow, true);
    for (int f = 0; f < 60 && !BarriersUp(); ++f) Frames(1);
    Frames(12);
    Key(Key::RightArrow, false);
    EXPECT_TRUE(BarriersUp());
    EXPECT_TRUE(Warning());
    // With the 12 frames and the key release before it, this makes 43 frames since the barriers
    // were seen up, about 0.7 s in which the lift must not have moved.
    Frames(30);
    EXPECT_NEAR(lift->transform().position().y, top.y, 1e-3f) << "a pause before it moves";
    EXPECT_FALSE(Interceptor()->activeSelf()) << "still out of sight from the top";
    Frames(60 * 3);
    EXPECT_NEAR(lift->transform().position().y, MiddleY(), 0.01f);
    ASSERT_TRUE(Interceptor()->activeSelf()) << "let go on the ride";
    Frames(60 * 3);
    const Vec3 station = w.Find("InterceptorDesiredPos")->transform().position();
    const Vec3 at = Interceptor()->transform().position();
    EXPECT_LT(std::hypot(at.x - station.x, at.y - station.y), 2.0f) << "on its station right of and above the stop";
    EXPECT_GT(station.x, lift->transform().position().x + 4);
    EXPECT_GT(station.y, MiddleY());
}

TEST_P(CaranLift, AtTheMiddleStopTheBarriersHoldAWalkingMechAndAJumpOffTheOpenSideIsALife) {
    RideToTheFight();
    ASSERT_NEAR(lift->transform().position().y, MiddleY(), 0.01f);
    const float cx = lift->transform().position().x;
    // The second push starts where the first ended, so the mech crosses the deck and tries both
    // sides for 1.5 s each.
    for (engine::Key k : {Key::RightArrow, Key::LeftArrow}) {
        Key(k, true);
        Frames(90);
        Key(k, false);
        EXPECT_LT(std::fabs(mech->rb->position().x - cx), 4.0f) << "walked off the deck";
        EXPECT_NEAR(mech->rb->position().y, MiddleY() + 2, 1.0f) << "still standing on it";
    }
    // Over the east rail with a jump: the strip under the open side ends it
    // on the way down, long before the landing at the bottom.
    const int deaths = mech->deaths;
    // Both keys go into one frame by hand, since Key would step the world between them.
    input.BeginFrame();
    input.Apply(InputEvent::MakeKey(Key::RightArrow, true));
    input.Apply(InputEvent::MakeKey(Key::Space, true));
    w.Frame(kDt);
    for (int f = 0; f < 60 * 6 && mech->deaths == deaths; ++f) Frames(1);  // the Phoenix hovers first
    // Read as soon as the death is counted, before more frames can move the mech to its
    // checkpoint.
    const Vec2 diedAt = mech->rb->position();
    Key(Key::RightArrow, false);
    EXPECT_EQ(mech->deaths, deaths + 1);
    EXPECT_GT(diedAt.x, cx + 4) << "off the deck";
    EXPECT_GT(diedAt.y, MiddleY() - 10) << "it fell on past the strip";
}

TEST_P(CaranLift, TheContinueFromEveryCheckpointPutsTheLiftAtTheTopAndTheInterceptorBackInItsSpawner) {
    std::vector<Object*> points;
    w.FindObjectsWithTag("CheckPoint", points);
    // Left to right, so the checkpoints are taken in the order the level is walked. The world is
    // not reloaded between rounds, so each one also depends on the last continue having reset the
    // fight.
    std::sort(points.begin(), points.end(),
              [](Object* a, Object* b) { return a->transform().position().x < b->transform().position().x; });
    ASSERT_GE(points.size(), 5u);
    for (Object* cp : points) {
        SCOPED_TRACE(cp->name());
        // Each round costs a life; refilling keeps the later checkpoints from running out.
        mech->lives = 3;
        const Vec3 c = cp->transform().position();
        Put({c.x, c.y});
        Frames(10);
        // The fight begun and the interceptor wounded into its laser half.
        RideToTheFight();
        ASSERT_TRUE(Interceptor() && Interceptor()->activeSelf());
        auto* eh = Interceptor()->GetComponent<vorlan::EnemyHealth>();
        auto* ic = Interceptor()->GetComponent<vorlan::EInterceptor>();
        Frames(60 * 3);
        // Multiplied before dividing, as 6 / 10 alone is 0 in integers. A maximum of 1000 gives a
        // blow of 600, past the half.
        eh->ApplyDamage(eh->maxHealth * 6 / 10);
        Frames(60 * 2);
        ASSERT_NE(ic->laserState, vorlan::EInterceptor::LaserState::None);
        vorlan::PlayerLink::mechApplyDamage(100000);
        // Full health alone could come before the mech has landed, so the wait also wants no
        // vertical speed and a place within 3 of the checkpoint. If eight seconds pass first, the
        // checks below report it.
        for (int f = 0; f < 60 * 8 && !(mech->health == mech->maxHealth && mech->rb->velocity().y == 0 &&
                                          std::fabs(mech->rb->position().x - c.x) < 3);
             ++f)
            Frames(1);
        Frames(30);
        EXPECT_LT(std::fabs(mech->rb->position().x - c.x), 3.0f) << "back at this checkpoint";
        EXPECT_NEAR(lift->transform().position().y, top.y, 1e-3f) << "the lift is back at the top";
        EXPECT_FALSE(BarriersUp());
        // Compares identity, not just presence, which also keeps eh and ic, fetched before the
        // death, valid for the checks that follow.
        EXPECT_EQ(spawner->enemy.get(), Interceptor()) << "re-armed";
        EXPECT_FALSE(Interceptor()->activeSelf()) << "waiting for the next ride";
        EXPECT_EQ(eh->health, eh->maxHealth);
        EXPECT_EQ(ic->laserState, vorlan::EInterceptor::LaserState::None);
        EXPECT_FALSE(ic->hasBigShot);
    }
}

// The mech's name becomes the test's suffix, so it may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(BothMechs, CaranLift, ::testing::Values("Behemoth", "Phoenix"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace engine
