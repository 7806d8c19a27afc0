// The controller's control steps: Semicolon toggle, aim by mouse, by the
// shoot button and by a controller, the move stick and its nub, the gun
// switch and the debug keys. A stand-in controller carries the fields the
// steps read and write, so these run with the real controls canvas.
#include <cmath>

#include "ControlsFixture.h"
#include "player/DebugKeys.h"
#include "player/PCControl.h"

namespace vorlan::controlstest {
namespace {

using engine::InputEvent;
using engine::Key;

// Passed to the control steps in place of the real controller, so its member names and types must
// fit what those steps use.
class StandInController : public engine::Component {
public:
    // True selects keyboard and mouse, false the touch controls.
    bool PCControl = true;
    engine::Ref<UIButtons> moveStick, shootButton, specialButton, traitButton;
    engine::Ref<engine::RectTransform> moveStickRect;
    engine::Ref<engine::Image> moveStickNub;
    engine::ObjectRef switchButton, gunEnd;
    // In percent of the screen, x of its width and y of its height, measured from the stick's
    // centre.
    engine::Vec2 moveStickPos;
    bool jump2 = false;
    // The angle counts aim steps of 15 degrees, not degrees. The start height is a share of the
    // screen height.
    float startY = 0, mouseY = 0, angle = 0, special1Timer = 0;
    // Plain totals, so a test can tell one call per press from one call per frame.
    int gunChanges = 0, damageTaken = 0;
    bool runSteps = true;

    void ChangeGun() { ++gunChanges; }
    void ApplyDamage(int d) { damageTaken += d; }
    void Update() override {
        // Runs ahead of the early return so the mode can change while the other steps are stopped.
        // The steps after it already see the new mode in the same frame.
        controls::FlipOnSemicolon(*this);
        if (!runSteps) return;
        controls::Aim(*this, kFrame);
        controls::MoveStick(*this);
        controls::SwitchGun(*this);
        controls::DebugKeys(*this, kFrame);
    }
};

class ControlSteps : public ControlsTest {
protected:
    StandInController* mech = nullptr;
    void SetUp() override {
        // The base set-up comes first because the lookups below need its world and controls
        // canvas.
        ControlsTest::SetUp();
        engine::Object* m = world.CreateObject("Mech");
        mech = m->AddComponent<StandInController>();
        mech->gunEnd = world.CreateObject("GunEnd", &m->transform());
        mech->moveStick = &Button("MoveStick");
        mech->moveStickRect = &Rect("MoveStick");
        mech->moveStickNub = Control("MoveStickNub").GetComponent<engine::Image>();
        mech->shootButton = &Button("ShootButton");
        mech->specialButton = &Button("SpecialButton");
        mech->traitButton = &Button("TraitButton");
        mech->switchButton = &Control("SwitchButton");
        // The first frame runs after all references are filled in, because Update reads through
        // them.
        Step();
    }
    float GunDegrees() const {
        float z = mech->gunEnd->transform().eulerAngles().z;
        // Euler angles come back as 0 to 360, so an aim of 15 degrees down reads 345 and is turned
        // into -15.
        return z > 180 ? z - 360 : z;
    }
    engine::Vec2 NubOffset() const {
        return Rect("MoveStickNub").canvasPosition() - Rect("MoveStick").canvasPosition();
    }
    // Moves before it presses or releases, so the button event happens at the new height. Without
    // a button it is a plain move.
    void Mouse(float y, int button = -1, bool down = false) {
        Apply(InputEvent::MakeMouseMove({0.9f * kScreenW, y}));
        if (button >= 0) Apply(InputEvent::MakeMouseButton(button, down));
    }
};

TEST_F(ControlSteps, SemicolonFlipsKeyboardControlAlsoWhilePausedAndHoldingItFlipsOnce) {
    ASSERT_TRUE(mech->PCControl);
    mech->runSteps = false;  // the flip is the only step that runs while paused
    PressKey(Key::Semicolon, true);
    Step();
    EXPECT_FALSE(mech->PCControl);
    // Three is odd on purpose: a flip on each held frame would leave the mode changed.
    Step(3);
    EXPECT_FALSE(mech->PCControl) << "a held key is no new press";
    PressKey(Key::Semicolon, false);
    Step();
    // Press and release arrive before one frame, and the short press must still count once.
    PressKey(Key::Semicolon, true);
    PressKey(Key::Semicolon, false);
    Step();
    EXPECT_TRUE(mech->PCControl);
}

// Mouse: press sets the reference height; each quarter of the screen height
// above it is one 15-degree step, settling on whole steps within -1..3.
TEST_F(ControlSteps, MouseAimSettlesOnWholeStepsWithinTheBounds) {
    struct Case {
        float dy;  // share of the screen height above the press
        float degrees;
    };
    // A share divided by 0.25 and rounded gives the step: 0.3 is 1.2, so one step, and 0.4 is 1.6,
    // so two. 0.95 is 3.8 and is held at 3, and -0.9 is -3.6 and is held at -1.
    const Case cases[] = {{0.0f, 0}, {0.2f, 15}, {0.3f, 15}, {0.4f, 30}, {0.55f, 30},
                          {0.7f, 45}, {0.95f, 45}, {-0.2f, -15}, {-0.9f, -15}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dy);
        // Starts near the bottom edge so that even 0.95 of the height above it is still on the
        // screen.
        const float base = 0.02f * kScreenH;
        Mouse(base, 0, true);
        Step();
        EXPECT_FLOAT_EQ(mech->startY, base / kScreenH);
        Mouse(base + c.dy * kScreenH);
        // Sixty frames are one second, long enough for the gradual movement to settle.
        Step(60);
        EXPECT_NEAR(mech->angle * 15, c.degrees, 0.01f);
        EXPECT_NEAR(GunDegrees(), c.degrees, 0.05f);
        // Lets go so that the next case begins with a new press and a new reference height.
        Mouse(base, 0, false);
        Step();
    }
}

TEST_F(ControlSteps, MouseAimMovesTowardTheStepGradually) {
    Mouse(0, 0, true);
    Step();
    Mouse(0.5f * kScreenH);  // two steps up
    Step();
    // The first frame covers the gap of 2 steps times a rate of 10 times the frame time, about
    // 0.33 of a step.
    EXPECT_NEAR(mech->angle, 2 * 10 * kFrame, 1e-4f);
    Step(2);
    // Loose bounds: the aim has moved on but has not arrived after three frames.
    EXPECT_GT(mech->angle, 0.5f);
    EXPECT_LT(mech->angle, 2.0f);
}

// Touch: each 100 canvas units of drag above the resting height is one step;
// release keeps the aim until the next press, which resets it.
TEST_F(ControlSteps, DraggingTheShootButtonAimsAndTheNextPressResetsIt) {
    mech->PCControl = false;
    // One frame in touch mode before the first finger comes down.
    Step();
    // Fingers are given in pixels and aim steps in canvas units, so drags are multiplied by this
    // scale.
    const float scale = CanvasScale();
    Vec2 at = ScreenCentre("ShootButton");
    FingerDown(1, at);
    Step();
    FingerMove(1, at + Vec2{0, 210 * scale});  // 210 units: two steps
    Step(60);
    EXPECT_NEAR(GunDegrees(), 30, 0.05f);
    // 700 units would be seven steps, and the aim is held at three, which is 45 degrees.
    FingerMove(1, at + Vec2{0, 700 * scale});
    Step(60);
    EXPECT_NEAR(GunDegrees(), 45, 0.05f) << "a long drag stays at the top step";
    FingerUp(1, at + Vec2{0, 700 * scale});
    Step(5);
    EXPECT_NEAR(GunDegrees(), 45, 0.05f);
    // The old position fits again because the released button has gone back to its resting place.
    FingerDown(2, at);
    Step();
    // Checked after a single frame, so the reset is a jump. Easing down from step 3 would still
    // leave most of the angle.
    EXPECT_NEAR(mech->angle, 0, 1e-6f);
}

struct StickCase {
    const char* what;
    Vec2 offset;  // finger from the stick centre, in shares of the screen
    // Compared with a mapping written out in the test, not with a field of the controller.
    float moveX;  // the walking direction the touch mapping makes of it
    bool jump2;
};

// The stick in percent of the screen; the nub 20 canvas units per percent,
// never more than 100 from the centre.
TEST_F(ControlSteps, MoveStickDeflectionJumpAndNubFollowTheFinger) {
    mech->PCControl = false;
    // As percentages, the cases lie on both sides of the limits: 2 and 4 around the walk threshold
    // of 3, and 7 and 9 around the jump threshold.
    const StickCase cases[] = {
        {"a little right: under the walk threshold", {0.02f, 0}, 0, false},
        {"right", {0.04f, 0}, 1, false},
        {"left", {-0.04f, 0}, -1, false},
        {"up past the jump threshold", {0, 0.09f}, 0, true},
        {"up, but under the jump threshold", {0, 0.07f}, 0, false},
        {"far up-right", {0.2f, 0.2f}, 1, true},
    };
    for (const StickCase& c : cases) {
        SCOPED_TRACE(c.what);
        Vec2 centre = ScreenCentre("MoveStick");
        Vec2 finger = centre + Vec2{c.offset.x * kScreenW, c.offset.y * kScreenH};
        // The press lands on the stick's centre first, because a touch that starts off the stick
        // does not move it. The finger then slides out to the case's offset.
        FingerDown(1, centre);
        Step();
        FingerMove(1, finger);
        Step();
        EXPECT_NEAR(mech->moveStickPos.x, c.offset.x * 100, 1e-3f);
        EXPECT_NEAR(mech->moveStickPos.y, c.offset.y * 100, 1e-3f);
        float x = mech->moveStickPos.x;
        EXPECT_EQ(x > 3 ? 1.0f : x < -3 ? -1.0f : 0.0f, c.moveX);
        EXPECT_EQ(mech->jump2, c.jump2);
        // 4 percent gives 80 units and stays as it is. The far diagonal gives (400, 400) and is
        // shortened to length 100, about 70.7 on each axis, keeping its direction.
        Vec2 want = engine::Vec2::ClampLength(mech->moveStickPos * 20, 100);
        EXPECT_NEAR(NubOffset().x, want.x, 1e-3f);
        EXPECT_NEAR(NubOffset().y, want.y, 1e-3f);
        EXPECT_LE(NubOffset().Length(), 100.001f);
        FingerUp(1, finger);
        Step(2);
        // Exact zero: the deflection is cleared on release and does not fade out.
        EXPECT_EQ(mech->moveStickPos, Vec2(0, 0));
        EXPECT_FALSE(mech->jump2);
        EXPECT_NEAR(NubOffset().Length(), 0, 1e-3f) << "the nub returns to the centre";
    }
}

TEST_F(ControlSteps, TheLastLeftFingerDrivesTheStickAndTheMiddleBandNone) {
    mech->PCControl = false;
    Vec2 centre = ScreenCentre("MoveStick");
    FingerDown(1, centre);
    Step();
    FingerMove(1, centre + Vec2{0.05f * kScreenW, 0});
    FingerDown(2, {0.6f * kScreenW, centre.y});  // middle band: ignored
    Step();
    // Finger 2 came down later but is in the middle band, so finger 1 still decides.
    EXPECT_NEAR(mech->moveStickPos.x, 5, 1e-3f);
    FingerDown(3, centre + Vec2{-0.04f * kScreenW, 0});  // a later left finger
    Step();
    // Finger 1 is still down at plus 5, so the result is neither a sum nor the first finger. The
    // new finger has not moved, which shows that deflection counts from the stick's centre and not
    // from the point of the press.
    EXPECT_NEAR(mech->moveStickPos.x, -4, 1e-3f);
}

TEST_F(ControlSteps, OnlyATouchOnTheStickItselfMovesIt) {
    mech->PCControl = false;
    FingerDown(1, {0.3f * kScreenW, 0.8f * kScreenH});  // left side, but not on the stick
    Step(2);
    EXPECT_EQ(mech->moveStickPos, Vec2(0, 0));
    // Checks the button as well as the deflection, so the touch was not taken and then ignored.
    EXPECT_FALSE(Button("MoveStick").held);
}

TEST_F(ControlSteps, GunSwitchButtonAndXKeySwitchOncePerPress) {
    // Keyboard mode is left on here, so the on-screen button has to work in that mode too.
    Vec2 at = ScreenCentre("SwitchButton");
    FingerDown(1, at);
    // Held for three frames, which must still give one switch.
    Step(3);
    EXPECT_EQ(mech->gunChanges, 1);
    FingerUp(1, at);
    // The key goes down in the same frame as the finger lifts, and only the key's press may add to
    // the count.
    PressKey(Key::X, true);
    Step(3);
    EXPECT_EQ(mech->gunChanges, 2);
}

TEST_F(ControlSteps, BChargesTheSpecialToFullAndVDealsALethalHit) {
    PressKey(Key::B, true);
    Step(30);  // 0.5 s at twice the frame time per frame
    EXPECT_NEAR(mech->special1Timer, 1, 1e-3f);
    // Ten more frames would bring the timer to about 1.33 if it were not held at 1.
    Step(10);
    EXPECT_FLOAT_EQ(mech->special1Timer, 1);
    PressKey(Key::B, false);
    PressKey(Key::V, true);
    Step(2);
    // Two frames at 1000 each, so the hit is not limited to the first frame of the press.
    EXPECT_EQ(mech->damageTaken, 2000) << "every frame it is held";
}

// With a controller, the stick reads through the same names as the keys.
TEST_F(ControlSteps, ControllerStickGivesTheSameDirectionsAsTheKeys) {
    // Controller 0 has to be connected before its axis events are sent.
    Apply(InputEvent::MakeController(0, true));
    struct Case {
        const char* what;
        engine::ControllerAxis axis;
        float value;
        const char* name;
        float expected;
    };
    // The value 0.1 is within the resting zone and must read as exactly 0.
    const Case cases[] = {
        {"stick right", engine::ControllerAxis::LeftX, 1, "Horizontal", 1},
        {"stick left", engine::ControllerAxis::LeftX, -1, "Horizontal", -1},
        {"stick up", engine::ControllerAxis::LeftY, 1, "Vertical", 1},
        {"stick resting", engine::ControllerAxis::LeftX, 0.1f, "Horizontal", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Apply(InputEvent::MakeControllerAxis(0, c.axis, c.value));
        Step();
        EXPECT_FLOAT_EQ(engine::Input::GetAxisRaw(c.name), c.expected);
        // Back to rest, so that a case cannot pass or fail on the value left by the one before.
        Apply(InputEvent::MakeControllerAxis(0, c.axis, 0));
        Step();
    }
    const std::pair<engine::Key, const char*> keys[] = {{Key::RightArrow, "Horizontal"}, {Key::UpArrow, "Vertical"}};
    for (auto [key, name] : keys) {
        PressKey(key, true);
        Step();
        EXPECT_FLOAT_EQ(engine::Input::GetAxisRaw(name), 1) << name;
        PressKey(key, false);
        Step();
    }
}

// Desktop play of the touch controls: a held mouse button is one finger.
TEST_F(ControlSteps, TheMouseWorksTheStickLikeAFinger) {
    mech->PCControl = false;
    Vec2 centre = ScreenCentre("MoveStick");
    // The pointer is placed before the button goes down, so that the press starts on the stick.
    Apply(InputEvent::MakeMouseMove(centre));
    Apply(InputEvent::MakeMouseButton(0, true));
    Step();
    // 5 percent right and 10 percent up, which is past the jump threshold.
    Apply(InputEvent::MakeMouseMove(centre + Vec2{0.05f * kScreenW, 0.1f * kScreenH}));
    Step();
    EXPECT_NEAR(mech->moveStickPos.x, 5, 1e-3f);
    EXPECT_TRUE(mech->jump2);
    Apply(InputEvent::MakeMouseButton(0, false));
    Step(2);
    EXPECT_EQ(mech->moveStickPos, Vec2(0, 0));
}

// The controller's aim stick and switch button, once the project binds them.
TEST_F(ControlSteps, ControllerAimStickAndSwitchButtonWhenBound) {
    // A copy is changed and then handed back, so the existing bindings stay and the two new ones
    // are added.
    engine::InputBindings b = input.bindings();
    ASSERT_TRUE(b.MergeText(R"({"axes": {"Aim": {"controllerAxis": "RightY"}},
                                "buttons": {"SwitchGun": {"controller": ["B"]}}})", "test"));
    input.SetBindings(b);
    Apply(InputEvent::MakeController(0, true));
    Apply(InputEvent::MakeControllerAxis(0, engine::ControllerAxis::RightY, 0.7f));
    // 0.7 of full deflection settles on two whole steps, 30 degrees.
    Step(60);
    EXPECT_NEAR(GunDegrees(), 30, 0.05f);
    Apply(InputEvent::MakeControllerAxis(0, engine::ControllerAxis::RightY, 0));
    Step(30);
    EXPECT_NEAR(GunDegrees(), 30, 0.05f) << "the aim holds once the stick rests";
    Apply(InputEvent::MakeControllerAxis(0, engine::ControllerAxis::RightY, -1));
    Step(60);
    // Full deflection downwards gives just one step, since the lower bound is -1 while the upper
    // one is 3.
    EXPECT_NEAR(GunDegrees(), -15, 0.05f);
    Apply(InputEvent::MakeControllerButton(0, engine::ControllerButton::B, true));
    // The button stays down for three frames and still switches once.
    Step(3);
    EXPECT_EQ(mech->gunChanges, 1);
}

// The normal state's input fields, as its frame tick reads them.
struct StandInState {
    float moveX = 0, dashX = 0;
    // A jump request stays set until the user of the state clears it, as the test does below. The
    // hover flag follows the raised stick instead.
    bool jump = false, jumpUp = false, shoot = false, shootUp = false, shootDown = false, hover = false,
         trait = false, special1 = false, jumpCheck = false;
};

TEST_F(ControlSteps, TouchStickUpRequestsOneJumpPerGestureAndButtonsMapToTheirFields) {
    mech->PCControl = false;
    // The same state is passed to all the reads below, since what one read leaves in it matters to
    // the next.
    StandInState s;
    Vec2 centre = ScreenCentre("MoveStick");
    FingerDown(1, centre);
    FingerDown(2, ScreenCentre("ShootButton"));
    Step();
    FingerMove(1, centre + Vec2{0.05f * kScreenW, 0.1f * kScreenH});
    Step();
    // No button was released in this frame, so the result is false.
    EXPECT_FALSE(controls::ReadControls(s, *mech));
    EXPECT_EQ(s.moveX, 1);
    EXPECT_TRUE(s.jump && s.hover && s.shoot);
    // The press pulse lasts one frame and no read was made in that frame, so it is not seen
    // afterwards.
    EXPECT_FALSE(s.shootDown) << "the tap was last frame";
    s.jump = false;  // the jump happened
    Step();
    controls::ReadControls(s, *mech);
    EXPECT_FALSE(s.jump) << "one jump per gesture";
    EXPECT_TRUE(s.hover);
    // The finger slides back to the stick's height without lifting, and that alone ends the jump
    // gesture.
    FingerMove(1, centre + Vec2{0.05f * kScreenW, 0});
    FingerUp(2, ScreenCentre("ShootButton"));
    Step();
    EXPECT_TRUE(controls::ReadControls(s, *mech)) << "the release pulse is started";
    // Lowering the stick counts as releasing jump, and lifting the other finger as releasing
    // shoot, both in one read.
    EXPECT_TRUE(s.jumpUp && !s.hover && !s.jumpCheck && s.shootUp && !s.shoot);
    // The same finger goes up again, so a new gesture needs no new touch.
    FingerMove(1, centre + Vec2{0, 0.1f * kScreenH});
    Step();
    controls::ReadControls(s, *mech);
    EXPECT_TRUE(s.jump) << "a new gesture jumps again";
}

TEST_F(ControlSteps, KeyboardMapsTheNamedButtonsAndAxes) {
    // Keyboard mode is on from the set-up, so the touch buttons play no part here.
    StandInState s;
    PressKey(Key::LeftArrow, true);
    PressKey(Key::Space, true);
    PressKey(Key::J, true);
    PressKey(Key::F, true);
    PressKey(Key::E, true);
    Step();
    controls::ReadControls(s, *mech);
    EXPECT_EQ(s.moveX, -1);
    EXPECT_EQ(s.dashX, 1);
    EXPECT_TRUE(s.jump && s.hover && s.shoot && s.shootDown && s.trait);
    // Only jump and shoot are let go. The other keys stay down.
    PressKey(Key::Space, false);
    PressKey(Key::J, false);
    Step();
    controls::ReadControls(s, *mech);
    EXPECT_TRUE(s.jumpUp && s.shootUp && !s.jump && !s.hover && !s.shoot);
    EXPECT_FALSE(s.special1) << "the keyboard leaves the special alone";
}

}  // namespace
}  // namespace vorlan::controlstest
