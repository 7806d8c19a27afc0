// The lift, crumbling platforms, boulders, stalactites and touch switches,
// on the game's templates.
#include "MechanismWorld.h"
#include "common/ResetHooks.h"
#include "enemies/Boulder.h"
#include "enemies/CrumblyPlatform.h"
#include "enemies/DisableOnTouch.h"
#include "enemies/Elevator.h"
#include "enemies/Stalactite.h"
#include "platform/anim/Animator.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/ParticleSystem.h"

namespace mechtest {
namespace {

// A lift at the top of a shaft with its stop light and arrival marker.
class Lift : public MechanismWorld {
protected:
    Object* lift = nullptr;
    vorlan::Elevator* el = nullptr;
    Object* stop = nullptr;
    Object* marker = nullptr;
    // Serves as the mech's first parent and as the start parent the link reports, which is where
    // the lift must hand the mech back.
    Object* home = nullptr;

    void Build() {
        Pools();
        home = world.CreateObject("Level");
        startParent = home;
        MakeMech({-30, 3, 0});
        mech->transform().SetParent(&home->transform(), true);
        stop = world.CreateObject("Stop");
        // The stop light begins switched off so that its being active at the bottom can be put
        // down to the lift.
        stop->SetActive(false);
        marker = world.CreateObject("Marker");
        world.CreateObject("Canvas");
        lift = Spawn("Lift", {0, 20, 0});
        el = lift->GetComponent<vorlan::Elevator>();
        // Both references are set before the first frame, because a lift that starts without its
        // stops logs a warning, as the bare lift below shows.
        el->stop = stop;
        el->cinemaTest = marker;
        Frames(2);
    }
    // Takes the lift's first three children as its barriers, so the template's child order
    // matters. This is not the opposite of BarriersDown: with mixed barriers both return false.
    bool BarriersUp() {
        bool up = true;
        for (int i = 0; i < 3; ++i) up = up && lift->transform().GetChild(i)->gameObject().activeSelf();
        return up;
    }
    bool BarriersDown() {
        bool down = true;
        for (int i = 0; i < 3; ++i) down = down && !lift->transform().GetChild(i)->gameObject().activeSelf();
        return down;
    }
    float Y() const { return lift->transform().position().y; }
    // Puts the mech 1.5 units above the lift's starting height of 20 and gives physics two frames
    // to report the trigger. It boards only a lift that is still at the top.
    void Board() {
        MoveMech({0, 21.5f, 0});
        Frames(2);
    }
};

TEST_F(Lift, BoardedItWarnsRaisesItsBarriersAndRidesToTheMiddleStopAfterOneSecond) {
    Build();
    EXPECT_TRUE(BarriersDown());
    EXPECT_TRUE(Active("LiftWarning(Clone)").empty());
    Board();
    EXPECT_TRUE(el->moved);
    EXPECT_TRUE(BarriersUp());
    EXPECT_EQ(Active("LiftWarning(Clone)").size(), 1u) << "started by its trigger child: a warning shows";
    Seconds(0.9f);
    EXPECT_FLOAT_EQ(Y(), 20) << "a 1 s pause first";
    // The first leg runs from 20 to 14 in about 2.5 s after the 1 s pause, so half that time gives
    // 17. The tolerance of 0.2 absorbs the frames spent in Board and the rounding of Seconds.
    Seconds(0.1f + 1.25f);
    EXPECT_NEAR(Y(), 17, 0.2f) << "halfway down the first leg";
    Seconds(1.3f);
    EXPECT_NEAR(Y(), 14, 1e-4f);
    // Three more seconds are longer than a whole leg, so a lift that went on by itself would be
    // well below 14 by now.
    Seconds(3);
    EXPECT_NEAR(Y(), 14, 1e-4f) << "waits at the middle stop";
    EXPECT_FALSE(el->finished);
    EXPECT_TRUE(BarriersUp());
}

TEST_F(Lift, TheSecondLegEndsAtTheBottomWithTheBarriersDownAndTheMechHandedBack) {
    Build();
    Board();
    // Covers the 1 s pause and the 2.5 s first leg with half a second to spare, so StartMovement
    // finds the lift waiting at the middle.
    Seconds(4);
    mech->transform().SetParent(&lift->transform(), true);  // riding
    // At x = 30 the mech is far from the lift's shaft at x = 0, so the marker can match it only by
    // being moved to the mech itself.
    MoveMech({30, 3, 0});
    el->StartMovement();
    // The second leg has no pause: 1.25 s after the call the lift is already halfway from 14 to 8,
    // at 11.
    Seconds(1.25f);
    EXPECT_NEAR(Y(), 11, 0.2f);
    Seconds(1.3f);
    EXPECT_NEAR(Y(), 8, 1e-4f);
    EXPECT_TRUE(el->finished);
    EXPECT_TRUE(BarriersDown());
    EXPECT_TRUE(stop->activeSelf());
    EXPECT_EQ(mech->transform().parent(), &home->transform());
    EXPECT_NEAR(marker->transform().position().x, 30, 1e-3f) << "the arrival marker comes onto the mech";
}

TEST_F(Lift, StartedByTouchingTheLiftItselfShowsNoWarning) {
    Build();
    // This trigger sits on the lift's own object, unlike the template's trigger child. Its offset
    // puts it at y = 17, below the lift, where the mech meets it without reaching the boarding
    // trigger above.
    auto* own = lift->AddComponent<BoxCollider2D>();
    own->isTrigger = true;
    own->size = {8, 1};
    own->offset = {0, -3};
    MoveMech({0, 17, 0});
    Frames(2);
    EXPECT_TRUE(el->moved);
    EXPECT_TRUE(BarriersUp());
    EXPECT_TRUE(Active("LiftWarning(Clone)").empty());
}

TEST_F(Lift, AnEarlyStartMovementSendsItToTheMiddleAtOnceAndOneMoreToTheBottom) {
    Build();
    el->StartMovement();  // the fight's end before the lift was boarded
    // 2.6 s fits the ride alone. With the boarding pause in front the trip would take 3.5 s and
    // the lift would still be short of 14.
    Seconds(2.6f);
    EXPECT_NEAR(Y(), 14, 1e-4f);
    el->StartMovement();
    Seconds(2.6f);
    EXPECT_NEAR(Y(), 8, 1e-4f);
    EXPECT_TRUE(el->finished);
}

TEST_F(Lift, AfterTheContinueInCaranItIsBackAtTheTopAndCanBeBoardedAgain) {
    Build();
    Board();
    // Stops about 2 s into the 2.5 s first leg, so the reset has to break off a ride in progress
    // and not just move a resting lift.
    Seconds(3);
    vorlan::ResetHooks::Run(world, vorlan::ResetHook::Phase::Respawn, "Voex");
    EXPECT_TRUE(el->moved) << "only Caran's continue resets the lift";
    vorlan::ResetHooks::Run(world, vorlan::ResetHook::Phase::Respawn, "Caran");
    // The continue puts the mech back at its checkpoint in the same step, so
    // the lift's trigger, back at the top, does not meet it there.
    MoveMech({-30, 3, 0});
    EXPECT_FLOAT_EQ(Y(), 20);
    EXPECT_FALSE(el->moved || el->goingToMiddle || el->goingToBottom || el->finished);
    EXPECT_TRUE(BarriersDown());
    // If the old ride were still running behind the reset, it would pull the lift down again
    // within these two seconds.
    Seconds(2);
    EXPECT_FLOAT_EQ(Y(), 20) << "stays at the top";
    MoveMech({-30, 3, 0});
    Frames(2);
    Board();
    EXPECT_TRUE(el->moved);
    Seconds(3.6f);
    EXPECT_NEAR(Y(), 14, 1e-4f);
}

TEST_F(Lift, ALiftWithItsStopsMissingLogsOnceAndStillRides) {
    Pools();
    MakeMech({-30, 3, 0});
    Object* bare = world.CreateObject("Bare Lift");
    bare->SetTag("Elevator");
    auto* e = bare->AddComponent<vorlan::Elevator>();
    // The lift stands at y = 10 and must finish at 0, which shows that this is an offset from the
    // starting place (10 - 10) and not a point in the world.
    e->endPosition = {0, -10, 0};
    bare->transform().SetPosition({0, 10, 0});
    Frames(2);
    EXPECT_EQ(WarningsNaming("Bare Lift"), 1);
    // Without children the lift has no boarding trigger, so the test calls its start directly.
    e->Started();
    Seconds(1 + 2.6f);
    e->StartMovement();
    Seconds(2.6f);
    EXPECT_TRUE(e->finished);
    EXPECT_NEAR(bare->transform().position().y, 0, 1e-4f);
    // The reset also touches the missing objects, so it too must pass without a second warning.
    e->PlayerDied();
    Frames(2);
    EXPECT_EQ(WarningsNaming("Bare Lift"), 1);
}

// ---------------------------------------------------------------- crumbling

struct CrumbleCase {
    const char* name;
    const char* tmpl;
};

class Crumbling : public MechanismWorld, public ::testing::WithParamInterface<CrumbleCase> {};

TEST_P(Crumbling, ShakesWhenSteppedOnThenDropsItsFloorAndFallsApart) {
    MakeMech({-30, 3, 0});
    Object* p = Spawn(GetParam().tmpl, {0, 4, 0});
    Frames(2);
    Object* crumble = Child(*p, "Crumble");
    Object* solid = Child(*p, "Solid");
    auto* anim = crumble->GetComponent<Animator>();
    // A full second without the mech shows that the platform runs on contact and not on a timer
    // from its spawning.
    Seconds(1);
    EXPECT_FALSE(anim->GetBool("steppedOn")) << "waits for the mech";
    // The mech has no gravity and will not settle by itself, so it is placed with its feet at 5.6
    // - 1.4 = 4.2, against the platform at 4.
    MoveMech({0, 5.6f, 0});
    Frames(2);
    EXPECT_TRUE(crumble->GetComponent<vorlan::CrumblyPlatform>()->touched);
    EXPECT_TRUE(anim->GetBool("steppedOn"));
    Seconds(0.5f);
    EXPECT_TRUE(solid->activeSelf()) << "still holds while it shakes";
    EXPECT_TRUE(anim->IsInState("Crumble"));
    // The floor must go between about 0.5 s and 0.9 s after the step, while the root stays until
    // the pieces have fallen, within one more second.
    Seconds(0.4f);
    EXPECT_FALSE(solid->activeSelf());
    EXPECT_TRUE(p->activeSelf());
    Seconds(1.0f);
    EXPECT_FALSE(p->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Kinds, Crumbling,
                         ::testing::Values(CrumbleCase{"IceFloe", "IceFloe"}, CrumbleCase{"Ledge", "CrumblingLedge"}),
                         [](const auto& i) { return std::string(i.param.name); });

// ---------------------------------------------------------------- boulders

struct BoulderHit {
    // Damage beyond the boulder's full health, so the health left is its negative: 0 leaves it
    // whole, 1 takes it to -1 and destroys it.
    int damage;
    bool destroyed;
};

class Boulders : public MechanismWorld, public ::testing::WithParamInterface<BoulderHit> {};

TEST_P(Boulders, AreDestroyedOnlyBelowZeroHealth) {
    Object* rock = Spawn("Boulder", {0, 30, 0});
    // Without gravity the boulder cannot reach the ground and break there, so its fate depends on
    // the damage alone.
    rock->GetComponent<Rigidbody2D>()->gravityScale = 0;
    Frames(2);
    const int full = Health(*rock)->health;
    Hit(*rock, full + GetParam().damage);
    Frames(1);
    EXPECT_EQ(world.Find("Boulder(Clone)") == nullptr, GetParam().destroyed) << "health " << -GetParam().damage;
}

INSTANTIATE_TEST_SUITE_P(Health, Boulders, ::testing::Values(BoulderHit{0, false}, BoulderHit{1, true}));

// Shares the parameterised fixture but is a plain TEST_F, so it has no parameter and must not call
// GetParam.
TEST_F(Boulders, BreakIntoRubbleOnTheFloorAndOnTheMechWhichTakesFifty) {
    MakeMech({10, 1.5f, 0});
    Object* thrower = world.CreateObject("Thrower");
    thrower->transform().SetPosition({0, 8, 0});
    thrower->AddComponent<CircleCollider2D>()->radius = 2;
    Object* onFloor = Spawn("Boulder", {0, 8, 0});
    // The boulder starts in the middle of its thrower's circle. Naming that collider lets it drop
    // through instead of breaking on it at once.
    onFloor->GetComponent<vorlan::Boulder>()->bossCollider = ComponentRefBase(thrower->GetComponent<CircleCollider2D>());
    Object* onMech = Spawn("Boulder", {10, 6, 0});
    onFloor->transform().SetPosition({0, 8, 3});
    Frames(2);
    EXPECT_FLOAT_EQ(onFloor->transform().position().z, 0) << "kept on the play plane";
    Seconds(2);
    EXPECT_FALSE(onFloor->activeSelf()) << "fell through its thrower and broke on the floor";
    EXPECT_FALSE(onMech->activeSelf());
    // Exactly 50 means the boulder on the mech hurt it once and the one on the floor, 10 units
    // away, not at all.
    EXPECT_EQ(damage, 50);
    int rubble = 0;
    world.ForEachObject([&](Object& o) { rubble += o.name() == "BoulderRubble(Clone)"; });
    EXPECT_EQ(rubble, 2);
}

// ---------------------------------------------------------------- stalactites

class Stalactites : public MechanismWorld {};

TEST_F(Stalactites, FallWhenShotAndStayAsFloor) {
    Object* s = Spawn("Stalactite", {0, 9, 0});
    Frames(2);
    auto* st = s->GetComponent<vorlan::Stalactite>();
    auto* box = s->GetComponent<BoxCollider2D>();
    Seconds(1);
    EXPECT_NEAR(s->transform().position().y, 9, 1e-3f) << "hangs until shot";
    // Damage equal to its health is enough here, whereas a boulder survives at exactly zero.
    Hit(*s, Health(*s)->health);
    EXPECT_TRUE(st->dead);
    EXPECT_EQ(s->layer(), Layers::NameToLayer("Stalactite"));
    EXPECT_FALSE(box->enabled());
    EXPECT_FLOAT_EQ(s->GetComponent<Rigidbody2D>()->gravityScale, 2);
    // Waits at most 150 frames (3 s) for the landing, so a stalactite that never lands fails the
    // layer check below instead of hanging the test.
    int frames = 0;
    while (s->layer() != Layers::NameToLayer("Floor") && frames++ < 150) Frames(1);
    EXPECT_TRUE(Child(*s, "Splash")->GetComponent<ParticleSystem>()->isPlaying()) << "splashes as it lands";
    Frames(1);
    EXPECT_EQ(s->layer(), Layers::NameToLayer("Floor"));
    EXPECT_TRUE(box->enabled());
    EXPECT_FALSE(s->GetComponent<vorlan::Stalactite>());
    EXPECT_FALSE(s->GetComponent<EnemyHealth>()) << "takes no more damage";
    EXPECT_FALSE(s->GetComponent<Rigidbody2D>());
    const float y = s->transform().position().y;
    EXPECT_LT(y, 3.5f);
    Seconds(1);
    EXPECT_FLOAT_EQ(s->transform().position().y, y) << "stands where it landed";
    // It blocks like floor: a ray down from above meets it.
    RaycastHit2D hit = Physics2D::Raycast({0, 10}, {0, -1}, 20, Layers::GetMask({"Floor"}));
    ASSERT_TRUE(hit.collider);
    // The ground is on the Floor layer as well and lies within the ray's 20 units, so a hit alone
    // proves nothing: it must be the stalactite that stops the ray.
    EXPECT_EQ(&hit.collider->gameObject(), s);
}

// ---------------------------------------------------------------- touch switches

struct TouchCase {
    const char* name;
    vorlan::DisableOnTouch::OnDis mode;
    bool firstActive;
    bool particlesPlay;  // afterwards
    bool plainActive;
    bool plainDestroyed;
};

class TouchSwitches : public MechanismWorld, public ::testing::WithParamInterface<TouchCase> {};

TEST_P(TouchSwitches, ActWhenTheMechPassesAndTheirFirstObjectIsActive) {
    const TouchCase& c = GetParam();
    MakeMech({-30, 2, 0});
    Object* smoke = world.CreateObject("Smoke");
    auto* ps = smoke->AddComponent<ParticleSystem>();
    ps->Play();
    Object* plain = world.CreateObject("Plain");
    // The reference reads null once the object is destroyed, so the test can ask about it
    // afterwards without using a dead pointer.
    ObjectRef plainRef = plain;
    Object* zone = world.CreateObject("Zone");
    zone->transform().SetPosition({0, 2, 0});
    auto* box = zone->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    box->size = {2, 4};
    auto* d = zone->AddComponent<vorlan::DisableOnTouch>();
    d->myOnDis = c.mode;
    Object* first = world.CreateObject("First");
    first->SetActive(c.firstActive);
    // The first entry decides whether the switch acts. If it is already inactive when the mech
    // enters, the smoke and the plain object are left alone.
    d->objToDisable = {first, smoke, plain};
    Frames(2);
    MoveMech({0, 2, 0});
    Frames(2);
    // Only the Disable cases look at the smoke, since in Destroy mode these raw pointers may no
    // longer be valid.
    if (c.mode == vorlan::DisableOnTouch::OnDis::Disable) {
        EXPECT_EQ(ps->isPlaying(), c.particlesPlay) << "particles stop rather than vanish";
        EXPECT_TRUE(smoke->activeSelf());
    }
    EXPECT_EQ(plainRef.get() == nullptr, c.plainDestroyed);
    if (Object* p = plainRef.get()) {
        EXPECT_EQ(p->activeSelf(), c.plainActive);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TouchSwitches,
    ::testing::Values(TouchCase{"Disable", vorlan::DisableOnTouch::OnDis::Disable, true, false, false, false},
                      TouchCase{"Destroy", vorlan::DisableOnTouch::OnDis::Destroy, true, false, false, true},
                      TouchCase{"FirstAlreadyOff", vorlan::DisableOnTouch::OnDis::Disable, false, true, true, false}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(TouchSwitches, APassThroughBoxLetsTheMechWalkThrough) {
    MakeMech({-30, 2, 0});
    Object* curtain = world.CreateObject("Curtain");
    auto* box = curtain->AddComponent<BoxCollider2D>();
    curtain->AddComponent<vorlan::ignorePlayer>();
    Frames(2);
    auto* capsule = mech->GetComponent<CapsuleCollider2D>();
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(capsule, box));
    // No frame runs during this off-and-on, so the pair must be ignored again by the time
    // SetActive returns. The box comes back before its object, so it is enabled when the object
    // wakes.
    box->SetEnabled(false);
    curtain->SetActive(false);
    box->SetEnabled(true);
    curtain->SetActive(true);
    EXPECT_TRUE(Physics2D::GetIgnoreCollision(capsule, box)) << "again each time it is enabled";
}

}  // namespace
}  // namespace mechtest
