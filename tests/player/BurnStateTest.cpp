// Burning: what throws the mech, which way, for how long, and what the
// burning part hears, on both mechs.
#include <gtest/gtest.h>

#include "PlayerFixture.h"
#include "platform/core/Registry.h"
#include "player/BurnState.h"

namespace vorlan::playertest {
namespace {

// Burns the mech by a direct call and by walking it into a burning part, then steps the world and
// reads its state, speed and position. The parameterised throw covers launch speed, side and
// duration; the fixture tests cover a burn that runs out in the air, a second burn during the
// first, and the messages an enemy receives. Each test calls MakeMech before it reads mech or
// body, and the looping tests destroy the mech so the next size starts anew. Time is counted in
// steps, kSecond to a second.
constexpr int kSecond = 50;

struct ThrowCase {
    const char* what;
    VorlanSize size;
    float knockback;
    bool onlyHitLeft;
    // The throw goes away from the burner: 2 gives side -1 and -2 gives side 1. With onlyHitLeft
    // set, -2 still gives -1.
    float burnerX;  // where what burns stands, from the mech
    float side;     // -1 thrown left, +1 right
};

class BurnThrow : public PlayerFixture, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(BurnThrow, KnocksTheMechUpAndAwayAndGivesItBackOnLanding) {
    const ThrowCase& c = GetParam();
    MakeMech(c.size);
    const Vec3 start = Pos();
    Key(engine::Key::RightArrow, true);  // no steering while thrown
    mech->Burn(c.knockback, c.onlyHitLeft, start + Vec3{c.burnerX, 0, 0});
    EXPECT_EQ(StateName(), "BurnState");
    EXPECT_NEAR(Pos().y, start.y + 0.5f, 0.01f) << "lifted half a unit";
    // Read before any step, so this is the bare launch speed: a knockback of 1.5 expects 19.5 /
    // kMass.
    EXPECT_NEAR(body->velocity().y, 13 * c.knockback / kMass, 0.01f);
    Step(3);
    EXPECT_GT(body->velocity().x * c.side, 0) << "thrown to the expected side";
    EXPECT_NEAR(std::fabs(body->velocity().x), 7 * c.knockback / kMass, 0.2f);
    float highest = Pos().y;
    int frames = 3;
    // The cap of 150 steps keeps a burn that never ends from hanging the test; frames starts at 3
    // for the steps already taken.
    while (StateName() == "BurnState" && frames < 3 * kSecond) {
        Step();
        ++frames;
        highest = std::max(highest, Pos().y);
    }
    EXPECT_EQ(StateName(), "NormalState");
    EXPECT_GT(highest, start.y + 1) << "up into the air";
    EXPECT_GE(frames, static_cast<int>(0.8f * kSecond)) << "no earlier than 0.8 s";
    EXPECT_LE(frames, kSecond + 2) << "a second at most";
    Key(engine::Key::RightArrow, false);
}

INSTANTIATE_TEST_SUITE_P(
    BothMechs, BurnThrow,
    ::testing::Values(ThrowCase{"burner on the right", VorlanSize::Large, 1, false, 2, -1},
                      ThrowCase{"burner on the left", VorlanSize::Large, 1, false, -2, 1},
                      ThrowCase{"only left, burner on the left", VorlanSize::Large, 1, true, -2, -1},
                      ThrowCase{"burner on the right", VorlanSize::Small, 1.5f, false, 2, -1},
                      ThrowCase{"burner on the left", VorlanSize::Small, 0.5f, false, -2, 1},
                      ThrowCase{"only left, burner on the left", VorlanSize::Small, 1, true, -2, -1}));

TEST_F(PlayerFixture, ABurnEndsAfterASecondEvenInMidAirAndABurnWhileBurningIsIgnored) {
    for (VorlanSize size : {VorlanSize::Large, VorlanSize::Small}) {
        MakeMech(size);
        Teleport({0, 40});  // far above the ground: no landing within the second
        Step();
        mech->Burn(1, false, {5, 40, 0});
        // Holding the state itself tells the first burn from a fresh BurnState, which would carry
        // the same name.
        const StatePtr burn = mech->currentState;
        Step(10);
        mech->Burn(3, true, {-5, 40, 0});
        EXPECT_EQ(mech->currentState, burn) << "the first burn goes on";
        EXPECT_FLOAT_EQ(mech->knockbackMultiplier, 1);
        // Ten steps are already spent, so this brings the total to 52.
        Step(kSecond - 10 + 2);
        EXPECT_EQ(StateName(), "NormalState");
        EXPECT_FALSE(mech->IsGrounded());
        world.Destroy(&mech->gameObject());
        Step();
    }
}

// Counts the messages an enemy's parts send to it.
struct Listener : engine::Component {
    int heard = 0;
    void GoBackDown() { ++heard; }
};
const auto kListenerReg = engine::RegisterType<Listener>("TestBurnListener").Op("GoBackDown", &Listener::GoBackDown);

TEST_F(PlayerFixture, TouchingABurningPartHurtsThrowsAndTellsTheEnemyToGoBackDown) {
    for (VorlanSize size : {VorlanSize::Large, VorlanSize::Small}) {
        SCOPED_TRACE(static_cast<int>(size));
        engine::Object* enemy = world.CreateObject("Enemy");
        auto* root = enemy->AddComponent<Listener>();
        engine::Object* fin = Box("Fin", "Enemy", {6, 2}, {2, 4}, true);
        fin->SetTag("Enemy");
        fin->transform().SetParent(&enemy->transform(), true);
        auto* own = fin->AddComponent<Listener>();
        auto* burn = fin->AddComponent<Burn>();
        burn->knockbackMultiplier = 0.8f;
        burn->onlyHitLeft = true;
        MakeMech(size);
        const float full = mech->health;
        Key(engine::Key::RightArrow, true);
        // Letting go once the burn starts keeps the mech from walking into the fin again, which
        // could upset the exact damage and message counts below.
        StepWatching(2 * kSecond, [&] {
            if (StateName() == "BurnState") Key(engine::Key::RightArrow, false);
        });
        // Covers a run where no burn began, so the held key cannot carry into the next size.
        Key(engine::Key::RightArrow, false);
        EXPECT_FLOAT_EQ(mech->health, full - 100);
        EXPECT_FLOAT_EQ(mech->knockbackMultiplier, 0.8f);
        EXPECT_TRUE(mech->onlyHitLeft);
        EXPECT_EQ(own->heard, 1) << "its own object hears it";
        EXPECT_EQ(root->heard, 1) << "and every parent";
        EXPECT_LT(Pos().x, 5) << "thrown back left";
        world.Destroy(&mech->gameObject());
        world.Destroy(enemy);
        Step();
    }
}

}  // namespace
}  // namespace vorlan::playertest
