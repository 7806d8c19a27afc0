// The on-screen controls give way to a keyboard or a controller and come back
// with the next touch.
#include "ControlsFixture.h"
#include "player/TouchControlsVisibility.h"

namespace vorlan::controlstest {
namespace {

using engine::InputEvent;

// Feeds made-up key, mouse, controller and touch events to the on-screen controls and, after a
// step or two, reads whether the five are active and whether one is held or tapped. The state
// carries over from one event to the next, so the order of the events within a test matters. Where
// a control's centre is needed, it is measured while the controls are still shown.
class ControlsVisibility : public ControlsTest {
protected:
    bool AllShown() const {
        for (const char* n : {"MoveStick", "ShootButton", "SpecialButton", "TraitButton", "SwitchButton"})
            if (!Control(n).activeSelf()) return false;
        return true;
    }
    // Not simply the opposite of AllShown: with some controls shown and some hidden, both are
    // false, so the tests catch a half-done change.
    bool AllHidden() const {
        for (const char* n : {"MoveStick", "ShootButton", "SpecialButton", "TraitButton", "SwitchButton"})
            if (Control(n).activeSelf()) return false;
        return true;
    }
};

TEST_F(ControlsVisibility, KeysAndPadsHideThemAndATouchBringsThemBack) {
    ASSERT_NE(controls->GetComponent<TouchControlsVisibility>(), nullptr);
    Step();
    EXPECT_TRUE(AllShown());  // nothing used yet

    // Each row starts from what the row before left. Letting go of a key keeps the controls shown,
    // and so does a stick at 0.2, while -0.9 hides them: the size of the push counts, not its
    // direction.
    struct Move {
        const char* what;
        std::vector<InputEvent> events;
        bool shown;
    } moves[] = {
        {"a key", {InputEvent::MakeKey(engine::Key::D, true)}, false},
        {"the mouse", {InputEvent::MakeMouseMove({400, 300}), InputEvent::MakeMouseButton(0, true)}, false},
        {"a touch", {InputEvent::MakeTouch(engine::InputEventType::TouchDown, 3, {700, 200})}, true},
        {"a key let go", {InputEvent::MakeKey(engine::Key::D, false)}, true},
        {"a controller plugged in", {InputEvent::MakeController(1, true)}, true},
        {"its stick a little", {InputEvent::MakeControllerAxis(1, engine::ControllerAxis::LeftX, 0.2f)}, true},
        {"its button", {InputEvent::MakeControllerButton(1, engine::ControllerButton::A, true)}, false},
        {"the mouse again", {InputEvent::MakeMouseButton(0, false)}, false},
        {"another touch", {InputEvent::MakeTouch(engine::InputEventType::TouchDown, 4, {100, 100})}, true},
        {"its stick pushed", {InputEvent::MakeControllerAxis(1, engine::ControllerAxis::LeftX, -0.9f)}, false},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(m.what);
        for (const InputEvent& e : m.events) Apply(e);
        Step(2);
        EXPECT_EQ(AllShown(), m.shown);
        EXPECT_EQ(AllHidden(), !m.shown);
    }
}

TEST_F(ControlsVisibility, AStickHeldWhenAKeyIsPressedLetsGo) {
    Step();  // laid out
    Vec2 stick = ScreenCentre("MoveStick");
    FingerDown(1, stick);
    Step();
    ASSERT_TRUE(Button("MoveStick").held);
    // Hides the stick while finger 1 still holds it; the finger then lifts with the stick out of
    // sight.
    PressKey(engine::Key::Space, true);
    Step();
    EXPECT_TRUE(AllHidden());
    FingerUp(1, stick);
    Step();
    FingerDown(2, {900, 500});  // the next touch: back, and nothing held from before
    Step();
    EXPECT_TRUE(AllShown());
    EXPECT_FALSE(Button("MoveStick").held);
}

// The touch that brings the controls back also presses what it lands on, and
// the press lasts until that finger lifts.
TEST_F(ControlsVisibility, TheTouchThatBringsThemBackPressesTheControlUnderIt) {
    Step();  // laid out
    // Each round ends with the controls brought back by its own touch, so the next one can measure
    // its control again.
    for (const char* name : {"ShootButton", "MoveStick", "SwitchButton"}) {
        SCOPED_TRACE(name);
        const Vec2 at = ScreenCentre(name);
        PressKey(engine::Key::D, true);
        Step();
        // The key is let go before the touch, which shows that the release alone does not bring
        // the controls back.
        PressKey(engine::Key::D, false);
        Step();
        ASSERT_TRUE(AllHidden());
        FingerDown(5, at);
        bool tapped = false;
        for (int i = 0; i < 3; ++i) {
            Step();
            // Gathered over three steps, since a tap may show in only one of them, while held has
            // to be true still at the end.
            tapped = tapped || Button(name).tap;
        }
        EXPECT_TRUE(AllShown());
        EXPECT_TRUE(tapped);
        EXPECT_TRUE(Button(name).held);
        FingerUp(5, at);
        Step(2);
        EXPECT_FALSE(Button(name).held);
    }
}

}  // namespace
}  // namespace vorlan::controlstest
