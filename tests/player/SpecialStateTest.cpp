// The special meter's payoff on both mechs, the Behemoth's shield, and the
// Phoenix's missile ring, seen through the mech's state, its shield objects
// and the missiles after scripted frames.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "PlayerFixture.h"
#include "enemies/EnemyHealth.h"
#include "platform/render/Material.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/VectorArt.h"
#include "player/PhoenixMissile.h"
#include "player/PhoenixSpecialState.h"
#include "player/Axe.h"
#include "player/Cinematic.h"
#include "platform/physics/CircleCollider2D.h"
#include "player/UIButtons.h"
#include <functional>
#include <tuple>
#include <algorithm>

namespace vorlan::playertest {
namespace {

// Drives the mech with scripted keys for a counted number of frames, then reads its state name,
// meter, shield objects, missiles or axe. Key() and HoldSpecial() only queue input for the next
// frame, so a Step() must follow before anything can be checked, and a key stays down until it is
// released. The special and shield tests hang their own parts on a bare mech through
// SpecialTest::Make(), while the axe pickup tests load the real mech templates. Durations are
// written as multiples of this constant, with a few frames of slack on either side of the moment a
// timer should end.
constexpr int kSecond = 50;  // frames

// The fixture's helpers are made public because the setups in BadPresses are plain functions that
// take a SpecialTest& and call them from outside the class.
class SpecialTest : public PlayerFixture {
protected:
public:
    using PlayerFixture::Box;
    using PlayerFixture::Key;
    using PlayerFixture::Step;
    // Both shield parts are children of the mech, created in Make() and null before it.
    engine::Object* shield = nullptr;
    engine::Object* shieldGun = nullptr;
    // Stands in for the touch control: a test sets its held flag directly, without any pointer
    // event.
    UIButtons* button = nullptr;
    using PlayerFixture::mech;

    // The mech with its shield parts and the missile template, as the mech
    // templates give them.
    void Make(VorlanSize size) {
        // The two looks are told apart by material name, so both names must exist and differ; the
        // colours themselves are not checked.
        engine::Material::Shared("TestShield")->SetColor({0, 1, 1, 1});
        engine::Material::Shared("TestSpecial")->SetColor({1, 0, 0, 1});
        // Runs before the controller's first frame, so the mech starts with its parts, materials,
        // button and missile in place.
        MakeMech(size, [&](engine::Object& o) {
            auto* c = o.GetComponent<VorlanControl>();
            shield = world.CreateObject("Shield", &o.transform());
            shield->AddComponent<engine::ShapeRenderer>();
            shieldGun = world.CreateObject("ShieldGun", &o.transform());
            shieldGun->AddComponent<engine::ShapeRenderer>();
            c->behemothShield = shield;
            c->behemothShieldGun = shieldGun;
            c->shieldMat = "TestShield";
            c->special1Mat = "TestSpecial";
            button = world.CreateObject("SpecialButton")->AddComponent<UIButtons>();
            c->specialButton = button;
            std::string err;
            // The ASSERT below leaves just this callback when the template is missing; Make()
            // itself goes on with the 50 settling frames.
            c->phoenixMissile = {"PhoenixMissile", world.LoadTemplate("PhoenixMissile", err)};
            ASSERT_TRUE(c->phoenixMissile) << err;
        });
    }
    // Compares by shared material name, which shows whether the shield's or the special's look is
    // on.
    std::string Wearing(engine::Object* o) { return o->GetComponent<engine::ShapeRenderer>()->sharedMaterial().name(); }
    // Goes through the bound key K, so the input bindings are part of what is tested.
    void HoldSpecial(bool down) { Key(engine::Key::K, down); }
    std::vector<PhoenixMissile*> Missiles() {
        std::vector<PhoenixMissile*> out;
        world.FindObjectsOfType(out);
        return out;
    }
};

class SpecialMechs : public SpecialTest, public ::testing::WithParamInterface<VorlanSize> {};

// One mech goes through all three charges; the release and the extra frame at the end of each
// round make the next one a fresh press.
TEST_P(SpecialMechs, AMeterShortOfFullSpendsNothing) {
    Make(GetParam());
    for (float charge : {0.0f, 0.5f, 0.99f}) {
        SCOPED_TRACE(charge);
        mech->special1Timer = charge;
        HoldSpecial(true);
        Step(10);
        HoldSpecial(false);
        Step();
        EXPECT_FLOAT_EQ(mech->special1Timer, charge);
        EXPECT_EQ(StateName(), "NormalState");
        EXPECT_EQ(mech->behemothDamageMult, 1);
        if (GetParam() == VorlanSize::Large) {
            EXPECT_FALSE(shield->activeSelf());
        }
    }
}

// A full meter is 1. The Phoenix answers with a state of its own, while the Behemoth stays in
// NormalState and gets the damage multiplier and the shield.
TEST_P(SpecialMechs, HoldingTheSpecialWithAFullMeterFiresItOnce) {
    Make(GetParam());
    mech->special1Timer = 1;
    HoldSpecial(true);
    Step();
    EXPECT_FLOAT_EQ(mech->special1Timer, 0) << "spent at once";
    if (GetParam() == VorlanSize::Small) {
        EXPECT_EQ(StateName(), "PhoenixSpecialState");
    } else {
        EXPECT_EQ(StateName(), "NormalState");
        EXPECT_EQ(mech->behemothDamageMult, 2);
        EXPECT_TRUE(shield->activeSelf());
        EXPECT_TRUE(shieldGun->activeSelf());
        EXPECT_EQ(Wearing(shield), "TestSpecial");
        EXPECT_EQ(Wearing(shieldGun), "TestSpecial");
    }
    // Keeps the first state object at hand: entering the special again with a new object would no
    // longer compare equal.
    const StatePtr first = mech->currentState;
    mech->special1Timer = 0.5f;  // kills while it runs charge the meter again
    // 51 frames after the press the Phoenix is at 1.02 s, before its salvo at 1.1 s, so its first
    // state must still be running. A second firing that emptied the meter would show as a drop
    // from 0.5.
    Step(kSecond);                // held on: nothing fires again
    EXPECT_FLOAT_EQ(mech->special1Timer, 0.5f);
    if (GetParam() == VorlanSize::Small) {
        EXPECT_EQ(mech->currentState, first) << "entered once";
    }
    HoldSpecial(false);
}

TEST_F(SpecialTest, TheBehemothsSpecialDoublesItsShotsAndHalvesItsHurtForSixSeconds) {
    Make(VorlanSize::Large);
    mech->special1Timer = 1;
    HoldSpecial(true);
    Step();
    HoldSpecial(false);
    const float before = mech->health;
    mech->ApplyDamage(100);
    EXPECT_FLOAT_EQ(mech->health, before - 50) << "half the hurt";
    // With the firing frame this is frame 296, or 5.92 s, when the special must still run; ten
    // more reach 6.12 s, when it must be over.
    Step(6 * kSecond - 5);
    EXPECT_EQ(mech->behemothDamageMult, 2);
    EXPECT_TRUE(shield->activeSelf());
    Step(10);
    EXPECT_EQ(mech->behemothDamageMult, 1);
    EXPECT_FALSE(shield->activeSelf());
    EXPECT_FALSE(shieldGun->activeSelf());
    // Read again because the earlier hit has already lowered the health; now the full 100 must
    // come off.
    const float now = mech->health;
    mech->ApplyDamage(100);
    EXPECT_FLOAT_EQ(mech->health, now - 100);
}

struct ShieldCase {
    const char* what;
    engine::Key key;
    // Goes into hoverTimer, which serves the Behemoth as the shield's charge; 1 is full.
    float charge;
    bool raised;
};
class Shield : public SpecialTest, public ::testing::WithParamInterface<ShieldCase> {};

// Presses the key for a single frame, so the shield's duration comes from its own timer and not
// from a held key.
TEST_P(Shield, RisesOnlyOnAFullChargeAndFallsAfterThreeAndAHalfSeconds) {
    const ShieldCase& c = GetParam();
    Make(VorlanSize::Large);
    mech->hoverTimer = c.charge;
    Key(c.key, true);
    // The charge refills at 0.1 a second: a partial one must not reach 1 here.
    Step();
    Key(c.key, false);
    EXPECT_EQ(shield->activeSelf(), c.raised);
    if (!c.raised) {
        // A refused press must not cost charge: starting at 0.9, anything at or below 0.89 fails.
        EXPECT_GT(mech->hoverTimer, c.charge - 0.01f);
        return;
    }
    EXPECT_EQ(Wearing(shield), "TestShield");
    // Not compared with exactly 0, because one frame of refill may already have added 0.1 * 0.02 =
    // 0.002.
    EXPECT_LT(mech->hoverTimer, 0.01f) << "the charge is spent";
    const float before = mech->health;
    mech->ApplyDamage(100);
    EXPECT_FLOAT_EQ(mech->health, before - 50);
    // 172 frames after the press, 173 with it, make 3.46 s and the shield is still up; five more
    // make 3.56 s and it must be down.
    Step(static_cast<int>(3.5f * kSecond) - 3);
    EXPECT_TRUE(shield->activeSelf());
    Step(5);
    EXPECT_FALSE(shield->activeSelf());
}

// No name function is given, so GoogleTest numbers these cases from 0 in the order of the list.
INSTANTIATE_TEST_SUITE_P(Controls, Shield,
                         ::testing::Values(ShieldCase{"trait, full", engine::Key::LeftShift, 1, true},
                                           ShieldCase{"trait, partly charged", engine::Key::LeftShift, 0.9f, false},
                                           ShieldCase{"trait, empty", engine::Key::LeftShift, 0, false}));

// Both keys go down in the same frame, so the shield's 3.5 s run out while the special still has
// about 2.5 s to go. The checks fall at 4.02 s and 6.12 s.
TEST_F(SpecialTest, TheShieldStaysUpUntilARunningSpecialEnds) {
    Make(VorlanSize::Large);
    mech->special1Timer = 1;
    Key(engine::Key::K, true);
    Key(engine::Key::LeftShift, true);
    Step();
    Key(engine::Key::K, false);
    Key(engine::Key::LeftShift, false);
    Step(4 * kSecond);  // past the shield's 3.5 s
    EXPECT_TRUE(shield->activeSelf());
    EXPECT_EQ(Wearing(shield), "TestSpecial") << "the special's look wins while it runs";
    Step(2 * kSecond + 5);
    EXPECT_FALSE(shield->activeSelf());
}

TEST_F(SpecialTest, ThePhoenixHangsStillWhileItsRingOfMissilesLeavesOutward) {
    Make(VorlanSize::Small);
    // Twelve units up in the air, where a mech that did not hang still would visibly fall.
    Teleport({0, 12});
    Step();
    mech->special1Timer = 1;
    HoldSpecial(true);
    Key(engine::Key::RightArrow, true);  // no walking during the special
    Step();
    HoldSpecial(false);
    // Taken after the frame that fires the special, so the short fall before it does not count.
    const Vec3 at = Pos();
    // 55 - 2 = 53 frames, 54 with the firing one, is 1.08 s; the five further down lead to 1.18 s,
    // past the launch.
    Step(static_cast<int>(1.1f * kSecond) - 2);
    EXPECT_TRUE(Missiles().empty()) << "nothing leaves before 1.1 s";
    EXPECT_NEAR(Pos().y, at.y, 0.05f) << "it does not fall";
    EXPECT_NEAR(Pos().x, at.x, 0.05f) << "nor walk";
    Step(5);  // the salvo's wait ends, and the launch waits one frame more
    std::vector<PhoenixMissile*> ring = Missiles();
    ASSERT_EQ(ring.size(), 6u);
    std::vector<float> angles;
    for (PhoenixMissile* m : ring) {
        const Vec3 d = m->transform().position() - Pos();
        const float r = std::sqrt(d.x * d.x + d.y * d.y);
        EXPECT_GT(r, 1.2f - 0.01f) << "launched on the circle of 1.2";
        // The upper bound leaves room for the few frames a missile may have flown since its
        // launch.
        EXPECT_LT(r, 1.2f + 0.6f);
        const Vec2 v = m->rb->velocity();
        // The dot product of velocity and offset from the mech is positive only when the missile
        // is moving away from it.
        EXPECT_GT(v.x * d.x + v.y * d.y, 0) << "flying outward";
        // With x given first the angle is measured from straight up; only the differences matter
        // below.
        angles.push_back(std::atan2(d.x, d.y));
    }
    // Sorted, six missiles give five neighbouring gaps of 60 degrees, about 1.047 each. The sixth
    // gap, across the wrap at pi, must then be 60 degrees too.
    std::sort(angles.begin(), angles.end());
    for (size_t i = 1; i < angles.size(); ++i)
        EXPECT_NEAR(angles[i] - angles[i - 1], 2 * std::numbers::pi_v<float> / 6, 0.1f) << "evenly spaced";
    // By now 94 frames, or 1.88 s, have passed since the press, and the special must have handed
    // back to the normal state.
    Step(static_cast<int>(0.7f * kSecond));
    EXPECT_EQ(StateName(), "NormalState");
    Key(engine::Key::RightArrow, false);
}

TEST_F(SpecialTest, TheRingsMissilesHuntTheNearestEnemies) {
    Make(VorlanSize::Small);
    // A static box on the Enemy layer. Its 1000 health is meant to outlast the salvo, so it can
    // still be read after the hits.
    auto target = [&](const char* name, Vec2 at) {
        engine::Object* o = Box(name, "Enemy", at, {1, 1});
        auto* h = o->AddComponent<EnemyHealth>();
        h->maxHealth = h->health = 1000;
        return h;
    };
    EnemyHealth* near = target("Near", {8, 4});
    EnemyHealth* far = target("Far", {-30, 4});
    mech->special1Timer = 1;
    HoldSpecial(true);
    Step();
    HoldSpecial(false);
    Step(static_cast<int>(1.1f * kSecond) + 2 + kSecond);  // launched and homing
    std::vector<PhoenixMissile*> ring = Missiles();
    // Checked while all six are still in flight; after the next three seconds the pointers in ring
    // are not used again.
    ASSERT_EQ(ring.size(), 6u);
    for (PhoenixMissile* m : ring) EXPECT_EQ(m->nearestEnemy.get(), &near->gameObject());
    Step(3 * kSecond);
    EXPECT_LT(near->health, near->maxHealth) << "the ring hits the nearest";
    EXPECT_EQ(far->health, far->maxHealth);
}

// A special pressed where it cannot or must not fire twice.
struct BadPress {
    const char* what;
    // Runs after Make() and may step frames itself; the meter is filled only afterwards.
    std::function<void(SpecialTest&)> setup;
    // True where the special must still fire, and then exactly once; false where the meter must
    // stay at 1.
    bool fires;
};

// Takes an index into Cases() rather than the case itself, so every size can be combined with
// every setup.
class BadPresses : public SpecialTest, public ::testing::WithParamInterface<std::tuple<VorlanSize, int>> {
public:
    // Built once, on first use, and shared by all the tests, which hold references into it.
    static const std::vector<BadPress>& Cases() {
        static const std::vector<BadPress> cases = {
            {"during a dash", [](SpecialTest& t) { t.Key(engine::Key::E, true); t.Step(); t.Key(engine::Key::E, false); },
             false},
            {"while burning", [](SpecialTest& t) { t.mech->Burn(1, false, {5, 0, 0}); }, false},
            {"while dead", [](SpecialTest& t) { t.mech->ApplyDamage(1000000); }, false},
            {"during a cutscene",
             [](SpecialTest& t) {
                 // A trigger 6 wide and 8 high around the spawn, so the mech is already inside;
                 // the two frames let it notice the cutscene.
                 engine::Object* o = t.Box("Cutscene", "Default", {0, 1}, {6, 8}, true);
                 o->SetTag("Cinematic");
                 o->AddComponent<CinematicController>()->takeList = {{TakeType::Stop, 0, 5}};
                 t.Step(2);
             },
             false},
            {"in water",
             [](SpecialTest& t) {
                 // Reaches from y = -2 to 6 and so covers the mech on the ground. Water is no
                 // obstacle to the special.
                 t.Box("Pool", "Water", {0, 2}, {20, 8}, true);
                 t.Step(2);
             },
             true},
            {"twice in one frame: button and key", [](SpecialTest& t) { t.button->held = true; }, true},
        };
        return cases;
    }
};

// Watches ten frames with the key held and counts what happened: distinct special states for the
// Phoenix, shield raises for the Behemoth.
TEST_P(BadPresses, NothingIsSpentTwiceAndNoStateIsEnteredTwice) {
    const auto [size, index] = GetParam();
    const BadPress& c = BadPresses::Cases()[static_cast<size_t>(index)];
    SCOPED_TRACE(c.what);
    Make(size);
    c.setup(*this);
    // Filled after the setup, so frames stepped there cannot spend it.
    mech->special1Timer = 1;
    const std::string before = StateName();
    // Each entry is one state object, added when first seen, so a second entry with a new object
    // makes the size 2. The pointers are compared but not followed.
    std::vector<const State*> specials;
    int raised = 0;
    bool wasUp = shield->activeSelf();
    HoldSpecial(true);
    StepWatching(10, [&] {
        if (StateName() == "PhoenixSpecialState" &&
            std::find(specials.begin(), specials.end(), mech->currentState.get()) == specials.end())
            specials.push_back(mech->currentState.get());
        // Counts the change from down to up, not the frames it is up, so a shield that stays
        // raised for all ten frames counts once.
        if (shield->activeSelf() && !wasUp) ++raised;
        wasUp = shield->activeSelf();
    });
    HoldSpecial(false);
    button->held = false;
    EXPECT_FLOAT_EQ(mech->special1Timer, c.fires ? 0.0f : 1.0f);
    if (size == VorlanSize::Small) {
        EXPECT_EQ(specials.size(), c.fires ? 1u : 0u);
    } else {
        EXPECT_EQ(raised, c.fires ? 1 : 0);
        EXPECT_EQ(mech->behemothDamageMult, c.fires ? 2 : 1);
    }
    if (!c.fires) {
        EXPECT_EQ(StateName(), before) << "the state it was in goes on";
    }
}

// Two sizes times six setups make 12 tests. The end of the range must follow the length of
// Cases(): a larger one would index past its end, a smaller one would skip setups.
INSTANTIATE_TEST_SUITE_P(Cases, BadPresses,
                         ::testing::Combine(::testing::Values(VorlanSize::Large, VorlanSize::Small),
                                            ::testing::Range(0, 6)));

// The axe: rests in the hand, spins away when thrown, steers back to the mech
// after a second or as soon as it hits an enemy, and is caught by the mech.
class AxeTest : public PlayerFixture {
protected:
    Axe* axe = nullptr;
    // A child of the mech, so the resting place moves along with it.
    engine::Object* hand = nullptr;
    // A child of the axe; its turn is read apart from the direction the axe flies in.
    engine::Object* blade = nullptr;

    // Builds the axe by hand with no gravity, so it flies straight, and with a trigger collider,
    // so it reports touches without pushing anything.
    void Make(VorlanSize size) {
        MakeMech(size);
        hand = world.CreateObject("Hand", &mech->transform());
        hand->transform().SetLocalPosition({1.5f, 0.5f, 0});
        engine::Object* o = world.CreateObject("Axe");
        o->SetLayer(engine::Layers::NameToLayer("Default"));  // meets the mech and the enemies
        blade = world.CreateObject("Blade", &o->transform());
        auto* rb = o->AddComponent<engine::Rigidbody2D>();
        rb->mass = 0.0001f;
        rb->gravityScale = 0;
        auto* c = o->AddComponent<engine::CircleCollider2D>();
        c->radius = 0.4f;
        c->isTrigger = true;
        axe = o->AddComponent<Axe>();
        axe->handPos = hand;
        axe->damage = 40;
        // Two frames for the axe to start and move to the hand point.
        Step(2);
    }
    // The turn about z in degrees, relative to the axe, so steering the axe itself does not count
    // as spin.
    float BladeTurn() const { return blade->transform().localRotation().EulerAngles().z; }
};

// Goes through the full circle of inHand, thrown, returning and inHand for both sizes in one
// world.
TEST_F(AxeTest, ItRestsInTheHandSpinsAwayAndComesBackToBeCaught) {
    for (VorlanSize size : {VorlanSize::Large, VorlanSize::Small}) {
        SCOPED_TRACE(static_cast<int>(size));
        Make(size);
        const Vec3 h = hand->transform().position();
        EXPECT_NEAR(axe->transform().position().x, h.x, 1e-3f);
        EXPECT_EQ(axe->myAxeState, Axe::axeState::inHand);
        axe->ThrowAxe();
        EXPECT_EQ(axe->myAxeState, Axe::axeState::thrown);
        const float turn = BladeTurn();
        Step(5);
        EXPECT_GT(axe->transform().position().x, h.x + 1) << "flies off along its right";
        EXPECT_NE(BladeTurn(), turn) << "the blade spins";
        // 55 frames or 1.1 s after the throw, just past the second of outward flight.
        Step(kSecond);
        EXPECT_EQ(axe->myAxeState, Axe::axeState::returning) << "after a second it comes back";
        int frames = 0;
        // The limit of 250 frames turns an axe that is not caught into a failed check instead of
        // an endless loop.
        while (axe->myAxeState != Axe::axeState::inHand && frames < 5 * kSecond) {
            Step();
            ++frames;
        }
        EXPECT_EQ(axe->myAxeState, Axe::axeState::inHand) << "caught by the mech";
        Step();
        EXPECT_NEAR(axe->transform().position().x, hand->transform().position().x, 1e-3f);
        EXPECT_FLOAT_EQ(axe->speed, 0);
        // Both go before the next round builds its own, and a frame runs in between, so the second
        // axe cannot meet the first mech.
        world.Destroy(&axe->gameObject());
        world.Destroy(&mech->gameObject());
        Step();
    }
}

// The target stands 5 ahead at the height of the hand. 500 - 40 = 460 is checked exactly, so a
// second hit during the same pass would fail.
TEST_F(AxeTest, AnEnemyItHitsIsHurtAndTheAxeTurnsBackAtOnce) {
    Make(VorlanSize::Large);
    engine::Object* e = Box("Target", "Enemy", {Pos().x + 5, Pos().y + 0.5f}, {1, 4});
    auto* h = e->AddComponent<EnemyHealth>();
    h->maxHealth = h->health = 500;
    axe->ThrowAxe();
    int frames = 0;
    while (h->health == 500 && frames < kSecond) {
        Step();
        ++frames;
    }
    EXPECT_EQ(h->health, 460);
    EXPECT_EQ(axe->myAxeState, Axe::axeState::returning);
    EXPECT_LT(frames, kSecond) << "long before its second was over";
}

// The axe in a level: the real mech walks into the pickup and carries an axe
// on its hand point; the bound key (or the touch controls' axe button, shown
// from then on) throws it along the mech's aim; only one axe to a mech, and no
// throw while dead.
struct AxeMechCase {
    // Names the mech template to load and also serves as the test's name, so it must hold just
    // letters, digits or underscores.
    const char* templ;
};
class AxePickUpTest : public PlayerFixture, public ::testing::WithParamInterface<AxeMechCase> {
protected:
    // Sets the art root itself, as this fixture has no SetUp() of its own. Returns null after a
    // failed check when the template does not load.
    engine::Object* Place(const char* templ, Vec3 at) {
        engine::VectorArt::SetAssetRoot(VORLAN_ASSETS);
        std::string err;
        auto t = world.LoadTemplate(templ, err);
        EXPECT_TRUE(t) << err;
        if (!t) return nullptr;
        engine::Object* o = world.Instantiate(*t);
        o->transform().SetPosition(at);
        return o;
    }
    std::vector<Axe*> Axes() {
        std::vector<Axe*> axes;
        world.FindObjectsOfType(axes);
        return axes;
    }
    // The ten frames after the release let the mech slow down before its position is used.
    void Walk(engine::Key k, int frames) {
        Key(k, true);
        Step(frames);
        Key(k, false);
        Step(10);
    }
    // Where the axe went in its first frames after the bound key threw it.
    Vec3 ThrowFlight(Axe& axe) {
        // The starting point is read after the frame of the press, so the result covers eight
        // frames, or 0.16 s, of flight.
        Key(engine::Key::L, true);
        Step();
        const Vec3 from = axe.transform().position();
        Key(engine::Key::L, false);
        Step(8);
        return axe.transform().position() - from;
    }
    // Gives up quietly after 5 s; the callers check the axe's state themselves.
    void WaitForCatch(Axe& axe) {
        for (int i = 0; i < 5 * kSecond && axe.myAxeState != Axe::axeState::inHand; ++i) Step();
    }
};

TEST_P(AxePickUpTest, TheMechPicksItUpAndThrowsItAlongItsAim) {
    engine::Object* root = Place(GetParam().templ, {0, 3, 0});
    ASSERT_NE(root, nullptr);
    // The mech comes from a template and not from MakeMech(), so the fixture's pointers are set by
    // hand for Pos() to work.
    mech = root->GetComponent<VorlanControl>();
    body = root->GetComponent<engine::Rigidbody2D>();
    ASSERT_TRUE(mech && body);
    engine::Object* controls = Place("ControlsCanvas", {0, 0, 0});
    ASSERT_NE(controls, nullptr);
    engine::Transform* axeButton = controls->transform().Find("AxeButton");
    ASSERT_NE(axeButton, nullptr);
    // Time for the mech to drop from its height of 3 before the pickups are placed at its
    // position.
    Step(30);
    EXPECT_FALSE(axeButton->gameObject().activeSelf()) << "no axe button before there is an axe";
    ASSERT_TRUE(Place("AxePickUp", {Pos().x + 4, Pos().y, 0}));
    ASSERT_TRUE(Place("AxePickUp", {Pos().x + 9, Pos().y, 0}));
    Step();
    EXPECT_TRUE(Axes().empty());
    Walk(engine::Key::RightArrow, 2 * kSecond);
    ASSERT_EQ(Axes().size(), 1u) << "one axe, however many pickups it walks through";
    Axe& axe = *Axes()[0];
    ASSERT_TRUE(axe.handPos);
    EXPECT_EQ(axe.handPos->name(), "AxeHand");
    EXPECT_EQ(axe.myAxeState, Axe::axeState::inHand);
    EXPECT_LT(Vec3::Distance(axe.transform().position(), axe.handPos->transform().position()), 0.1f);

    const Vec3 level = ThrowFlight(axe);
    EXPECT_GT(level.x, 2) << "aimed straight ahead, it flies ahead";
    EXPECT_LT(std::abs(level.y), 0.2f * level.x);
    WaitForCatch(axe);
    ASSERT_EQ(axe.myAxeState, Axe::axeState::inHand) << "and comes back";

    mech->angle = 3;  // 45 degrees up
    // One frame for the gun to turn to the new angle before its direction is read.
    Step();
    const Vec3 aim = mech->gunEnd->transform().right();
    // Makes sure the gun really points upward; otherwise the comparison with the aim would also
    // pass for a level throw.
    ASSERT_GT(aim.y, 0.3f);
    const Vec3 up = ThrowFlight(axe);
    // Both vectors have length 1, so 0.98 allows about 11 degrees between flight and aim.
    EXPECT_GT(Vec3::Dot(up.Normalized(), aim), 0.98f) << "it follows the aim";
    WaitForCatch(axe);
    ASSERT_EQ(axe.myAxeState, Axe::axeState::inHand);

    // By touch: the axe button comes with the other controls at the next touch
    // (the keys sent them away), and a press throws the axe.
    EXPECT_FALSE(axeButton->gameObject().activeSelf()) << "away with the other controls while the keys play";
    Key(engine::Key::L, false);  // begins the frame's input; the touch after it is the last device
    input.Apply(engine::InputEvent::MakeTouch(engine::InputEventType::TouchDown, 1, {640, 700}));
    Step();
    input.Apply(engine::InputEvent::MakeTouch(engine::InputEventType::TouchUp, 1, {640, 700}));
    Step();
    EXPECT_TRUE(axeButton->gameObject().activeSelf());
    auto* touch = axeButton->gameObject().GetComponent<UIButtons>();
    ASSERT_NE(touch, nullptr);
    touch->tap = true;  // as the pointer's press leaves it for the frame
    Step();
    // Cleared by hand, as no pointer event stands behind this press; left set, it would ask for
    // another throw.
    touch->tap = false;
    EXPECT_NE(axe.myAxeState, Axe::axeState::inHand) << "thrown by the on-screen button";
    WaitForCatch(axe);
    ASSERT_EQ(axe.myAxeState, Axe::axeState::inHand);

    mech->ApplyDamage(100000);
    Step(5);
    // The flight itself is ignored here; what counts is that the axe is still in the hand after
    // the key.
    ThrowFlight(axe);
    EXPECT_EQ(axe.myAxeState, Axe::axeState::inHand) << "no throw from a dead mech";
}

INSTANTIATE_TEST_SUITE_P(BothMechs, AxePickUpTest,
                         ::testing::Values(AxeMechCase{"BehemothMech"}, AxeMechCase{"PhoenixMech"}),
                         [](const auto& info) { return std::string(info.param.templ); });

// The meter charges as the mech's enemies fall: a tenth per kill, three
// tenths per door, whichever mech plays.
struct ChargeCase {
    const char* what;
    const char* templ;
    // Added to a meter that is full at 1, so ten grunts or four doors fill it from empty.
    float gain;
};
class MeterCharge : public SpecialTest, public ::testing::WithParamInterface<std::tuple<VorlanSize, ChargeCase>> {};

// Starts the meter at 0.2, so that 0.3 after a grunt and 0.5 after a door both stay below full and
// no upper limit can hide a wrong amount.
TEST_P(MeterCharge, ByWhatFalls) {
    const auto& [size, c] = GetParam();
    SCOPED_TRACE(c.what);
    Make(size);
    std::string err;
    auto tmpl = world.LoadTemplate(c.templ, err);
    ASSERT_TRUE(tmpl) << err;
    engine::Object* o = world.Instantiate(*tmpl);
    o->transform().SetPosition({Pos().x + 40, 2, 0});
    Step(2);
    // Searches the children too, so it does not matter which part of the template carries the
    // health.
    auto* h = o->GetComponentInChildren<EnemyHealth>();
    ASSERT_NE(h, nullptr);
    mech->special1Timer = 0.2f;
    h->ApplyDamage(h->health + 1000);
    Step(3);
    EXPECT_NEAR(mech->special1Timer, 0.2f + c.gain, 1e-4f);
    // Hits the fallen enemy once more, so the object has to outlast the three frames since its
    // fall.
    h->ApplyDamage(1000);
    Step(3);
    EXPECT_NEAR(mech->special1Timer, 0.2f + c.gain, 1e-4f) << "paid once";
}

INSTANTIATE_TEST_SUITE_P(Cases, MeterCharge,
                         ::testing::Combine(::testing::Values(VorlanSize::Large, VorlanSize::Small),
                                            ::testing::Values(ChargeCase{"a grunt", "Grunt", 0.1f},
                                                              ChargeCase{"a door", "BlastDoor", 0.3f})));

// Runs both SpecialMechs tests for each size, four in all.
INSTANTIATE_TEST_SUITE_P(Mechs, SpecialMechs, ::testing::Values(VorlanSize::Large, VorlanSize::Small));

}  // namespace
}  // namespace vorlan::playertest
