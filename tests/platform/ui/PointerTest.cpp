/*
 * Checks how fingers and the mouse reach controls: hit testing, pairing a press with its release,
 * hover, tints, and what input does once widgets are destroyed. The tests share the world, canvas,
 * root, event system object and ui of the UiTest fixture. They build widgets, run a Step to lay
 * them out, send pointer phases by id, then read probes, listeners or the ui itself. MakeButton
 * places a button relative to the canvas centre while pointers use screen positions, so CentreOf
 * converts between the two.
 */
#include "UiTestKit.h"
#include "platform/ui/UiDispatch.h"
#include "platform/ui/UiTargets.h"

namespace uitest {
namespace {

using Seen = std::vector<std::string>;

// One finger holds a control while another taps a second one: each control
// sees only its own finger, and the held one stays down throughout.
TEST_F(UiTest, TwoFingersHoldOneButtonAndTapAnother) {
    Button* stick = MakeButton("Stick", {-1000, -400});
    Button* shoot = MakeButton("Shoot", {1000, -400});
    auto* stickProbe = stick->gameObject().AddComponent<Probe>();
    auto* shootProbe = shoot->gameObject().AddComponent<Probe>();
    int clicks = 0;
    shoot->clicked.AddListener([&] { ++clicks; });
    Step();
    Vec2 a = CentreOf(&stick->gameObject()), b = CentreOf(&shoot->gameObject());

    Send(3, PointerPhase::Down, a);
    Step();
    // This small move stays on the stick, so it adds one drag and no exit. Finger 7 goes down in
    // the same step, so events of two ids arrive together and must still be kept apart.
    Send(3, PointerPhase::Move, a + Vec2{30, 10});
    Send(7, PointerPhase::Down, b);
    Step();
    EXPECT_TRUE(stick->isPressed());
    EXPECT_TRUE(shoot->isPressed());
    EXPECT_TRUE(ui->IsPointerOverUI(3));
    EXPECT_TRUE(ui->IsPointerOverUI(7));
    Send(7, PointerPhase::Up, b);
    Step();
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(stick->isPressed());
    EXPECT_FALSE(shoot->isPressed());
    Send(3, PointerPhase::Up, a);
    Step();
    // The order is part of the check: enter comes before down, up before click, and a lifted
    // finger also leaves, so exit is last. Finger 7 never moved, so its list has no drag.
    EXPECT_EQ(stickProbe->seen, (Seen{"enter:3", "down:3", "drag:3", "up:3", "click:3", "exit:3"}));
    EXPECT_EQ(shootProbe->seen, (Seen{"enter:7", "down:7", "up:7", "click:7", "exit:7"}));
}

// Both buttons count into the same variable, so zero rules out a click on the one pressed as well
// as on the one released over.
TEST_F(UiTest, ClickNeedsDownAndUpOnTheSameElement) {
    Button* left = MakeButton("Left", {-400, 0});
    Button* right = MakeButton("Right", {400, 0});
    int clicks = 0;
    left->clicked.AddListener([&] { ++clicks; });
    right->clicked.AddListener([&] { ++clicks; });
    Step();
    Send(1, PointerPhase::Down, CentreOf(&left->gameObject()));
    Step();
    Send(1, PointerPhase::Move, CentreOf(&right->gameObject()));
    Send(1, PointerPhase::Up, CentreOf(&right->gameObject()));
    Step();
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiTest, MouseGetsEnterAndExitAndTheTopmostSiblingCatchesThePointer) {
    Button* under = MakeButton("Under", {0, 0});
    Button* over = MakeButton("Over", {100, 0});  // later sibling: drawn on top
    auto* underProbe = under->gameObject().AddComponent<Probe>();
    auto* overProbe = over->gameObject().AddComponent<Probe>();
    Step();
    // 120 left of the centre of Under is a point that Over does not catch, so Under gets its enter
    // first.
    Send(kMousePointerId, PointerPhase::Move, CentreOf(&under->gameObject()) + Vec2{-120, 0});
    Step();
    // This point lies in both buttons. Only the upper one has the pointer, so Under gets its exit
    // although the mouse is still inside its rectangle.
    Send(kMousePointerId, PointerPhase::Move, CentreOf(&over->gameObject()));  // overlap
    Step();
    // A spot near the window's corner, clear of both buttons, which gives Over its exit and leaves
    // the mouse off the interface.
    Send(kMousePointerId, PointerPhase::Move, {5, 5});
    Step();
    EXPECT_EQ(underProbe->seen, (Seen{"enter:-1", "exit:-1"}));
    EXPECT_EQ(overProbe->seen, (Seen{"enter:-1", "exit:-1"}));
    EXPECT_FALSE(ui->IsPointerOverUI(kMousePointerId));
}

TEST_F(UiTest, HigherSortOrderCanvasIsOnTop) {
    MakeButton("Back", {0, 0});
    Object* front = world.CreateObject("Front");
    front->AddComponent<Canvas>()->sortOrder = 5;
    front->AddComponent<RectTransform>();
    // Both canvases have something at the centre of the window, so the hit depends on 10 against 5
    // alone.
    canvas->sortOrder = 10;  // the first canvas now sorts above
    Object* f = Element("FrontPanel", front, {0, 0}, {300, 180});
    f->AddComponent<Image>();
    Step();
    // HitTest gives the topmost element itself, here the button's label. PointerTargetOf, used
    // further down, is what leads from such a hit to the button.
    EXPECT_EQ(ui->HitTest({1480, 720})->name(), "BackLabel");
}


TEST_F(UiTest, InteractableOffMeansNoClickAndTheDisabledTint) {
    Button* b = MakeButton("Buy", {0, 0});
    b->interactable = false;
    b->disabledColor = Color(0.5f, 0.5f, 0.5f, 0.5f);
    int clicks = 0;
    b->clicked.AddListener([&] { ++clicks; });
    Step();
    Tap(2, CentreOf(&b->gameObject()));
    EXPECT_EQ(clicks, 0);
    // Commands carry the id of the object that drew them, which tells the button's own panel from
    // the label, a separate object.
    const UiDrawCommand* panel = nullptr;
    for (const auto& c : ui->drawList().commands())
        if (c.source == b->gameObject().id()) panel = &c;
    ASSERT_NE(panel, nullptr);
    // The tint multiplies every channel, alpha included: an image colour of (0.1, 0.1, 0.15, 0.8)
    // times 0.5 comes to exactly this.
    EXPECT_EQ(panel->color, (Color(0.05f, 0.05f, 0.075f, 0.4f)));
    b->interactable = true;
    Tap(2, CentreOf(&b->gameObject()));
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, PressedTintShowsWhileHeld) {
    Button* b = MakeButton("Fire", {0, 0});
    b->pressedColor = Color(0.5f, 1, 1, 1);
    Step();
    Send(4, PointerPhase::Down, CentreOf(&b->gameObject()));
    Step();
    EXPECT_EQ(b->state(), SelectableState::Pressed);
    EXPECT_EQ(b->gameObject().GetComponent<Image>()->tint(), b->pressedColor);
    Send(4, PointerPhase::Up, CentreOf(&b->gameObject()));
    Step();
    // The press also selected the button, and the selection outlasts the release, so the tint goes
    // to highlighted and not back to normal.
    EXPECT_EQ(b->gameObject().GetComponent<Image>()->tint(), b->highlightedColor);  // now selected
}

TEST_F(UiTest, WithoutAnEventSystemInputIsDroppedAndPausedTimeStillDispatches) {
    Button* b = MakeButton("Resume", {0, 0});
    int clicks = 0;
    b->clicked.AddListener([&] { ++clicks; });
    // A paused game still needs its menus, so dispatch must not depend on scaled time.
    world.time().timeScale = 0;
    Step();
    Tap(1, CentreOf(&b->gameObject()));
    EXPECT_EQ(clicks, 1);
    world.Destroy(events);
    // Destruction takes effect at the end of a frame, so this Step is needed before the tap that
    // has to be dropped.
    Step();
    Tap(1, CentreOf(&b->gameObject()));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ui->eventSystem(), nullptr);
    EXPECT_FALSE(ui->IsPointerOverUI(1));
}

TEST_F(UiTest, TouchesOnBareWorldAreNotOverTheInterface) {
    Button* b = MakeButton("Jump", {0, 0});
    Step();
    Send(5, PointerPhase::Down, {10, 10});
    Send(6, PointerPhase::Down, CentreOf(&b->gameObject()));
    Step();
    EXPECT_FALSE(ui->IsPointerOverUI(5));
    EXPECT_TRUE(ui->IsPointerOverUI(6));
}

}  // namespace
}  // namespace uitest

namespace uitest {
namespace {

// The frame's end destroys what was laid out; until the next layout, a hit
// test and the bot's tap targets see only what is still there.
TEST_F(UiTest, WhatTheFrameEndDestroyedIsNeitherHitNorTapped) {
    Button* under = MakeButton("Under", {0, 0});
    Button* over = MakeButton("Over", {100, 0});  // drawn on top, overlapping
    Step();
    // Over sits 100 to the right of Under, so this is the centre of Under, covered by Over while
    // that exists.
    Vec2 shared = CentreOf(&over->gameObject()) + Vec2{-100, 0};
    ASSERT_EQ(PointerTargetOf(ui->HitTest(shared)), &over->gameObject());
    world.Destroy(&over->gameObject());
    Step();  // laid out with it, destroyed at the end
    Object* hit = ui->HitTest(shared);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(PointerTargetOf(hit), &under->gameObject());
    std::vector<UiRect> targets;
    CollectTapTargets(world, *ui, targets);
    ASSERT_EQ(targets.size(), 1u);
    EXPECT_TRUE(targets[0].Contains(CentreOf(&under->gameObject())));
}

// A scene change frees every widget at once and builds new ones, often in
// the same memory: before the next layout no old widget answers a hit test.
TEST_F(UiTest, AfterEveryWidgetIsReplacedNoOldOneIsHit) {
    std::vector<Object*> old;
    for (int i = 0; i < 8; ++i) old.push_back(&MakeButton("Old" + std::to_string(i), {-1200.0f + 300 * i, 0})->gameObject());
    Step();
    std::vector<Vec2> spots;
    for (Object* o : old) spots.push_back(CentreOf(o));
    // The loop runs over a copy of the child list, so it does not depend on what Destroy does to
    // the original.
    for (Transform* t : std::vector<Transform*>(root->transform().children())) world.Destroy(&t->gameObject());
    Step();
    for (int i = 0; i < 8; ++i) MakeButton("New" + std::to_string(i), {-1200.0f + 300 * i, 0});
    // The new buttons stand at the same places but have not been laid out, so the right answer is
    // nothing at all, neither old nor new.
    for (size_t i = 0; i < spots.size(); ++i) EXPECT_EQ(ui->HitTest(spots[i]), nullptr) << i;
    Step();
    for (size_t i = 0; i < spots.size(); ++i)
        EXPECT_EQ(PointerTargetOf(ui->HitTest(spots[i]))->name(), "New" + std::to_string(i));
}

}  // namespace
}  // namespace uitest
