/*
 * Gives the physics layer invalid or awkward data and checks that it is refused, repaired or
 * ignored, with a log message where one is due. Colliders are built with their fields already
 * wrong, then frames are run, because the shape is judged while the world runs. Direct calls with
 * NaN or infinity, broken settings and unknown material names are covered the same way. LogCapture
 * collects the messages, so where it is created decides which ones are counted.
 */
#include <cmath>

#include "PhysicsTestWorld.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"

namespace physicstest {
namespace {

class BadShapes : public PhysicsWorldTest {};

const float kNaN = std::nanf("");

TEST_F(BadShapes, DegenerateShapesAreRefusedWithOneLogLine) {
    struct Case {
        const char* name;
        // Builds the collider and sets its fields in one go, before any frame runs, so no valid
        // shape exists even briefly.
        std::function<Collider2D*(Object&)> make;
        const char* message;
    };
    const Case cases[] = {
        {"zero box", [](Object& o) { auto* b = o.AddComponent<BoxCollider2D>(); b->size = {0, 1}; return b; },
         "box size"},
        {"NaN box", [](Object& o) { auto* b = o.AddComponent<BoxCollider2D>(); b->size = {kNaN, 1}; return b; },
         "box size"},
        {"negative radius",
         [](Object& o) { auto* c = o.AddComponent<CircleCollider2D>(); c->radius = -1; return c; }, "circle"},
        {"infinite radius",
         [](Object& o) { auto* c = o.AddComponent<CircleCollider2D>(); c->radius = INFINITY; return c; }, "circle"},
        {"two-point polygon",
         [](Object& o) { auto* p = o.AddComponent<PolygonCollider2D>(); p->points = {{0, 0}, {1, 0}}; return p; },
         "needs 3 points"},
        {"flat polygon",
         [](Object& o) {
             auto* p = o.AddComponent<PolygonCollider2D>();
             // Four points pass the count check, but the last is only 1e-9 above the line of the
             // others. The enclosed area is about 1e-9, too little for a solid shape.
             p->points = {{0, 0}, {1, 0}, {2, 0}, {3, 1e-9f}};
             return p;
         },
         "no area"},
        {"polygon with a NaN point",
         [](Object& o) {
             auto* p = o.AddComponent<PolygonCollider2D>();
             p->points = {{0, 0}, {1, 0}, {kNaN, 1}};
             return p;
         },
         "not a finite number"},
        {"edge of one repeated point",
         [](Object& o) { auto* e = o.AddComponent<EdgeCollider2D>(); e->points = {{1, 1}, {1, 1}}; return e; },
         "2 distinct points"},
        {"absurd size", [](Object& o) { auto* b = o.AddComponent<BoxCollider2D>(); b->size = {1e9f, 1}; return b; },
         "within range"},
        {"zero scale",
         [](Object& o) {
             // The radius keeps its valid default here, so the refusal has to come from the size
             // after scaling, which is zero.
             o.transform().SetLocalScale({0, 0, 1});
             return o.AddComponent<CircleCollider2D>();
         },
         "circle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* o = Make(std::string("Bad ") + c.name, {0, 0});
        // Opened before the collider is added and closed at the end of the pass, so it counts this
        // case's messages and no others.
        LogCapture cap;
        Collider2D* col = c.make(*o);
        Frames(3);  // the problem is reported once, not every step
        EXPECT_EQ(cap.Lines(), 1) << cap.Text();
        EXPECT_TRUE(cap.Contains(c.message)) << cap.Text();
        // The object's name must be in the message, as the same mistake could sit on many objects
        // in a scene.
        EXPECT_TRUE(cap.Contains(o->name())) << cap.Text();
        EXPECT_FALSE(col->hasShape());
        world.Destroy(o);
        Frames(1);
    }
}

TEST_F(BadShapes, AwkwardPolygonsAreRepaired) {
    struct Case {
        const char* name;
        std::vector<Vec2> points;
        int logLines;
        // One point the finished shape must cover and one it must not, which tells a correct
        // repair from a shape that merely exists.
        Vec2 inside, outside;
    };
    // Twenty points on a circle of radius 2, one every 18 degrees. The outside probe (1.9, 1.9)
    // lies within the circle's bounding box but about 2.69 from the centre, so replacing the
    // circle by a box would be caught.
    std::vector<Vec2> circle;
    for (int i = 0; i < 20; ++i)
        circle.push_back({2 * std::cos(static_cast<float>(i) * kPi / 10), 2 * std::sin(static_cast<float>(i) * kPi / 10)});
    // Only the concave outline costs a log line. Reversed winding, surplus points and repeated
    // points are dealt with silently.
    const Case cases[] = {
        // An L: the notch must stay empty.
        {"concave", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 1, {0.5f, 1.5f}, {1.5f, 1.5f}},
        {"clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 0, {0.5f, 0.5f}, {1.5f, 0.5f}},
        {"more points than a shape holds", circle, 0, {1.8f, 0.3f}, {1.9f, 1.9f}},
        {"repeated points", {{0, 0}, {0, 0}, {1, 0}, {1, 1}, {1, 1}, {0, 1}}, 0, {0.5f, 0.5f}, {1.5f, 0.5f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Object* o = Make("Rock", {0, 0});
        LogCapture cap;
        auto* p = o->AddComponent<PolygonCollider2D>();
        p->points = c.points;
        Frames(1);
        EXPECT_EQ(cap.Lines(), c.logLines) << cap.Text();
        EXPECT_TRUE(p->hasShape());
        EXPECT_TRUE(p->OverlapPoint(c.inside));
        EXPECT_FALSE(p->OverlapPoint(c.outside));
        world.Destroy(o);
        Frames(1);
    }
}

TEST_F(BadShapes, NonFiniteInputsAreIgnoredWithALogLine) {
    Rigidbody2D* rb = Ball("Ball", {0, 5});
    Frames(1);
    LogCapture cap;
    rb->SetVelocity({kNaN, 0});
    rb->AddForce({INFINITY, 0});
    rb->MovePosition({0, kNaN});
    rb->mass = -3;
    rb->transform().SetPosition({kNaN, 0, 0});
    Physics2D::Raycast({kNaN, 0}, {0, -1});
    Physics2D::SetGravity({0, INFINITY});
    // The mass is assigned straight to a field, so nothing can object until a frame reads it. The
    // frames also give a bad value time to spread into position or velocity.
    Frames(5);
    EXPECT_GE(cap.Lines(), 6) << cap.Text();
    EXPECT_TRUE(math::IsFinite(rb->position()));
    EXPECT_TRUE(math::IsFinite(rb->velocity()));
    EXPECT_EQ(rb->mass, 1);  // repaired to the default
}

TEST_F(BadShapes, BrokenSettingsKeepDefaultsAndNameTheKey) {
    LogCapture cap;
    // Three separate mistakes in one text: a vector with a string in it, an unknown layer name and
    // a negative friction. All three must be reported, so reading goes on after the first.
    Settings(R"({"gravity": [0, "down"], "collisionMatrix": {"ignore": [["Player", "Nowhere"]]},
                 "materials": {"Ice": {"friction": -1}}})");
    // The valid 0 for x is not combined with anything: the whole vector falls back to its default.
    EXPECT_EQ(Physics2D::gravity(), (Vec2{0, -9.81f}));
    EXPECT_TRUE(cap.Contains("physics.gravity"));
    EXPECT_TRUE(cap.Contains("physics.collisionMatrix.ignore[0]"));
    EXPECT_TRUE(cap.Contains("physics.materials.Ice.friction"));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 9));
}

TEST_F(BadShapes, MaterialsComeFromSettingsByName) {
    Settings(R"({"materials": {"Bouncy": {"friction": 0, "bounciness": 1}}})");
    Ground(0);
    Rigidbody2D* ball = Ball("Ball", {0, 3});
    ball->GetComponent<CircleCollider2D>()->sharedMaterial = "Bouncy";
    // At 0.02 s a frame this is 1.2 s. A fall from height 3 takes at most about 0.78 s, so the
    // first bounce is over and the ball is on its way up again.
    Frames(60);
    float best = 0;
    // Tracks the highest point of the next 1.2 s. The top of the bounce comes at twice the fall
    // time, at most about 1.56 s after the start, and so falls inside this window.
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        best = std::max(best, ball->position().y);
    }
    EXPECT_GT(best, 2.5f);  // keeps bouncing near its start height
    LogCapture cap;
    // Changing the name on a live collider is noticed when the next frame runs, without any
    // explicit call to apply it.
    ball->GetComponent<CircleCollider2D>()->sharedMaterial = "Missing";
    Frames(1);
    EXPECT_TRUE(cap.Contains("unknown material \"Missing\""));
}

}  // namespace
}  // namespace physicstest
