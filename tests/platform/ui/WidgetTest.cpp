/*
 * Checks the widgets and what they draw: toggles, sliders, keyboard and controller navigation,
 * back buttons, the selected edge, and the text, fill, clip and glyph data in the draw list.
 * Listeners record events in local variables, so a test can check their order and number as well
 * as the final state. Tap and Nav are followed directly by checks, while changes to the scene or
 * the window size need a Step first. Expected positions follow from a canvas whose centre is
 * (1480, 720) at scale 1.
 */
#include "UiTestKit.h"
#include "platform/ui/CurvedText.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/ToggleGroup.h"

namespace uitest {
namespace {

TEST_F(UiTest, ToggleFiresOnChangeFromCodeAndFromClicks) {
    Object* o = Element("Shake", nullptr, {0, 0}, {200, 200});
    o->AddComponent<Image>();
    auto* t = o->AddComponent<Toggle>();
    Object* check = Element("Check", o, {}, {100, 100});
    auto* mark = check->AddComponent<Image>();
    t->graphic = mark;
    std::vector<bool> changes;
    t->valueChanged.AddListener([&](bool on) { changes.push_back(on); });
    Step();
    EXPECT_FALSE(mark->enabled());
    // SetIsOn takes effect at once: the mark is enabled and the listener called with no Step in
    // between.
    t->SetIsOn(true);
    t->SetIsOn(true);  // no change, no event
    EXPECT_TRUE(mark->enabled());
    // The check mark covers this point, and the tap still reaches the toggle that is its parent.
    Tap(1, CentreOf(o));
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
    EXPECT_FALSE(t->isOn);
}

TEST_F(UiTest, ToggleGroupKeepsExactlyOneOn) {
    auto* group = root->AddComponent<ToggleGroup>();
    Toggle* t[2];
    for (int i = 0; i < 2; ++i) {
        Object* o = Element("T" + std::to_string(i), nullptr, {i * 400.0f, 0}, {200, 200});
        o->AddComponent<Image>();
        t[i] = o->AddComponent<Toggle>();
        t[i]->group = group;
    }
    Step();
    // Turning on the second toggle has to turn off the first, through the group they share.
    t[0]->SetIsOn(true);
    t[1]->SetIsOn(true);
    EXPECT_FALSE(t[0]->isOn);
    t[1]->SetIsOn(false);  // the last one on stays on
    EXPECT_TRUE(t[1]->isOn);
}

// Collects what the slider's listeners report. They hold a reference to the rig, so it must stay
// alive while the slider can still fire.
struct SliderRig {
    Slider* slider;
    RectTransform* fill;
    std::vector<float> values;
    int endDrags = 0, ups = 0;
};

TEST_F(UiTest, SliderFiresOnCodeSetAndPointerDragThenEndOfDragAndUp) {
    Object* o = Element("Volume", nullptr, {0, 0}, {1000, 100});
    o->AddComponent<Image>();
    SliderRig r{o->AddComponent<Slider>(), nullptr, {}, 0, 0};
    Object* fill = Element("Fill", o, {}, {});
    r.fill = fill->GetComponent<RectTransform>();
    r.slider->fillRect = r.fill;
    r.slider->valueChanged.AddListener([&](float v) { r.values.push_back(v); });
    r.slider->dragEnded.AddListener([&] { ++r.endDrags; });
    r.slider->pointerReleased.AddListener([&] { ++r.ups; });
    Step();
    r.slider->SetValue(0.25f);
    r.slider->SetValue(7);    // clamped to max
    r.slider->SetValue(NAN);  // bad input goes to min
    // Each call fires with the value after clamping, not the one passed in, so 7 is reported as 1
    // and NAN as 0.
    EXPECT_EQ(r.values, (std::vector<float>{0.25f, 1, 0}));
    // The slider now stands at 0. Clearing the list lets the pointer part be checked by itself.
    r.values.clear();
    UiRect sr = o->GetComponent<RectTransform>()->screenRect();
    // Pressing the bar already sets the value: halfway along gives 0.5 before any movement.
    Send(2, PointerPhase::Down, {sr.x + sr.w * 0.5f, sr.center().y});
    Step();
    // The bar is 100 high, so 300 above its centre is well outside. The drag belongs to the press,
    // and only x counts: 0.75.
    Send(2, PointerPhase::Move, {sr.x + sr.w * 0.75f, sr.center().y + 300});  // off the bar still drags
    Step();
    // Released where the last move ended, so no third value is reported, only the end of the drag
    // and the release.
    Send(2, PointerPhase::Up, {sr.x + sr.w * 0.75f, sr.center().y + 300});
    Step();
    EXPECT_EQ(r.values, (std::vector<float>{0.5f, 0.75f}));
    EXPECT_EQ(r.endDrags, 1);
    EXPECT_EQ(r.ups, 1);
    // 0.75 of the 1000 wide bar.
    EXPECT_FLOAT_EQ(r.fill->canvasRect().w, 750);  // the fill follows the value
}

TEST_F(UiTest, WholeNumberSliderStepsByNavigation) {
    Object* o = Element("Rate", nullptr, {0, 0}, {600, 80});
    o->AddComponent<Image>();
    auto* s = o->AddComponent<Slider>();
    s->minValue = 0;
    s->maxValue = 4;
    s->wholeNumbers = true;
    Step();
    // Whole numbers round on the way in, so the navigation below starts from 2.
    s->SetValue(2.4f);
    EXPECT_FLOAT_EQ(s->value, 2);
    events->GetComponent<EventSystem>()->SetSelected(o);
    Nav(NavCommand::Right);
    Nav(NavCommand::Right);
    // The steps go 3, 4 and then nowhere, since 4 is the maximum.
    Nav(NavCommand::Right);
    EXPECT_FLOAT_EQ(s->value, 4);
}

TEST_F(UiTest, NavigationMovesByGeometrySubmitClicksCancelGoesBack) {
    Button* play = MakeButton("Play", {-500, 0});
    Button* shop = MakeButton("Shop", {0, 0});
    Button* quit = MakeButton("Quit", {0, -400});
    std::string pressed;
    // Each listener takes its own copy of b, because the loop variable is gone by the time a click
    // comes.
    for (Button* b : {play, shop, quit}) b->clicked.AddListener([&pressed, b] { pressed += b->gameObject().name(); });
    auto* es = events->GetComponent<EventSystem>();
    int backs = 0;
    es->cancelled.AddListener([&] { ++backs; });
    es->firstSelected = &play->gameObject();
    Step();
    // With nothing selected, the command only selects firstSelected. Had Down also moved, the
    // selection would not be on Play.
    Nav(NavCommand::Down);  // first command shows the start
    EXPECT_EQ(es->selected(), &play->gameObject());
    EXPECT_EQ(play->state(), SelectableState::Highlighted);
    // Quit is also further right than Play, but it lies 400 lower. Shop, on the same line, is the
    // one chosen.
    Nav(NavCommand::Right);
    EXPECT_EQ(es->selected(), &shop->gameObject());
    Nav(NavCommand::Right);  // nothing further right: stays
    EXPECT_EQ(es->selected(), &shop->gameObject());
    Nav(NavCommand::Down);
    EXPECT_EQ(es->selected(), &quit->gameObject());
    Nav(NavCommand::Submit);
    EXPECT_EQ(pressed, "Quit");
    // A control that cannot be used loses the selection. Up therefore does not move from Quit to
    // Shop but selects firstSelected again.
    quit->interactable = false;
    Nav(NavCommand::Up);  // the selection was lost: starts again
    EXPECT_EQ(es->selected(), &play->gameObject());
    // No button here is marked as back, so the event system's own cancelled event fires.
    Nav(NavCommand::Cancel);
    EXPECT_EQ(backs, 1);
}

// Escape (or the pad's back button) presses the topmost shown back button,
// one per press; with none shown, the scene's own back action runs.
TEST_F(UiTest, CancelPressesTheTopmostShownBackButtonOnePanelAPress) {
    Object* options = Element("Options", nullptr, {0, 0}, {1000, 1000});
    Object* page = Element("Page", nullptr, {0, 0}, {1000, 1000});  // drawn over the options
    Button* optionsBack = MakeButton("OptionsBack", {-300, 0}, {300, 180}, options);
    Button* pageBack = MakeButton("PageBack", {300, 0}, {300, 180}, page);
    Button* plain = MakeButton("Plain", {0, -400});
    for (Button* b : {optionsBack, pageBack}) b->back = true;
    std::string pressed;
    for (Button* b : {optionsBack, pageBack, plain})
        b->clicked.AddListener([&pressed, b] { pressed += b->gameObject().name() + ";"; });
    // Each back button hides its own panel, which is what makes the next Cancel find the one
    // underneath, and in the end none.
    pageBack->clicked.AddListener([page] { page->SetActive(false); });
    optionsBack->clicked.AddListener([options] { options->SetActive(false); });
    auto* es = events->GetComponent<EventSystem>();
    int backs = 0;
    es->cancelled.AddListener([&] { ++backs; });
    Step();
    Nav(NavCommand::Cancel);
    EXPECT_EQ(pressed, "PageBack;");
    EXPECT_EQ(backs, 0);
    Nav(NavCommand::Cancel);
    EXPECT_EQ(pressed, "PageBack;OptionsBack;");
    Nav(NavCommand::Cancel);
    EXPECT_EQ(pressed, "PageBack;OptionsBack;") << "a button not marked as back is never pressed";
    EXPECT_EQ(backs, 1);
    // The options are shown again while the page stays hidden, so the only back button on show is
    // one that cannot be pressed, and Cancel falls through to the scene's action.
    options->SetActive(true);
    optionsBack->interactable = false;
    Step();
    Nav(NavCommand::Cancel);
    EXPECT_EQ(backs, 2) << "a back button that cannot be used is passed over";
}

// The keyboard and controller focus can be drawn as an edge of its own, so
// the selected control reads apart from its neighbours whatever its colours.
TEST_F(UiTest, TheSelectedButtonWearsItsSelectedEdge) {
    Button* a = MakeButton("A", {-400, 0});
    Button* b = MakeButton("B", {400, 0});
    for (Button* x : {a, b}) {
        x->selectedEdgeWidth = 12;
        x->selectedEdgeColor = Color(1, 1, 1, 1);
        auto* img = x->GetComponent<Image>();
        img->edgeWidth = 4;
        img->edgeColor = Color(0, 1, 1, 1);
    }
    auto* es = events->GetComponent<EventSystem>();
    // Finds a button's panel by its exact screen rectangle, which works because the two buttons
    // stand apart. ADD_FAILURE does not stop the test, so the lambda still has to return a pair.
    auto edgeOf = [&](Button* x) {
        const UiRect r = x->GetComponent<RectTransform>()->screenRect();
        for (const UiDrawCommand& c : ui->drawList().commands())
            if (c.kind == UiDrawKind::Panel && c.rect == r) return std::pair{c.edgeWidth, c.edgeColor};
        ADD_FAILURE() << "no panel for " << x->gameObject().name();
        return std::pair{0.0f, Color{}};
    };
    es->SetSelected(&a->gameObject());
    Step();
    ui->Layout(true);
    // Edge widths are scaled when drawn. B is not selected and has a width of 4, so its drawn
    // width over 4 gives the factor, and the test need not know the canvas scale.
    const float scale = edgeOf(b).first / 4;
    EXPECT_FLOAT_EQ(edgeOf(a).first, 12 * scale);
    EXPECT_EQ(edgeOf(a).second, Color(1, 1, 1, 1));
    EXPECT_EQ(edgeOf(b).second, Color(0, 1, 1, 1));
    Nav(NavCommand::Right);
    ui->Layout(true);
    EXPECT_FLOAT_EQ(edgeOf(a).first, 4 * scale) << "the edge goes with the selection";
    EXPECT_FLOAT_EQ(edgeOf(b).first, 12 * scale);
}

// An event system that comes with its first button (a scene loaded) starts
// with it selected, so the first Enter acts.
TEST_F(UiTest, ASceneEventSystemStartsOnItsFirstButton) {
    Button* play = MakeButton("Play", {0, 0});
    int presses = 0;
    play->clicked.AddListener([&] { ++presses; });
    world.Destroy(events);
    // The fixture's event system must be gone before the new one comes.
    Step();
    Object* fresh = world.CreateObject("SceneEvents");
    // Built while inactive, so that firstSelected is already set when the event system becomes
    // active. In the navigation test above it is set on one that is already running, and there the
    // first command is spent on showing the start.
    fresh->SetActive(false);
    fresh->AddComponent<EventSystem>()->firstSelected = &play->gameObject();
    fresh->SetActive(true);
    Step();
    EXPECT_EQ(fresh->GetComponent<EventSystem>()->selected(), &play->gameObject());
    Nav(NavCommand::Submit);
    EXPECT_EQ(presses, 1);
}

TEST_F(UiTest, DrawListShowsTheButtonTextAtItsRectAndItCanBeClicked) {
    Button* b = MakeButton("Options", {400, 300}, {400, 200});
    b->gameObject().GetComponentInChildren<Text>()->fontSize = 48;
    int clicks = 0;
    b->clicked.AddListener([&] { ++clicks; });
    ui->SetScreenSize({1480, 720});
    Step();
    const UiDrawCommand* t = ui->drawList().FindText("Options");
    ASSERT_NE(t, nullptr);
    // The label fills the button. In canvas units its left edge is 1480 + 400 - 200 = 1680 and its
    // bottom 720 + 300 - 100 = 920. At half scale that is (840, 460), and the font size of 48
    // becomes 24.
    EXPECT_EQ(t->rect, (UiRect{(1480 + 400 - 200) * 0.5f, (720 + 300 - 100) * 0.5f, 200, 100}));
    EXPECT_FLOAT_EQ(t->fontSize, 24);
    EXPECT_EQ(t->alignment, TextAnchor::MiddleCenter);
    Tap(1, t->rect.center());
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiTest, MissingSpriteAndFontFallBackVisiblyWithOneLogLineEach) {
    Object* o = Element("Icon", nullptr, {0, 0}, {100, 100});
    auto* img = o->AddComponent<Image>();
    img->sprite = "NoSuchSprite";
    img->fillMethod = FillMethod::Horizontal;
    img->SetFillAmount(-3);  // a negative health fraction
    Object* l = Element("Label", nullptr, {0, 200}, {100, 100});
    auto* text = l->AddComponent<Text>();
    text->text = "x";
    text->font = "NoSuchFont";
    text->fontSize = NAN;
    LogCapture log;
    // Three frames, so a fault logged in each of them would give nine lines.
    Step(3);
    EXPECT_EQ(log.Lines(), 3);  // sprite, font, size
    EXPECT_TRUE(log.Contains("NoSuchSprite"));
    EXPECT_TRUE(log.Contains("NoSuchFont"));
    const auto& cmds = ui->drawList().commands();
    // Both elements are still drawn despite their bad values. The size is asserted first because
    // the lines below index the list, icon before label.
    ASSERT_EQ(cmds.size(), 2u);
    EXPECT_EQ(cmds[0].kind, UiDrawKind::Panel);
    EXPECT_FLOAT_EQ(cmds[0].fillAmount, 0);
    EXPECT_FLOAT_EQ(cmds[0].fillRect.w, 0);
    EXPECT_FLOAT_EQ(cmds[1].fontSize, kDefaultFontSize);
    EXPECT_TRUE(ui->drawList().Str(cmds[1].font).empty());
}

TEST_F(UiTest, RadialFillAndClipReachTheDrawList) {
    Object* mask = Element("Mask", nullptr, {0, 0}, {200, 200});
    mask->AddComponent<RectMask>();
    Object* o = Element("Timer", mask, {150, 0}, {200, 200});
    auto* img = o->AddComponent<Image>();
    img->fillMethod = FillMethod::Radial360;
    img->fillOrigin = 2;
    img->SetFillAmount(0.3f);
    Step();
    const auto& cmds = ui->drawList().commands();
    // The mask has no image and adds only the push and the pop around its child.
    ASSERT_EQ(cmds.size(), 3u);
    EXPECT_EQ(cmds[0].kind, UiDrawKind::PushClip);
    EXPECT_EQ(cmds[1].fillMethod, FillMethod::Radial360);
    EXPECT_FLOAT_EQ(cmds[1].fillAmount, 0.3f);
    // The clip is the whole mask, 200 x 200 about (1480, 720), not its overlap with the timer.
    EXPECT_EQ(cmds[1].clip, (UiRect{1380, 620, 200, 200}));
    EXPECT_EQ(cmds[2].kind, UiDrawKind::PopClip);
    // Clipped away parts do not catch pointers.
    EXPECT_EQ(ui->HitTest({1700, 720}), nullptr);
    // The timer spans x 1530 to 1730 and the mask ends at 1580, so 1560 is in the visible strip
    // while 1700 is in the timer but cut off.
    EXPECT_EQ(ui->HitTest({1560, 720}), o);
}

TEST_F(UiTest, CurvedTextGlyphsSitOnTheArcInOrder) {
    Object* o = Element("Ammo", nullptr, {0, 0}, {400, 100});
    auto* t = o->AddComponent<CurvedText>();
    t->text = "AMMO";
    t->radius = 300;
    t->angleSpan = 60;
    Step();
    const UiDrawCommand* c = ui->drawList().FindText("AMMO");
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->glyphCount, 4u);
    const UiGlyph* g = ui->drawList().Glyphs(*c);
    // The arc's centre lies one radius below the middle of the element, so the text bends upwards.
    Vec2 centre{1480, 720 - 300};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(Vec2::Distance(g[i].position, centre), 300, 1e-2f);
    // Each of the four letters gets 15 degrees and sits in the middle of its share: 30 - 7.5 =
    // 22.5 for the first, then 7.5, -7.5 and -22.5. Positive angles are on the left.
    EXPECT_NEAR(g[0].angle, 22.5f, 1e-3f);  // equal letters share the 60 degrees
    EXPECT_NEAR(g[3].angle, -22.5f, 1e-3f);
    EXPECT_LT(g[0].position.x, g[3].position.x);
}

}  // namespace
}  // namespace uitest
