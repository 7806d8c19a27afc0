/*
 * Checks how rigid bodies and colliders behave when driven through the engine's components on top
 * of Box2D: falling, kinematic moves, forces, constraints, sleep and changes made by code between
 * frames. Tests place objects in the fixture's world, set fields, run frames and compare
 * positions, velocities or overlap queries with expected values. Those values rest on one physics
 * step of 0.02 s per frame, so 50 frames make a second. Field writes and transform moves are plain
 * changes on the component side, and much of what is tested is that they reach the simulated body
 * in time.
 */
#include "PhysicsTestWorld.h"

namespace physicstest {
namespace {

class Bodies : public PhysicsWorldTest {};

// Box2D integrates velocity first, then position (semi-implicit Euler): after
// n steps of h the drop is g h^2 n(n+1)/2, which tends to g t^2 / 2.
TEST_F(Bodies, FallsOneSecondUnderGravityScale) {
    struct Case {
        float gravityScale;
    };
    for (Case c : {Case{1}, Case{0.5f}, Case{2}, Case{0}}) {
        SCOPED_TRACE(c.gravityScale);
        Rigidbody2D* rb = Ball("Ball", {0, 100});
        rb->gravityScale = c.gravityScale;
        Frames(50);
        // For scale 1 the stepped drop is 9.81 * 0.0004 * 50 * 51 / 2 = 5.003, against 4.905 for
        // the smooth formula. The gap is 0.01 g, just inside the 0.011 g allowed below; the added
        // 1e-6 keeps that tolerance above zero for scale 0.
        const float g = 9.81f * c.gravityScale, h = 0.02f, n = 50;
        float drop = 100 - rb->position().y;
        EXPECT_NEAR(drop, g * h * h * n * (n + 1) / 2, 1e-3f);
        EXPECT_NEAR(drop, 0.5f * g * 1.0f, 0.011f * g + 1e-6f);  // within the step's half-velocity lag
        EXPECT_NEAR(rb->transform().position().y, rb->position().y, 1e-5f);  // written back
        EXPECT_NEAR(rb->velocity().y, -g, 1e-3f);
        world.Destroy(&rb->gameObject());
        // Run a frame after Destroy, so the ball is gone before the next case starts one at the
        // same spot.
        Frames(1);
    }
}

TEST_F(Bodies, KinematicMoveLandsOnTheNextStepAndKeepsVelocity) {
    struct Case {
        const char* name;
        Vec2 target;
        float degrees;
    };
    // Reaching the target in one step of 0.02 s takes a speed of 50 along x for the first case but
    // 1500 for the second. That is more than Box2D lets a body travel in a step, so a long move
    // cannot be done by velocity alone.
    const Case cases[] = {
        {"a short sweep", {1, 0.5f}, 30},
        {"a long move jumps", {30, -4}, 170},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rigidbody2D* rb = Ball("Lift", {0, 0});
        rb->bodyType = RigidbodyType2D::Kinematic;
        Frames(1);
        rb->MovePosition(c.target);
        rb->MoveRotation(c.degrees);
        EXPECT_EQ(rb->position(), (Vec2{0, 0}));  // not before the step
        Frames(1);
        EXPECT_NEAR(rb->position().x, c.target.x, 1e-4f);
        EXPECT_NEAR(rb->position().y, c.target.y, 1e-4f);
        EXPECT_NEAR(rb->rotation(), c.degrees, 1e-3f);
        EXPECT_NEAR(rb->transform().position().x, c.target.x, 1e-4f);
        EXPECT_NEAR(rb->transform().eulerAngles().z, c.degrees, 1e-2f);
        // A speed used to sweep the body must not stay on it, or it would go on sliding through
        // the five frames below.
        EXPECT_EQ(rb->velocity(), (Vec2{0, 0}));
        Frames(5);
        EXPECT_NEAR(rb->position().y, c.target.y, 1e-4f);  // a kinematic body ignores gravity
        world.Destroy(&rb->gameObject());
        Frames(1);
    }
}

// A still body let go by code and thrown in the same call (a flown-off
// cactus, a crate's pickups): the impulse acts on the body as it now is.
TEST_F(Bodies, AnImpulseRightAfterMakingABodyDynamicThrowsIt) {
    Rigidbody2D* rb = Ball("Held", {0, 0});
    rb->bodyType = RigidbodyType2D::Kinematic;
    rb->gravityScale = 0;
    Frames(1);
    rb->bodyType = RigidbodyType2D::Dynamic;
    rb->mass = 2;
    // No frame runs between the field writes and the throw, so the new type and mass must reach
    // the body first. Box2D ignores impulses on bodies that are not dynamic. With mass 2 the
    // result is 4 / 2 = 2 and 6 / 2 = 3.
    rb->AddForce({4, 6}, ForceMode2D::Impulse);
    Frames(1);
    EXPECT_NEAR(rb->velocity().x, 2, 1e-4f);
    EXPECT_NEAR(rb->velocity().y, 3, 1e-4f);
}

// A body held still by zero gravity falls asleep; given gravity later (a shot
// stalactite) it falls.
TEST_F(Bodies, ABodyThatSleptWithoutGravityFallsWhenGivenGravity) {
    Rigidbody2D* rb = Ball("Hanging", {0, 10});
    rb->gravityScale = 0;
    // Four seconds, well beyond the half second of rest after which Box2D puts a body to sleep.
    Frames(200);
    // Box2D does not move a sleeping body, so this change has to wake it as well. Ten steps at
    // scale 2 then drop it 2 * 9.81 * 0.0004 * 55 = 0.43, clearly past the 0.1 checked.
    rb->gravityScale = 2;
    Frames(10);
    EXPECT_LT(rb->position().y, 9.9f);
}

TEST_F(Bodies, KinematicMoveCarriesARider) {
    Ground(-20);
    Object* liftObj = Make("Lift", {0, 0}, 9);
    auto* lift = liftObj->AddComponent<Rigidbody2D>();
    lift->bodyType = RigidbodyType2D::Kinematic;
    liftObj->AddComponent<BoxCollider2D>()->size = {4, 1};
    Rigidbody2D* rider = Ball("Rider", {0, 1.2f});
    // Let the rider settle first, so its short drop onto the lift does not count against the
    // climb.
    Frames(25);
    float restY = rider->position().y;
    for (int i = 1; i <= 25; ++i) {
        // The targets run from 0.1 to 2.5, a steady climb of 5 units a second, so a rider that
        // stays on top ends 2.5 above its resting height.
        lift->MovePosition({0, 0.1f * i});
        Frames(1);
    }
    EXPECT_NEAR(rider->position().y - restY, 2.5f, 0.1f);
}

TEST_F(Bodies, CodeMovesTeleportTheBody) {
    Rigidbody2D* rb = Ball("Ball", {0, 0});
    rb->gravityScale = 0;
    Frames(1);
    // Moves the transform, not the body. The next frame must take this position over; writing the
    // body's old one back would undo the move.
    rb->transform().SetPosition({5, 6, 2});
    Frames(1);
    EXPECT_EQ(rb->position(), (Vec2{5, 6}));
    EXPECT_EQ(rb->transform().position().z, 2);  // depth is the drawing's, kept
}

TEST_F(Bodies, ConstraintsHoldAgainstForces) {
    struct Case {
        RigidbodyConstraints2D constraints;
        bool turns, movesX, movesY;
    };
    const Case cases[] = {
        {RigidbodyConstraints2D::None, true, true, true},
        {RigidbodyConstraints2D::FreezeRotation, false, true, true},
        {RigidbodyConstraints2D::FreezePositionX, true, false, true},
        {RigidbodyConstraints2D::FreezeRotation | RigidbodyConstraints2D::FreezePositionX, false, false, true},
        {RigidbodyConstraints2D::FreezeAll, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.constraints));
        Object* o = Make("Box", {0, 50});
        auto* rb = o->AddComponent<Rigidbody2D>();
        o->AddComponent<BoxCollider2D>();
        rb->constraints = c.constraints;
        Frames(1);
        for (int i = 0; i < 10; ++i) {
            // Pushing half a unit above the centre gives sideways speed and a turn at once, while
            // gravity supplies the movement in y. One push thus tests all three constraints, and
            // it is repeated because a force lasts for a single step.
            rb->AddForceAtPosition({50, 0}, rb->position() + Vec2{0, 0.5f});
            Frames(1);
        }
        // Compared as yes or no, so a free axis has to move just as a frozen one has to stay.
        EXPECT_EQ(std::fabs(rb->rotation()) > 1, c.turns);
        EXPECT_EQ(std::fabs(rb->position().x) > 0.1f, c.movesX);
        EXPECT_EQ(std::fabs(rb->position().y - 50) > 0.1f, c.movesY);
        if (!c.turns) {
            EXPECT_NEAR(rb->transform().eulerAngles().z, 0, 1e-3f);
        }
        world.Destroy(o);
        Frames(1);
    }
}

TEST_F(Bodies, ForcesAccumulateUntilTheStepAndImpulsesActAtOnce) {
    Rigidbody2D* rb = Ball("Ball", {0, 0});
    rb->gravityScale = 0;
    rb->mass = 2;
    Frames(1);
    rb->AddForce({1, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(rb->velocity().x, 0.5f, 1e-5f);  // impulse / mass, before any step
    rb->AddForce({0, 10});
    // The two pushes add up to 20, and over mass 2 for 0.02 s that gives 0.2. If they were not
    // cleared after the step, the second frame would bring 0.4.
    rb->AddForce({0, 10});
    EXPECT_EQ(rb->velocity().y, 0);
    Frames(1);
    EXPECT_NEAR(rb->velocity().y, 20 / 2.0f * 0.02f, 1e-5f);
    Frames(1);
    EXPECT_NEAR(rb->velocity().y, 0.2f, 1e-5f);  // cleared after its step
}

TEST_F(Bodies, ReactivatedBodyStartsAtRest) {
    Rigidbody2D* rb = Ball("Bullet", {0, 0});
    rb->gravityScale = 0;
    Frames(1);
    rb->SetVelocity({10, 0});
    rb->SetAngularVelocity(90);
    Frames(2);
    // Off and on with no frame in between, so the reset cannot depend on a step. A reused object
    // would otherwise set off with the speed it had before.
    rb->gameObject().SetActive(false);
    rb->gameObject().SetActive(true);
    EXPECT_EQ(rb->velocity(), (Vec2{0, 0}));
    EXPECT_EQ(rb->angularVelocity(), 0);
}

TEST_F(Bodies, ColliderOnAChildJoinsTheParentBodyAndFollowsScale) {
    Ground(0);
    Object* root = Make("Mech", {0, 5}, 8);
    root->AddComponent<Rigidbody2D>();
    Object* foot = Make("Foot", {0, 4}, 8, &root->transform());
    auto* box = foot->AddComponent<BoxCollider2D>();
    // Scaled after the collider was added, so its shape has to follow. The root has no collider of
    // its own: only the child's box can hold the body up.
    root->transform().SetLocalScale({2, 2, 1});
    Frames(100);
    EXPECT_EQ(box->attachedRigidbody(), root->GetComponent<Rigidbody2D>());
    // The foot's box (1 x 1, scaled to 2 x 2) rests on the ground.
    EXPECT_NEAR(foot->transform().position().y, 1.0f, 0.05f);
}

TEST_F(Bodies, StaticColliderFollowsAParentMovedByCode) {
    Object* parent = Make("Door", {0, 0});
    Object* panel = Make("Panel", {0, 0}, 0, &parent->transform());
    panel->AddComponent<BoxCollider2D>();
    Frames(1);
    // Only the parent moves, and the panel has no body to carry the change, so the collider must
    // notice it through its parent. Checking the old spot as well rules out a shape left behind.
    parent->transform().SetPosition({10, 0, 0});
    Frames(1);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_NE(Physics2D::OverlapPoint({10, 0}), nullptr);
}

TEST_F(Bodies, BodyAddedAtRunTimeTakesOverTheColliders) {
    Object* head = Make("Head", {0, 10});
    head->AddComponent<CircleCollider2D>();
    Frames(2);
    EXPECT_NEAR(head->transform().position().y, 10, 1e-6f);  // static so far
    auto* rb = head->AddComponent<Rigidbody2D>();
    rb->gravityScale = 2;
    Frames(25);
    // The falling formula with scale 2 and 25 steps, about 2.55. It counts from the frame after
    // the body was added, so the collider must join it without losing a step.
    EXPECT_NEAR(10 - head->transform().position().y, 2 * 9.81f * 0.02f * 0.02f * 25 * 26 / 2, 1e-3f);
    // Removes the component and not the object, so the collider stays and turns static where the
    // fall had taken it.
    world.Destroy(rb);
    Frames(1);
    float y = head->transform().position().y;
    Frames(5);
    EXPECT_EQ(head->transform().position().y, y);  // static again, and still there
    EXPECT_NE(Physics2D::OverlapPoint({0, y}), nullptr);
}

TEST_F(Bodies, FieldsComeFromSceneData) {
    const char* scene = R"({"name": "S", "objects": [
        {"name": "Crate", "position": [0, 3, 0], "components": [
            {"type": "Rigidbody2D", "bodyType": "Kinematic", "gravityScale": 2, "mass": 3,
             "constraints": "FreezeRotation"},
            {"type": "BoxCollider2D", "size": [2, 1], "isTrigger": true, "offset": [0, 1]},
            {"type": "CapsuleCollider2D", "size": [1, 3], "direction": "Horizontal"}]}]})";
    ASSERT_TRUE(world.LoadSceneFromText(scene, "s.json"));
    Object* crate = world.Find("Crate");
    ASSERT_NE(crate, nullptr);
    auto* rb = crate->GetComponent<Rigidbody2D>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->bodyType, RigidbodyType2D::Kinematic);
    EXPECT_EQ(rb->constraints, RigidbodyConstraints2D::FreezeRotation);
    auto* box = crate->GetComponent<BoxCollider2D>();
    EXPECT_TRUE(box->isTrigger);
    EXPECT_EQ(box->size, (Vec2{2, 1}));
    Frames(3);
    EXPECT_NEAR(rb->position().y, 3, 1e-6f);  // kinematic: no fall
    // The box is centred at (0, 3) plus its offset (0, 1), with half sizes 1 and 0.5, so it covers
    // x from -1 to 1 and y from 3.5 to 4.5. The point lies just inside a corner, which a lost
    // offset or size would miss. The query finds it although it is a trigger.
    EXPECT_EQ(Physics2D::OverlapPoint({0.9f, 4.4f}), box);
}

}  // namespace
}  // namespace physicstest
