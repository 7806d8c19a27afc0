// Renderers in a world: per-instance materials, draw order and view calls.
#include <gtest/gtest.h>

#include "RenderTestWorld.h"
#include "platform/core/Log.h"
#include "platform/render/ShapeRenderer.h"

namespace engine {
namespace {
using test::RenderWorld;

// Steps small worlds against the recording backend and checks what the renderers submitted, by
// object name, instead of looking at pixels. A test registers the box art first, then builds a
// RenderWorld, adds boxes with this helper and calls Step; the records it reads describe the frame
// just drawn. The returned renderer belongs to its object in the world, so it must not be used
// after that world is gone.
ShapeRenderer* AddBox(World& w, const std::string& name, Vec3 at, const std::string& art = "TestBox") {
    Object* o = w.CreateObject(name);
    o->transform().SetPosition(at);
    auto* r = o->AddComponent<ShapeRenderer>();
    r->SetArt(art, "box");
    return r;
}

TEST(Materials, WritingOneRenderersMaterialLeavesItsSiblingsAlone) {
    test::BoxArt("TestBox");
    RenderWorld rw;
    ShapeRenderer* a = AddBox(rw.world, "EnemyA", {-2, 0, 0});
    ShapeRenderer* b = AddBox(rw.world, "EnemyB", {2, 0, 0});
    // Compares addresses: both boxes must start on the very same material object, or the
    // separation checked below would prove nothing.
    ASSERT_EQ(&a->sharedMaterial(), &b->sharedMaterial());
    // Asking for material() separates this renderer from the shared one, so red reaches EnemyA
    // while EnemyB and the shared material stay white.
    a->material().SetColor("_Color", Color::Red());
    rw.Step();
    ASSERT_NE(rw.screen.Find("EnemyA"), nullptr);
    ASSERT_NE(rw.screen.Find("EnemyB"), nullptr);
    EXPECT_EQ(rw.screen.Find("EnemyA")->color, Color::Red());
    EXPECT_EQ(rw.screen.Find("EnemyB")->color, Color::White());
    EXPECT_EQ(b->sharedMaterial().color(), Color::White());
    // Writing the shared material reaches every renderer still using it.
    b->sharedMaterial().SetColor("_Color", Color(0, 1, 0, 1));
    rw.Step();
    EXPECT_EQ(rw.screen.Find("EnemyB")->color, Color(0, 1, 0, 1));
    EXPECT_EQ(rw.screen.Find("EnemyA")->color, Color::Red());
    // Puts the shared colour back to white, so green cannot carry over if the material outlives
    // this world.
    b->sharedMaterial().SetColor("_Color", Color::White());
}

TEST(Drawing, SortsByLayerThenOrderThenFarToNear) {
    test::BoxArt("TestBox");
    RenderWorld rw;
    ShapeRenderer* nearDefault = AddBox(rw.world, "Near", {0, 0, 0});
    AddBox(rw.world, "Far", {0, 0, 20});
    ShapeRenderer* front = AddBox(rw.world, "Front", {0, 0, 30});
    front->sortingOrder = 5;
    ShapeRenderer* sky = AddBox(rw.world, "Sky", {0, 0, -5});
    // The layer is changed while the object is inactive, so it must be in effect once the object
    // is active again.
    sky->gameObject().SetActive(false);
    sky->sortingLayer = "Background";
    sky->gameObject().SetActive(true);
    (void)nearDefault;
    rw.Step();
    std::vector<std::string> order;
    for (const auto& r : rw.screen.records()) order.emplace_back(rw.screen.Label(r));
    // Layer beats order, and order beats depth. Sky is nearest to the camera at 5 units but comes
    // first through its layer; Front is farthest at 40 but comes last through order 5. Far at 30
    // and Near at 10 tie on both, so the farther one is drawn first.
    EXPECT_EQ(order, (std::vector<std::string>{"Sky", "Far", "Near", "Front"}));
}

TEST(Drawing, DepthGivesParallaxOnScreen) {
    test::BoxArt("TestBox");
    RenderWorld rw;
    AddBox(rw.world, "Near", {0, 0, 0});
    AddBox(rw.world, "Far", {0, 0, 30});
    rw.Step();
    // Positions and widths are copied out as numbers because the next Step draws a new frame.
    float nearX0 = rw.screen.Find("Near")->bounds.x, farX0 = rw.screen.Find("Far")->bounds.x;
    float nearW = rw.screen.Find("Near")->bounds.w, farW = rw.screen.Find("Far")->bounds.w;
    EXPECT_NEAR(nearW / farW, 4.0f, 0.01f);  // distances 10 and 40
    rw.camera->transform().SetPosition({1, 0, -10});
    rw.Step();
    float nearShift = nearX0 - rw.screen.Find("Near")->bounds.x;
    float farShift = farX0 - rw.screen.Find("Far")->bounds.x;
    EXPECT_GT(farShift, 0);
    // Moving the camera one unit right shifts a box left in proportion to 1/distance: 1/10 against
    // 1/40, a ratio of 4.
    EXPECT_NEAR(nearShift / farShift, 4.0f, 0.01f);
}

// Counts the view calls its object gets.
class ViewCounter : public Component {
public:
    int seen = 0, unseen = 0;
    void OnBecameVisible() override { ++seen; }
    void OnBecameInvisible() override { ++unseen; }
};

TEST(ViewCalls, EnterAndLeaveFireOnceWhenTheCameraMoves) {
    test::BoxArt("TestBox");
    RenderWorld rw;
    ShapeRenderer* r = AddBox(rw.world, "Watched", {0, 0, 0});
    auto* counter = r->gameObject().AddComponent<ViewCounter>();
    rw.Step(3);
    // Three frames in view still give one call, because the call marks the change and not the
    // state.
    EXPECT_EQ(counter->seen, 1);
    EXPECT_EQ(counter->unseen, 0);
    EXPECT_TRUE(r->isVisible());
    rw.camera->transform().SetPosition({100, 0, -10});
    rw.Step(3);
    EXPECT_EQ(counter->unseen, 1);
    EXPECT_FALSE(r->isVisible());
    // Half a unit off centre is enough to bring the box back into view, which counts as a second
    // entry.
    rw.camera->transform().SetPosition({0.5f, 0, -10});
    rw.Step(2);
    EXPECT_EQ(counter->seen, 2);
    EXPECT_EQ(counter->unseen, 1);
}

TEST(ViewCalls, DeactivationHidesWithoutACallAndReactivationIsSeenAgain) {
    test::BoxArt("TestBox");
    RenderWorld rw;
    ShapeRenderer* r = AddBox(rw.world, "Pooled", {0, 0, 0});
    auto* counter = r->gameObject().AddComponent<ViewCounter>();
    rw.Step();
    r->gameObject().SetActive(false);
    rw.Step(2);
    EXPECT_EQ(counter->unseen, 0);
    r->gameObject().SetActive(true);
    rw.Step();
    // Hiding by deactivation made no leave call, yet the renderer must forget it was visible, or
    // reactivation would not raise this count from 1 to 2.
    EXPECT_EQ(counter->seen, 2);
}

TEST(Drawing, AMissingPartIsReportedOnceAndDrawsNothing) {
    test::BoxArt("TestBox");
    RenderWorld rw;
    LogCapture log;
    ShapeRenderer* r = AddBox(rw.world, "Ghost", {0, 0, 0});
    // Replaces the valid part that AddBox set, before the first frame has drawn it.
    r->SetArt("TestBox", "wing");
    rw.Step(3);
    EXPECT_TRUE(log.Contains("no part \"wing\""));
    // Three frames try to draw the missing part, but the log must not grow with the frame count.
    EXPECT_EQ(log.Lines(), 1);
    EXPECT_EQ(rw.screen.Find("Ghost"), nullptr);
}

}  // namespace
}  // namespace engine
