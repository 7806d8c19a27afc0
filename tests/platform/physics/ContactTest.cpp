/*
 * Drives small 2D physics scenes frame by frame and checks which collision and trigger calls reach
 * the components on both objects. ContactJournal components write one text line per call into a
 * list shared by every journal, so a test empties that list before the phase it wants to judge.
 * Tests that loop over a table of cases either build a fresh World for each pass or destroy every
 * object and run one more frame, so that nothing carries over. A test that makes another World
 * current hands that role back to the fixture's world at its end.
 */
#include <algorithm>
#include <set>

#include "PhysicsTestWorld.h"

namespace physicstest {
namespace {

class Contacts : public PhysicsWorldTest {
protected:
    void SetUp() override {
        PhysicsWorldTest::SetUp();
        // The lines are static and outlive a test, so without this the first check of a test could
        // meet lines left by the one before.
        ContactJournal::Lines().clear();
    }
    // The same in another world.
    Rigidbody2D* DropBallIn(World& w, BoxCollider2D*& ground) {
        Object* g = w.CreateObject("Ground");
        // Centre at -0.5 with a height of 1 puts the top of the ground at y = 0. The ball's centre
        // at 0.6 with radius 0.5 then leaves a gap of 0.1 to fall through.
        g->transform().SetPosition({0, -0.5f, 0});
        ground = g->AddComponent<BoxCollider2D>();
        ground->size = {40, 1};
        Object* b = w.CreateObject("Ball");
        b->transform().SetPosition({0, 0.6f, 0});
        auto* rb = b->AddComponent<Rigidbody2D>();
        b->AddComponent<CircleCollider2D>()->radius = 0.5f;
        // Only the ball journals here; unlike in DropBall, the ground gets no journal of its own.
        b->AddComponent<ContactJournal>();
        return rb;
    }
    // A ball dropped just above the ground, both journalling.
    Rigidbody2D* DropBall(BoxCollider2D*& ground) {
        ground = Ground(0);
        ground->gameObject().AddComponent<ContactJournal>();
        Rigidbody2D* ball = Ball("Ball", {0, 0.6f});
        ball->gameObject().AddComponent<ContactJournal>();
        return ball;
    }
};

using Lines = std::vector<std::string>;

TEST_F(Contacts, LayerMatrixAndIgnoredPairsDecideWhatCollides) {
    struct Case {
        const char* name;
        const char* settings;
        // Runs once both colliders exist and before the first frame. With nullptr the settings
        // alone decide the outcome.
        std::function<void(Collider2D& ball, Collider2D& ground)> act;
        bool lands;
    };
    const Case cases[] = {
        {"default matrix", "{}", nullptr, true},
        {"matrix ignores Player-Floor", R"({"collisionMatrix": {"ignore": [["Player", "Floor"]]}})", nullptr, false},
        {"matrix ignores Floor with everything", R"({"collisionMatrix": {"ignore": [["Floor", "*"]]}})", nullptr,
         false},
        {"matrix ignores another pair", R"({"collisionMatrix": {"ignore": [["Player", "Enemy"]]}})", nullptr, true},
        {"layer ignored at run time", "{}",
         [](Collider2D&, Collider2D&) { Physics2D::IgnoreLayerCollision(8, 9); }, false},
        {"layer ignored and restored", "{}",
         [](Collider2D&, Collider2D&) {
             // Ignored as (9, 8) but restored as (8, 9): the restore has to undo the ignore
             // although the layers come in the other order.
             Physics2D::IgnoreLayerCollision(9, 8);
             Physics2D::IgnoreLayerCollision(8, 9, false);
         },
         true},
        {"pair ignored", "{}", [](Collider2D& b, Collider2D& g) { Physics2D::IgnoreCollision(&b, &g); }, false},
        {"pair ignored, then a collider re-enabled", "{}",
         [](Collider2D& b, Collider2D& g) {
             Physics2D::IgnoreCollision(&b, &g);
             // Switching a collider off and on again is expected to forget its ignored pairs, so
             // this ball lands although the pair was ignored a line earlier.
             b.SetEnabled(false);
             b.SetEnabled(true);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World fresh;  // each case its own settings
        // The static Physics2D calls in the cases name no world, so the fresh one has to be
        // current before they run.
        fresh.MakeCurrent();
        // kLayers is a piece of JSON text, spliced in as the first member of the object and
        // followed by the physics block of the case.
        std::string text = std::string("{") + kLayers + ", \"physics\": " + c.settings + "}";
        std::string err;
        ASSERT_TRUE(fresh.settings().LoadText(text, "test.json", err)) << err;
        Object* g = fresh.CreateObject("Ground");
        // Layers 9 and 8 are the ones that the matrix cases name Floor and Player.
        g->SetLayer(9);
        g->transform().SetPosition({0, -0.5f, 0});
        g->AddComponent<BoxCollider2D>()->size = {20, 1};
        Object* b = fresh.CreateObject("Ball");
        b->SetLayer(8);
        b->transform().SetPosition({0, 1, 0});
        b->AddComponent<Rigidbody2D>();
        auto* circle = b->AddComponent<CircleCollider2D>();
        if (c.act) c.act(*circle, *g->GetComponent<BoxCollider2D>());
        // Fifty frames of 0.02 s make one second. A ball that passes through the ground has by
        // then fallen about 5 m, far below the 0.4 limit, while one that lands stays above it.
        for (int i = 0; i < 50; ++i) fresh.Frame(0.02f);
        EXPECT_EQ(b->transform().position().y > 0.4f, c.lands) << b->transform().position().y;
    }
    // The fresh worlds are gone by now, so the fixture's own world has to become current again
    // before anything else uses it.
    world.MakeCurrent();
}

TEST_F(Contacts, EnterStayExitReachBothObjectsInOrder) {
    BoxCollider2D* ground;
    Rigidbody2D* ball = DropBall(ground);
    Frames(20);
    Lines lines = ContactJournal::Take();
    ASSERT_FALSE(lines.empty());
    ASSERT_GE(lines.size(), 2u);  // both sides hear of the touch in the same step
    // Compared as a set because either object may be told first; the size check above keeps
    // begin() + 2 within the list.
    EXPECT_EQ(std::set<std::string>(lines.begin(), lines.begin() + 2),
              (std::set<std::string>{"Ball.Enter:Ground", "Ground.Enter:Ball"}));
    // The contact lasts for several frames, yet Stay is expected once: PhasesOf gives the phases
    // one object went through, not an entry for each call.
    EXPECT_EQ(PhasesOf(lines, "Ball"), (Lines{"Ball.Enter:Ground", "Ball.Stay:Ground"}));
    EXPECT_EQ(PhasesOf(lines, "Ground"), (Lines{"Ground.Enter:Ball", "Ground.Stay:Ball"}));
    // Seen from the ball: the ground's collider, a normal pointing up at the ball.
    const Collision2D& c = ball->GetComponent<ContactJournal>()->last;
    EXPECT_EQ(c.collider, ground);
    EXPECT_EQ(c.gameObject, &ground->gameObject());
    EXPECT_EQ(c.otherCollider, ball->GetComponent<CircleCollider2D>());
    // The ground is a collider without a Rigidbody2D, so the ball sees a null body here, while the
    // ground's own journal names the ball's body below.
    EXPECT_EQ(c.rigidbody, nullptr);
    ASSERT_GE(c.contactCount, 1);
    EXPECT_NEAR(c.GetContact(0).normal.y, 1, 1e-4f);
    EXPECT_NEAR(c.GetContact(0).point.y, 0, 0.02f);
    const Collision2D& fromGround = ground->gameObject().GetComponent<ContactJournal>()->last;
    // The same contact seen from the other side: the normal always points at the receiver, so 1
    // for the ball becomes -1 for the ground.
    EXPECT_NEAR(fromGround.GetContact(0).normal.y, -1, 1e-4f);
    EXPECT_EQ(fromGround.rigidbody, ball);
    // The ball is lifted away: one exit on each side, then silence.
    ball->transform().SetPosition({0, 10, 0});
    Frames(3);
    lines = ContactJournal::Take();
    EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()),
              (std::set<std::string>{"Ball.Exit:Ground", "Ground.Exit:Ball"}));
    // A set hides repeated lines, so the count is needed to show that each side heard its exit
    // just once.
    EXPECT_EQ(lines.size(), 2u);
}

TEST_F(Contacts, ImpactVelocityIsTheOthersMinusOwn) {
    BoxCollider2D* ground;
    Rigidbody2D* ball = DropBall(ground);
    // Raised before any frame has run, so the first touch the journal meets is the fast one and
    // not the short drop that DropBall sets up.
    ball->transform().SetPosition({0, 3, 0});
    Frames(40);
    // Falling 2.5 m gives about 7 m/s at the touch.
    const Collision2D& fromBall = ball->GetComponent<ContactJournal>()->first;
    const Collision2D& fromGround = ground->gameObject().GetComponent<ContactJournal>()->first;
    // The ball moves at about -7 and the ground at 0, so the ball reads 0 - (-7) = 7 and the
    // ground reads -7 - 0 = -7.
    EXPECT_GT(fromBall.relativeVelocity.y, 6.5f);
    EXPECT_LT(fromBall.relativeVelocity.y, 7.5f);
    EXPECT_NEAR(fromGround.relativeVelocity.y, -fromBall.relativeVelocity.y, 1e-5f);
}

TEST_F(Contacts, ExitsFireWhenTheOtherSideGoesAway) {
    struct Case {
        const char* name;
        std::function<void(Object& ground)> remove;
        Lines expected;  // destruction waits for the end of the frame
    };
    // Disabling and deactivating take effect at once, so the ball's next line is already the Exit.
    // Destroy leaves the ground in place for one more step, which is why those two cases hear a
    // Stay first and need both of the frames run below.
    const Case cases[] = {
        {"collider disabled", [](Object& g) { g.GetComponent<BoxCollider2D>()->SetEnabled(false); },
         {"Ball.Exit:Ground"}},
        {"object deactivated", [](Object& g) { g.SetActive(false); }, {"Ball.Exit:Ground"}},
        {"object destroyed", [](Object& g) { g.world().Destroy(&g); }, {"Ball.Stay:Ground", "Ball.Exit:Ground"}},
        {"collider destroyed", [](Object& g) { g.world().Destroy(g.GetComponent<BoxCollider2D>()); },
         {"Ball.Stay:Ground", "Ball.Exit:Ground"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxCollider2D* ground;
        DropBall(ground);
        Frames(15);
        // Take also empties the journal, so the second Take below holds only what followed the
        // removal.
        ASSERT_EQ(PhasesOf(ContactJournal::Take(), "Ball"), (Lines{"Ball.Enter:Ground", "Ball.Stay:Ground"}));
        c.remove(ground->gameObject());
        Frames(2);
        EXPECT_EQ(PhasesOf(ContactJournal::Take(), "Ball"), c.expected);
        EXPECT_EQ(world.GetSubsystem<PhysicsWorld2D>().touchingPairCount(), 0u);
        // Destroy only marks the objects; the frame after it really removes them, so that the next
        // case does not drop its ball onto the old ground.
        world.ForEachObject([&](Object& o) { world.Destroy(&o); });
        Frames(1);
    }
}

TEST_F(Contacts, TriggersReportEnterStayExitWhicheverSideIsTheTrigger) {
    Object* zone = Make("Zone", {5, 0}, 4);
    auto* box = zone->AddComponent<BoxCollider2D>();
    box->size = {2, 2};
    box->isTrigger = true;
    zone->AddComponent<ContactJournal>();
    Rigidbody2D* mech = Ball("Mech", {0, 0});
    mech->gameObject().AddComponent<ContactJournal>();
    // Without gravity the body flies level at y = 0, straight through the zone, which spans x from
    // 4 to 6 and y from -1 to 1.
    mech->gravityScale = 0;
    Frames(1);
    mech->SetVelocity({10, 0});  // through the zone in 0.8 s
    Frames(60);
    Lines lines = ContactJournal::Take();
    EXPECT_EQ(PhasesOf(lines, "Mech"), (Lines{"Mech.TEnter:Zone", "Mech.TStay:Zone", "Mech.TExit:Zone"}));
    EXPECT_EQ(PhasesOf(lines, "Zone"), (Lines{"Zone.TEnter:Mech", "Zone.TStay:Mech", "Zone.TExit:Mech"}));
    EXPECT_NEAR(mech->velocity().x, 10, 1e-4f);  // a trigger does not push
}

// A trigger hears every collider it overlaps whatever the two bodies are,
// except when neither can ever move (static against static).
TEST_F(Contacts, TriggerOverlapsArriveForEveryPairOfBodyKindsButStaticWithStatic) {
    // NoBody is a collider without any Rigidbody2D. The table expects it to be heard, or not, just
    // as a StaticBody would be.
    enum class Kind { Dynamic, Kinematic, StaticBody, NoBody };
    struct Case {
        const char* name;
        Kind zone;   // the trigger
        Kind other;  // what it overlaps
        bool otherIsTrigger;
        bool heard;
    };
    const Case cases[] = {
        {"dynamic trigger, static body", Kind::Dynamic, Kind::StaticBody, false, true},
        {"kinematic trigger, dynamic", Kind::Kinematic, Kind::Dynamic, false, true},
        {"kinematic trigger, kinematic", Kind::Kinematic, Kind::Kinematic, false, true},
        {"kinematic trigger, static body", Kind::Kinematic, Kind::StaticBody, false, true},
        {"kinematic trigger, no body", Kind::Kinematic, Kind::NoBody, false, true},
        {"kinematic trigger, static trigger", Kind::Kinematic, Kind::NoBody, true, true},
        {"kinematic trigger, kinematic trigger", Kind::Kinematic, Kind::Kinematic, true, true},
        {"static trigger, kinematic", Kind::StaticBody, Kind::Kinematic, false, true},
        {"trigger with no body, kinematic", Kind::NoBody, Kind::Kinematic, false, true},
        {"trigger with no body, dynamic", Kind::NoBody, Kind::Dynamic, false, true},
        {"static trigger, static body", Kind::StaticBody, Kind::StaticBody, false, false},
        {"trigger with no body, no body", Kind::NoBody, Kind::NoBody, false, false},
    };
    auto make = [&](const char* name, Vec2 at, int layer, Kind kind, bool trigger) {
        Object* o = Make(name, at, layer);
        if (kind != Kind::NoBody) {
            auto* rb = o->AddComponent<Rigidbody2D>();
            // A dynamic body must not fall out of the overlap while the frames run.
            rb->gravityScale = 0;
            rb->bodyType = kind == Kind::Dynamic     ? RigidbodyType2D::Dynamic
                           : kind == Kind::Kinematic ? RigidbodyType2D::Kinematic
                                                     : RigidbodyType2D::Static;
        }
        auto* box = o->AddComponent<BoxCollider2D>();
        box->size = {2, 2};
        box->isTrigger = trigger;
        o->AddComponent<ContactJournal>();
        return o;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* zone = make("Zone", {0, 0}, 4, c.zone, true);
        // The zone covers -1 to 1 on both axes and the other box -0.5 to 1.5, so they overlap by
        // 1.5 by 1.5.
        make("Other", {0.5f, 0.5f}, 10, c.other, c.otherIsTrigger);
        Frames(3);
        Lines lines = ContactJournal::Take();
        const Lines zoneHeard = c.heard ? Lines{"Zone.TEnter:Other", "Zone.TStay:Other"} : Lines{};
        const Lines otherHeard = c.heard ? Lines{"Other.TEnter:Zone", "Other.TStay:Zone"} : Lines{};
        EXPECT_EQ(PhasesOf(lines, "Zone"), zoneHeard);
        EXPECT_EQ(PhasesOf(lines, "Other"), otherHeard);
        // Moved away by code: one exit each.
        zone->transform().SetPosition({20, 0, 0});
        Frames(2);
        lines = ContactJournal::Take();
        // The order of the two sides is not fixed, so the lines are sorted to match the expected
        // list, which is in alphabetical order.
        std::sort(lines.begin(), lines.end());
        EXPECT_EQ(lines, c.heard ? (Lines{"Other.TExit:Zone", "Zone.TExit:Other"}) : Lines{});
        // And back: a fresh enter.
        zone->transform().SetPosition({0, 0, 0});
        Frames(1);
        lines = ContactJournal::Take();
        // One frame gives each side its Enter and no Stay yet, hence two lines in all.
        EXPECT_EQ(lines.size(), c.heard ? 2u : 0u);
        world.ForEachObject([&](Object& o) { world.Destroy(&o); });
        Frames(1);
        // Destroying overlapping objects may itself journal exits; they are dropped here so that
        // the next case starts with an empty list.
        ContactJournal::Take();
        EXPECT_EQ(world.GetSubsystem<PhysicsWorld2D>().touchingPairCount(), 0u);
    }
}

TEST_F(Contacts, AKinematicTriggerHonoursTheLayerMatrixAndIgnoredPairs) {
    Settings(R"({"collisionMatrix": {"ignore": [["Water", "Floor"]]}})");
    Object* zone = Make("Zone", {0, 0}, 4);
    zone->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    auto* zoneBox = zone->AddComponent<BoxCollider2D>();
    zoneBox->size = {4, 4};
    zoneBox->isTrigger = true;
    zone->AddComponent<ContactJournal>();
    // The zone covers -2 to 2, so wall, crate and post all lie in it. The matrix rules out the
    // wall (layers 4 and 9) and the ignored pair rules out the post, which leaves the crate as the
    // only one to be heard.
    Make("Wall", {1, 0}, 9)->AddComponent<BoxCollider2D>();
    auto* crate = Make("Crate", {-1, 0}, 10)->AddComponent<BoxCollider2D>();
    auto* post = Make("Post", {0, 1}, 10)->AddComponent<BoxCollider2D>();
    Physics2D::IgnoreCollision(zoneBox, post);
    Frames(2);
    EXPECT_EQ(PhasesOf(ContactJournal::Take(), "Zone"), (Lines{"Zone.TEnter:Crate", "Zone.TStay:Crate"}));
    crate->SetEnabled(false);
    Frames(1);
    // Only the zone carries a journal, so the whole list can be compared without picking out one
    // object's lines.
    EXPECT_EQ(ContactJournal::Take(), (Lines{"Zone.TExit:Crate"}));
}

// A body at rest sleeps; a static trigger that comes to it (made there,
// moved there, or shown there again) must still report the entry to both.
TEST_F(Contacts, AStaticTriggerThatComesToASleepingBodyReportsItsEntry) {
    struct Case {
        const char* how;
        bool makeThere;
        // Looked at only once the zone stands on the ball, so it goes together with makeThere.
        bool showAgain;
    };
    for (Case c : {Case{"moved onto it", false, false}, Case{"made on it", true, false},
                   Case{"shown again on it", true, true}}) {
        SCOPED_TRACE(c.how);
        World fresh;
        fresh.MakeCurrent();
        ContactJournal::Lines().clear();
        BoxCollider2D* ground = nullptr;
        Rigidbody2D* ball = DropBallIn(fresh, ground);
        // Three seconds at 0.02 s a frame, enough for the ball to land and fall asleep; the
        // assertion below stops the test if it has not.
        for (int i = 0; i < 150; ++i) fresh.Frame(0.02f);
        ASSERT_FALSE(ball->IsAwake()) << "the body must rest for the case to mean anything";
        ContactJournal::Lines().clear();
        Object* zone = nullptr;
        if (c.makeThere) {
            zone = fresh.CreateObject("Zone");
            zone->transform().SetPosition(ball->transform().position());
        } else {
            zone = fresh.CreateObject("Zone");
            zone->transform().SetPosition({30, 5, 0});
        }
        auto* box = zone->AddComponent<BoxCollider2D>();
        box->size = {2, 2};
        box->isTrigger = true;
        zone->AddComponent<ContactJournal>();
        if (c.showAgain) {
            // The first showing and the hiding each get a frame of their own, and their lines are
            // cleared, so that only the second showing is judged.
            fresh.Frame(0.02f);
            zone->SetActive(false);
            fresh.Frame(0.02f);
            ContactJournal::Lines().clear();
            zone->SetActive(true);
        }
        if (!c.makeThere) {
            // The zone first spends some frames far from the ball, so that its arrival is a move
            // of an existing collider and not a creation.
            for (int i = 0; i < 5; ++i) fresh.Frame(0.02f);
            zone->transform().SetPosition(ball->transform().position());
        }
        for (int i = 0; i < 3; ++i) fresh.Frame(0.02f);
        Lines lines = ContactJournal::Take();
        // Finds the first line between two objects whatever its phase: "Ball.?:Zone" matches a
        // line that starts with "Ball" and ends with ":Zone". A TStay that came before the TEnter
        // would therefore fail the check, and the ball's lines about the ground are passed over.
        const auto first = [&](const std::string& pair) {
            for (const std::string& l : lines)
                if (l.starts_with(pair.substr(0, pair.find('.'))) && l.ends_with(pair.substr(pair.find(':'))))
                    return l;
            return std::string();
        };
        EXPECT_EQ(first("Ball.?:Zone"), "Ball.TEnter:Zone");
        EXPECT_EQ(first("Zone.?:Ball"), "Zone.TEnter:Ball");
    }
    world.MakeCurrent();
}

TEST_F(Contacts, DisabledComponentsHearNothing) {
    Object* zone = Make("Zone", {0, 0});
    auto* box = zone->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    auto* journal = zone->AddComponent<ContactJournal>();
    journal->SetEnabled(false);
    Rigidbody2D* mech = Ball("Mech", {0, 0});
    mech->gravityScale = 0;
    Frames(3);
    EXPECT_TRUE(ContactJournal::Take().empty());
    journal->SetEnabled(true);
    Frames(1);
    // The overlap went on while the journal was disabled, so enabling it brings a Stay; the Enter
    // it missed is not sent again.
    EXPECT_EQ(ContactJournal::Take(), (Lines{"Zone.TStay:Mech"}));
}

// Deactivates or destroys objects from inside the calls.
class Wrecker : public Component {
public:
    enum class Act { DestroySelf, DestroyOther, DeactivateOther, DeactivateSelf };
    Act act = Act::DestroySelf;
    int calls = 0;
    // Both enter calls end up here. Destroy waits for the end of the frame, whereas
    // SetActive(false) takes effect during the call, while the physics is still handing out its
    // contacts.
    void Hit(Object& other) {
        ++calls;
        switch (act) {
            case Act::DestroySelf: world().Destroy(&gameObject()); break;
            case Act::DestroyOther: world().Destroy(&other); break;
            case Act::DeactivateOther: other.SetActive(false); break;
            case Act::DeactivateSelf: gameObject().SetActive(false); break;
        }
    }
    void OnCollisionEnter2D(const Collision2D& c) override { Hit(*c.gameObject); }
    void OnTriggerEnter2D(Collider2D& c) override { Hit(c.gameObject()); }
};

TEST_F(Contacts, DestroyingOrDeactivatingInsideCallsIsSafe) {
    const Wrecker::Act acts[] = {Wrecker::Act::DestroySelf, Wrecker::Act::DestroyOther,
                                 Wrecker::Act::DeactivateOther, Wrecker::Act::DeactivateSelf};
    for (auto act : acts) {
        SCOPED_TRACE(static_cast<int>(act));
        Ground(0)->gameObject().AddComponent<ContactJournal>();
        std::vector<Rigidbody2D*> balls;
        // Thirty balls from x = -10 to 10.3 start at the same height and so land together. One
        // call can then remove an object, the shared ground included, that other calls of the same
        // step still concern.
        for (int i = 0; i < 30; ++i) {
            Rigidbody2D* b = Ball("B" + std::to_string(i), {-10.0f + 0.7f * static_cast<float>(i), 0.6f});
            b->gameObject().AddComponent<Wrecker>()->act = act;
            // A second, trigger collider on each ball lets the Wrecker be called through
            // OnTriggerEnter2D as well as OnCollisionEnter2D.
            Collider2D* trig = b->gameObject().AddComponent<CircleCollider2D>();
            trig->isTrigger = true;
            balls.push_back(b);
        }
        Frames(10);
        // Objects that a Wrecker deactivated are still in the world, and this sweep has to reach
        // them too for the count below to be 0.
        world.ForEachObject([&](Object& o) { world.Destroy(&o); });
        Frames(1);
        EXPECT_EQ(world.objectCount(), 0u);
        EXPECT_EQ(world.GetSubsystem<PhysicsWorld2D>().touchingPairCount(), 0u);
        ContactJournal::Take();
    }
}

TEST_F(Contacts, ManyContactsInOneStepAndAReloadLeakNothing) {
    Ground(0, 9, 200);
    // The last ball, i = 399, starts at x = -90 + 179.55 = 89.55. The heights cycle through 0.3,
    // 0.8 and 1.3.
    for (int i = 0; i < 400; ++i)
        Ball("B", {-90.0f + 0.45f * static_cast<float>(i), 0.3f + 0.5f * static_cast<float>(i % 3)}, 8, 0.2f);
    Frames(30);
    // Makes sure that hundreds of pairs are still touching when the scene is replaced; otherwise
    // the reload would have little to clear away.
    EXPECT_GT(world.GetSubsystem<PhysicsWorld2D>().touchingPairCount(), 300u);
    ASSERT_TRUE(world.LoadSceneFromText(R"({"name": "Empty", "objects": []})", "empty.json"));
    Frames(1);
    EXPECT_EQ(world.GetSubsystem<PhysicsWorld2D>().bodyCount(), 0u);
}

}  // namespace
}  // namespace physicstest
