/*
 * Checks how controller events become named buttons and axes in an Input. The fixture connects
 * controllers 1 and 2 under the default bindings; its tests then send one frame of events per Step
 * and read the state after it. Both devices and the keyboard feed the same names, so much of this
 * is about how several sources combine. Name lookup is tested apart, without the fixture.
 */
#include "InputTestSupport.h"

namespace inputtest {
namespace {

InputEvent Pad(int64_t dev, ControllerButton b, bool down) {
    return InputEvent::MakeControllerButton(dev, b, down);
}

// Compared as a whole, so a check on one flag also catches a wrong value in the other two.
struct ButtonFlags {
    bool held, pressed, released;
    bool operator==(const ButtonFlags&) const = default;
};
ButtonFlags Jump(const Input& in) {
    return {in.ButtonHeld("Jump"), in.ButtonPressed("Jump"), in.ButtonReleased("Jump")};
}

class Controllers : public ::testing::Test {
  protected:
    void SetUp() override {
        in.SetBindings(DefaultBindings());
        Step(in, {InputEvent::MakeController(1, true), InputEvent::MakeController(2, true)});
    }
    Input in;
};

TEST_F(Controllers, ControllerButtonDrivesANamedButton) {
    Step(in, {Pad(1, ControllerButton::A, true)});
    EXPECT_EQ(Jump(in), (ButtonFlags{true, true, false}));
    EXPECT_TRUE(in.ButtonHeld("Submit"));  // one controller button may serve two names
    Step(in, {});
    EXPECT_EQ(Jump(in), (ButtonFlags{true, false, false}));
    Step(in, {Pad(1, ControllerButton::A, false)});
    EXPECT_EQ(Jump(in), (ButtonFlags{false, false, true}));
    Step(in, {Pad(1, ControllerButton::B, true)});
    EXPECT_EQ(Jump(in), (ButtonFlags{false, false, false}));
}

TEST_F(Controllers, ASecondSourceDoesNotPressAgain) {
    Step(in, {Pad(1, ControllerButton::A, true)});
    // Jump is already held by controller 1, so two more sources going down in this frame add no
    // press edge.
    Step(in, {Down(Key::Space), Pad(2, ControllerButton::A, true)});
    EXPECT_EQ(Jump(in), (ButtonFlags{true, false, false}));
    Step(in, {Pad(1, ControllerButton::A, false), Pad(2, ControllerButton::A, false)});
    EXPECT_EQ(Jump(in), (ButtonFlags{true, false, false}));  // the key still holds it
    Step(in, {Up(Key::Space)});
    EXPECT_EQ(Jump(in), (ButtonFlags{false, false, true}));
}

TEST_F(Controllers, UnpluggingWhileHeldReleases) {
    Step(in, {Pad(2, ControllerButton::A, true),
              InputEvent::MakeControllerAxis(2, ControllerAxis::LeftX, -1)});
    EXPECT_EQ(in.AxisRaw("Horizontal"), -1);
    // No button-up or axis event is sent. Removing device 2 must by itself give Jump a release
    // edge and bring the axis back to 0.
    Step(in, {InputEvent::MakeController(2, false)});
    EXPECT_EQ(Jump(in), (ButtonFlags{false, false, true}));
    EXPECT_EQ(in.AxisRaw("Horizontal"), 0);
    EXPECT_EQ(in.controllerCount(), 1);
}

TEST_F(Controllers, DPadAndShouldersFeedAxesLikeKeys) {
    Step(in,
         {Pad(1, ControllerButton::DPadLeft, true), Pad(2, ControllerButton::RightShoulder, true)});
    EXPECT_EQ(in.AxisRaw("Horizontal"), -1);
    EXPECT_EQ(in.AxisRaw("Dash"), 1);
    EXPECT_EQ(in.Axis("Dash"), 1);  // dash is bound to act at once
    // The smoothed axis moves towards -1 step by step: one frame of 0.1 s takes it to -0.3, a rate
    // of 3 per second.
    EXPECT_NEAR(in.Axis("Horizontal"), -0.3f, 1e-6);
}

TEST_F(Controllers, StickYIsUpAndTheLargestDeflectionWins) {
    Step(in, {InputEvent::MakeControllerAxis(1, ControllerAxis::LeftY, 0.4f),
              InputEvent::MakeControllerAxis(2, ControllerAxis::LeftY, -0.6f),
              InputEvent::MakeControllerAxis(1, ControllerAxis::RightX, NAN)});
    // Device 2 wins with -0.6 over 0.4 because size counts, not sign. The result is -0.5, so the
    // stick value is rescaled on its way to the axis.
    EXPECT_FLOAT_EQ(in.AxisRaw("Vertical"), -0.5f);
    EXPECT_EQ(in.ControllerValue(ControllerAxis::RightX), 0);
}

TEST(ControllerNames, RoundTripAndUnknown) {
    for (int i = 0; i < kControllerButtonCount; ++i) {
        auto b = static_cast<ControllerButton>(i);
        // This starts at value 0, so for i = 0 only the returned true proves that the name was
        // found.
        ControllerButton back{};
        ASSERT_TRUE(ControllerButtonFromName(ControllerButtonName(b), back));
        EXPECT_EQ(back, b);
    }
    for (int i = 0; i < kControllerAxisCount; ++i) {
        auto a = static_cast<ControllerAxis>(i);
        ControllerAxis back{};
        ASSERT_TRUE(ControllerAxisFromName(ControllerAxisName(a), back));
        EXPECT_EQ(back, a);
    }
    ControllerButton b{};
    EXPECT_FALSE(ControllerButtonFromName("Triangle", b));
}

}  // namespace
}  // namespace inputtest
