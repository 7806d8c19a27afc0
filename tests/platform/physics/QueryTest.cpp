/*
 * Asks the 2D world what lies along a ray, under a moving shape or inside an area, against a small
 * fixed scene. The fixture builds the scene and runs one frame before a test body starts. Most
 * expected numbers follow from that scene: the floor's top is at 0, and the enemy and water boxes
 * reach up to y 2. Tests that need more shapes add them on top.
 */
#include "PhysicsTestWorld.h"
#include "platform/physics/CapsuleCollider2D.h"

namespace physicstest {
namespace {

class Queries : public PhysicsWorldTest {
protected:
    // Floor (layer 9) at y 0; an enemy box (layer 10) standing on it at x 5;
    // a water trigger (layer 4) over x -5.
    void SetUp() override {
        // Makes the world current first, which the base fixture does; the objects are built after
        // that.
        PhysicsWorldTest::SetUp();
        floor = Ground(0);
        Object* e = Make("Enemy", {5, 1}, 10);
        enemy = e->AddComponent<BoxCollider2D>();
        enemy->size = {2, 2};
        Object* w = Make("Water", {-5, 1}, 4);
        water = w->AddComponent<BoxCollider2D>();
        water->size = {2, 2};
        water->isTrigger = true;
        Frames(1);
    }

public:
    // Public because a test names them as &Queries::floor. C++ lets a derived class form such a
    // pointer to a protected member only through its own name.
    BoxCollider2D *floor = nullptr, *enemy = nullptr, *water = nullptr;
};

TEST_F(Queries, RaycastHonoursMasksAndReturnsTheNearestHit) {
    struct Case {
        const char* name;
        Vec2 origin, dir;
        float distance;
        uint32_t mask;
        const char* hit;  // object name, or null
        Vec2 point, normal;
    };
    const uint32_t all = kAllLayers;
    // The enemy covers x 4 to 6 and y 0 to 2. Its top is 8 below the ray's start at 10, so a
    // length of 7.5 ends at y 2.5 and misses. The sideways ray meets the flank at x 4. A zero
    // direction counts as a miss.
    const Case cases[] = {
        {"down onto the enemy", {5, 10}, {0, -1}, kInfiniteCast, all, "Enemy", {5, 2}, {0, 1}},
        {"down through the enemy to the floor", {5, 10}, {0, -1}, kInfiniteCast, 1u << 9, "Ground", {5, 0}, {0, 1}},
        {"too short", {5, 10}, {0, -1}, 7.5f, all, nullptr, {}, {}},
        {"sideways into the enemy's flank", {0, 1}, {1, 0}, 100, all, "Enemy", {4, 1}, {-1, 0}},
        {"triggers count", {-5, 10}, {0, -1}, kInfiniteCast, all, "Water", {-5, 2}, {0, 1}},
        {"mask without the floor", {0, 10}, {0, -1}, kInfiniteCast, 1u << 10, nullptr, {}, {}},
        {"zero direction", {0, 10}, {0, 0}, 10, all, nullptr, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit2D h = Physics2D::Raycast(c.origin, c.dir, c.distance, c.mask);
        if (!c.hit) {
            EXPECT_FALSE(h);
            // A miss must also leave the normal at zero, so callers do not read a stale direction.
            EXPECT_EQ(h.normal, (Vec2{0, 0}));
            continue;
        }
        ASSERT_TRUE(h);
        EXPECT_EQ(h.collider->gameObject().name(), c.hit);
        EXPECT_NEAR(h.point.x, c.point.x, 1e-3f);
        EXPECT_NEAR(h.point.y, c.point.y, 1e-3f);
        EXPECT_NEAR(h.normal.x, c.normal.x, 1e-4f);
        EXPECT_NEAR(h.normal.y, c.normal.y, 1e-4f);
        EXPECT_NEAR(h.distance, Vec2::Distance(c.origin, h.point), 1e-3f);
    }
}

// A box lies where its transform puts it, turned, stretched and mirrored,
// and stays there as the transform keeps changing (a tumbling wreck).
TEST_F(Queries, BoxesFollowTheirTurnedScaledAndMirroredTransforms) {
    struct Case {
        const char* name;
        float degrees;
        Vec2 scale;
        float nearX;  // where a ray along y 10 from the west meets the box
    };
    // The box is 2 by 1 and the ray runs through its centre. Turned by 90 degrees the half height
    // of 0.5 faces the ray. At 30 degrees the long side is met first, at 0.5 / sin 30 = 1, before
    // the short side at 1 / cos 30 = 1.15. A scale of -2 gives a half width of 2.
    const Case cases[] = {
        {"plain", 0, {1, 1}, -1},
        {"turned a quarter", 90, {1, 1}, -0.5f},
        {"turned 30 degrees", 30, {1, 1}, -1},
        {"mirrored and stretched", 0, {-2, 1}, -2},
        {"turned and flipped", 90, {1, -1}, -0.5f},
    };
    // The same object is reused for the cases, so each one also tests the change from the previous
    // shape.
    Object* o = Make("Wreck", {0, 10}, 10);
    o->AddComponent<BoxCollider2D>()->size = {2, 1};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        o->transform().SetEulerAngles({0, 0, c.degrees});
        o->transform().SetLocalScale({c.scale.x, c.scale.y, 1});
        // One frame lies between the change and the ray, so the collider can follow its transform.
        Frames(1);
        RaycastHit2D h = Physics2D::Raycast({-10, 10}, {1, 0}, 20, 1u << 10);
        ASSERT_TRUE(h);
        EXPECT_NEAR(h.point.x, c.nearX, 1e-3f);
    }
}

TEST_F(Queries, TriggersAreLeftOutWhenTheSettingSaysSo) {
    Physics2D::SetQueriesHitTriggers(false);
    // With triggers left out the ray goes through the water and reaches the floor beneath it.
    RaycastHit2D h = Physics2D::Raycast({-5, 10}, {0, -1});
    ASSERT_TRUE(h);
    EXPECT_EQ(h.collider, floor);
    EXPECT_EQ(Physics2D::OverlapPoint({-5, 1}), nullptr);
    // Switching back proves that the water was hidden by the setting and not missing.
    Physics2D::SetQueriesHitTriggers(true);
    EXPECT_EQ(Physics2D::OverlapPoint({-5, 1}), water);
}

TEST_F(Queries, RaycastAllListsHitsNearestFirst) {
    auto hits = Physics2D::RaycastAll({5, 10}, {0, -1});
    ASSERT_EQ(hits.size(), 2u);  // each collider where the ray enters it
    EXPECT_EQ(hits[0].collider, enemy);
    EXPECT_EQ(hits.back().collider, floor);
    for (size_t i = 1; i < hits.size(); ++i) EXPECT_LE(hits[i - 1].fraction, hits[i].fraction);
}

TEST_F(Queries, CircleAndBoxCastsStopWhereTheShapeTouches) {
    struct Case {
        const char* name;
        bool box;
        Vec2 origin;
        float size;
        uint32_t mask;
        // A pointer to a member, resolved through this, so a row names the field and the collider
        // is looked up when the case runs.
        BoxCollider2D* Queries::*expected;
        float travel;
    };
    // Size is a radius for circles but a full edge for boxes, so 0.5 and 1.0 both reach 0.5 down
    // and travel 10 - 0.5 = 9.5. Onto the enemy the circle travels 10 - 2 - 1 = 7.
    const Case cases[] = {
        {"circle onto the floor", false, {0, 10}, 0.5f, kAllLayers, &Queries::floor, 9.5f},
        {"circle onto the enemy", false, {5, 10}, 1.0f, kAllLayers, &Queries::enemy, 7.0f},
        {"circle past the enemy on the floor mask", false, {5, 10}, 1.0f, 1u << 9, &Queries::floor, 9.0f},
        {"box onto the floor", true, {0, 10}, 1.0f, 1u << 9, &Queries::floor, 9.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit2D h = c.box ? Physics2D::BoxCast(c.origin, {c.size, c.size}, 0, {0, -1}, kInfiniteCast, c.mask)
                               : Physics2D::CircleCast(c.origin, c.size, {0, -1}, kInfiniteCast, c.mask);
        ASSERT_TRUE(h);
        EXPECT_EQ(h.collider, this->*c.expected);
        EXPECT_NEAR(h.distance, c.travel, 0.02f);
        EXPECT_NEAR(h.normal.y, 1, 1e-3f);
        // The centroid is the middle of the shape at the touch, not the contact point: starting at
        // 10 and travelling 9.5 leaves it at 0.5.
        EXPECT_NEAR(h.centroid.y, c.origin.y - h.distance, 1e-4f);
    }
    RaycastHit2D none = Physics2D::CircleCast({0, 10}, 0.5f, {0, 1});
    EXPECT_FALSE(none);
    // The circle reaches down to -0.3, so it overlaps the floor before it moves; that counts as a
    // hit at fraction 0.
    RaycastHit2D inside = Physics2D::CircleCast({0, 0.2f}, 0.5f, {0, -1}, kInfiniteCast, 1u << 9);
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside.fraction, 0);
}

TEST_F(Queries, OverlapsReportEachColliderOnce) {
    Object* mech = Make("Mech", {0, 1.5f}, 8);
    mech->AddComponent<CapsuleCollider2D>()->size = {1, 3};  // three shapes
    // The circle covers x -2 to 2, short of the enemy at 4 and the water at -4. The capsule counts
    // once although several of its shapes are inside.
    EXPECT_EQ(Physics2D::OverlapCircleAll({0, 1.5f}, 2.0f).size(), 2u);  // capsule and floor
    // Covers x -0.5 to 5.5 and y 0.5 to 1.5: the capsule and the enemy, but not the floor below.
    // The order of the two is left open.
    auto inBox = Physics2D::OverlapBoxAll({2.5f, 1}, {6, 1}, 0);
    ASSERT_EQ(inBox.size(), 2u);
    EXPECT_TRUE(inBox[0] == enemy || inBox[1] == enemy);
    EXPECT_EQ(Physics2D::OverlapCircle({0, 1.5f}, 0.1f, 1u << 8)->gameObject().name(), "Mech");
    EXPECT_EQ(Physics2D::OverlapCircle({0, 5}, 0.5f), nullptr);
    EXPECT_EQ(Physics2D::OverlapBox({5, 1}, {0.5f, 0.5f}, 45), enemy);
    EXPECT_EQ(Physics2D::OverlapPointAll({5, 1}).size(), 1u);
}

}  // namespace
}  // namespace physicstest
