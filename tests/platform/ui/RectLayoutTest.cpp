/*
 * Checks where rectangles end up: the anchor and pivot arithmetic alone, then scale, bad values,
 * canvas scaling and the three layout groups. The first test calls Compute directly on a bare
 * World. The others use the UiTest fixture, where a Step runs the layout and the results are read
 * back as canvasRect, in canvas units, or screenRect, which is the same multiplied by the canvas
 * scaleFactor. Y grows upwards in both, so the top of a rectangle is y + h.
 */
#include "UiTestKit.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace uitest {
namespace {

struct RectCase {
    const char* name;
    Vec2 anchorMin, anchorMax, pivot, pos, size;
    UiRect expected;  // inside a 1000 x 500 parent at (100, 50)
};

// Size is the anchor span times the parent plus sizeDelta, and the pivot decides which point of
// the rectangle sits on the anchored position. With offset pivot the parent's centre is (600,
// 300), so x = 600 - 0.25 * 400 = 500 and y = 300 - 0.75 * 200 = 150. The negative width is
// clamped before the pivot is applied: x stays 600, where -30 would have given 615.
TEST(RectTransformMaths, AnchorsPivotPositionAndSize) {
    const RectCase cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {500, 250, 200, 100}},
        {"bottom-left pivot", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {50, 60}, {110, 70, 50, 60}},
        {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {100, 40}, {990, 500, 100, 40}},
        {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -20}, {120, 60, 960, 480}},
        {"stretched width, fixed height", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 30}, {100, 515, 1000, 30}},
        {"offset pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0, 0}, {400, 200}, {500, 150, 400, 200}},
        {"negative size clamps to zero", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {-30, 10}, {600, 295, 0, 10}},
    };
    World world;
    Object* o = world.CreateObject("r");
    auto* rt = o->AddComponent<RectTransform>();
    for (const auto& c : cases) {
        // One transform serves all the cases, so every input must be set each time or a value
        // would carry over from the case before.
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.pos;
        rt->sizeDelta = c.size;
        rt->Compute({100, 50, 1000, 500}, nullptr);
        EXPECT_EQ(rt->canvasRect(), c.expected) << c.name;
    }
}

// An element's scale grows it about its pivot, and its children with it
// (a pulsing button keeps its icon centred and in proportion).
TEST_F(UiTest, ScaledElementsGrowAboutTheirPivotWithTheirChildren) {
    struct Case {
        Vec3 scale;
        UiRect panel, icon;
    };
    // The pivot stays at (100, 50). At scale 2 the panel is 400 x 200, so it starts at 100 - 200 =
    // -100 and 50 - 100 = -50. At y scale 0.5 the icon is 25 high and starts at 50 - 12.5 = 37.5.
    const Case cases[] = {
        {{1, 1, 1}, {0, 0, 200, 100}, {50, 25, 100, 50}},
        {{2, 2, 1}, {-100, -50, 400, 200}, {0, 0, 200, 100}},
        {{1, 0.5f, 1}, {0, 25, 200, 50}, {50, 37.5f, 100, 25}},
    };
    Object* panel = Element("Panel", nullptr, {0, 0}, {200, 100});
    auto* prt = panel->GetComponent<RectTransform>();
    // Anchoring to the bottom left corner makes the expected numbers independent of the canvas
    // size.
    prt->anchorMin = prt->anchorMax = {0, 0};
    prt->pivot = {0.5f, 0.5f};
    prt->anchoredPosition = {100, 50};
    Object* icon = Element("Icon", panel, {0, 0}, {100, 50});
    for (const Case& c : cases) {
        panel->transform().SetLocalScale(c.scale);
        Step();
        EXPECT_EQ(prt->canvasRect(), c.panel) << c.scale.y;
        EXPECT_EQ(icon->GetComponent<RectTransform>()->canvasRect(), c.icon) << c.scale.y;
    }
}

TEST_F(UiTest, NonFiniteRectValuesAreClampedWithOneLogLine) {
    Object* o = Element("Broken", nullptr, {NAN, 10}, {INFINITY, 50});
    LogCapture log;
    // Three frames with the same bad values: the warning must come once for the element, not once
    // a frame.
    Step(3);
    UiRect r = o->GetComponent<RectTransform>()->canvasRect();
    EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.w));
    EXPECT_LE(r.w, 1e6f);
    EXPECT_EQ(log.Lines(), 1);
    EXPECT_TRUE(log.Contains("Broken"));
}

TEST_F(UiTest, CanvasScalesToWindowShapesAndConvertsPoints) {
    struct Case { Vec2 screen; float scale; };
    // A scale of 0 means that the loop does not check it. That case must stay last, because the
    // check after the loop reads the scale it leaves behind: sqrt(0.649) is about 0.805, which
    // makes the canvas about 2384 x 1788 units.
    const Case cases[] = {{{2960, 1440}, 1}, {{1480, 720}, 0.5f}, {{1920, 1440}, 0}};
    for (const auto& c : cases) {
        ui->SetScreenSize(c.screen);
        Step();
        if (c.scale > 0) {
            EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
        }
        // Any shape: the canvas covers the window exactly.
        EXPECT_NEAR(canvas->size().x * canvas->scaleFactor(), c.screen.x, 1e-2f);
        EXPECT_NEAR(canvas->size().y * canvas->scaleFactor(), c.screen.y, 1e-2f);
        Vec2 p = canvas->ScreenToCanvas({100, 200});
        EXPECT_NEAR(canvas->CanvasToScreen(p).x, 100, 1e-3f);
    }
    // A 4:3 window between width (0.649) and height (1.0) fits: their geometric mean.
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt((1920.0f / 2960.0f) * 1.0f), 1e-4f);
}

// A bottom-right row of three buttons keeps its place on the corner and its
// proportions at two window sizes.
TEST_F(UiTest, HorizontalLayoutPlacesChildrenAtTwoWindowSizes) {
    Object* row = Element("Row", nullptr, {-40, 40}, {1000, 200});
    auto* rrt = row->GetComponent<RectTransform>();
    // Anchor and pivot on the bottom right corner put the right edge at 2960 - 40 = 2920 and the
    // bottom at 40.
    rrt->anchorMin = rrt->anchorMax = rrt->pivot = {1, 0};
    auto* group = row->AddComponent<HorizontalLayoutGroup>();
    group->spacing = 20;
    group->paddingLeft = 10;
    group->childAlignment = TextAnchor::MiddleLeft;
    Object* kids[3];
    for (int i = 0; i < 3; ++i) kids[i] = Element("K" + std::to_string(i), row, {}, {200, 100});

    for (Vec2 screen : {Vec2{2960, 1440}, Vec2{1480, 720}}) {
        ui->SetScreenSize(screen);
        Step();
        float s = canvas->scaleFactor();
        for (int i = 0; i < 3; ++i) {
            UiRect r = kids[i]->GetComponent<RectTransform>()->screenRect();
            // Row spans canvas x 1920..2920, y 40..240; children centred vertically.
            EXPECT_NEAR(r.x, (1920 + 10 + i * 220) * s, 1e-2f) << screen.x << " child " << i;
            // The row is 200 high and a child 100, so 50 is left below it: 40 + 50 = 90. Across,
            // each child starts 200 + 20 after the last, so the third is at 1920 + 10 + 440 =
            // 2370, or 1185 in the half-size window.
            EXPECT_NEAR(r.y, 90 * s, 1e-2f);
            EXPECT_NEAR(r.w, 200 * s, 1e-2f);
            EXPECT_NEAR(r.h, 100 * s, 1e-2f);
        }
    }
}

TEST_F(UiTest, DisabledLayoutGroupLeavesChildrenWhereItPutThem) {
    Object* col = Element("Col", nullptr, {0, 0}, {400, 800});
    auto* group = col->AddComponent<VerticalLayoutGroup>();
    group->spacing = 10;
    group->childControlWidth = group->childForceExpandWidth = true;
    Object* a = Element("A", col, {}, {50, 100});
    Object* b = Element("B", col, {}, {50, 100});
    Step();
    UiRect before = b->GetComponent<RectTransform>()->canvasRect();
    EXPECT_FLOAT_EQ(before.w, 400);  // controlled width fills the column
    // B is below A by its height of 100 plus the spacing of 10.
    EXPECT_FLOAT_EQ(before.y, a->GetComponent<RectTransform>()->canvasRect().y - 110);
    group->SetEnabled(false);
    // While enabled, the group would place B again in the next Step and this position would be
    // lost.
    b->GetComponent<RectTransform>()->SetCanvasPosition({100, 100});
    Step();
    EXPECT_EQ(b->GetComponent<RectTransform>()->canvasPosition(), (Vec2{100, 100}));
}

TEST_F(UiTest, GridFillsRowsFromUpperLeft) {
    Object* grid = Element("Grid", nullptr, {0, 0}, {1000, 1000});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {100, 50};
    g->spacing = {10, 20};
    g->constraint = GridConstraint::FixedColumnCount;
    g->constraintCount = 2;
    Object* cells[3];
    for (int i = 0; i < 3; ++i) cells[i] = Element("C" + std::to_string(i), grid, {}, {1, 1});
    Step();
    UiRect top = grid->GetComponent<RectTransform>()->canvasRect();
    UiRect c2 = cells[2]->GetComponent<RectTransform>()->canvasRect();
    UiRect c1 = cells[1]->GetComponent<RectTransform>()->canvasRect();
    // Cells take cellSize, not their own 1 x 1. C1 is second in the first row, at 100 + 10 across.
    // C2 wraps to the second row, whose bottom is 50 + 20 + 50 = 120 below the top.
    EXPECT_EQ(c1, (UiRect{top.x + 110, top.y + top.h - 50, 100, 50}));
    EXPECT_EQ(c2, (UiRect{top.x, top.y + top.h - 120, 100, 50}));
}

}  // namespace
}  // namespace uitest
