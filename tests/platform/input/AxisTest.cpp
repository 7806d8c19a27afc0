/*
 * Feeds scripted key and stick events to the input system frame by frame and checks the raw and
 * smoothed values of one axis. A table of cases drives most of it, and each case runs all its
 * frames through a single Input, so held keys and the smoothed value carry over. Separate tests
 * cover inversion, unusable frame times and unknown names.
 */
#include <cmath>

#include "InputTestSupport.h"

namespace inputtest {
namespace {

// The expected numbers below depend on these settings: at 0.1 s a frame, a held key adds 0.3 and a
// released one gives back 0.2.
AxisBinding Horizontal() {
    AxisBinding a;
    a.name = "Horizontal";
    a.positive = {Key::RightArrow, Key::D};
    a.negative = {Key::LeftArrow, Key::A};
    a.hasControllerAxis = true;
    a.controllerAxis = ControllerAxis::LeftX;
    a.gravity = 2;
    a.sensitivity = 3;
    a.deadZone = 0.2f;
    return a;
}

struct AxisCase {
    const char* name;
    bool snap;
    // Events arriving in each frame; an empty list means held keys stay held. The raw and smooth
    // lists need an entry for every frame, as they are read with the same index.
    std::vector<std::vector<InputEvent>> frames;
    std::vector<float> raw, smooth;  // after each frame of 0.1 s
};

class AxisSteps : public ::testing::TestWithParam<AxisCase> {};

TEST_P(AxisSteps, RawAndSmoothedValues) {
    const AxisCase& c = GetParam();
    InputBindings b;
    b.axes.push_back(Horizontal());
    b.axes[0].snap = c.snap;
    Input in;
    in.SetBindings(b);
    for (size_t f = 0; f < c.frames.size(); ++f) {
        Step(in, c.frames[f]);
        EXPECT_FLOAT_EQ(in.AxisRaw("Horizontal"), c.raw[f]) << "frame " << f;
        // Smoothed values add up over many frames and so get a tolerance.
        EXPECT_NEAR(in.Axis("Horizontal"), c.smooth[f], 1e-5) << "frame " << f;
    }
}

// Capitals press and small letters release. The left pair uses A, not the left arrow.
const InputEvent R = Down(Key::RightArrow), r = Up(Key::RightArrow);
const InputEvent L = Down(Key::A), l = Up(Key::A);
InputEvent Stick(float v) {
    return InputEvent::MakeControllerAxis(1, ControllerAxis::LeftX, v);
}

// On reversal at 0.6, snap drops to 0 first and gives -0.3, while without it 0.6 - 0.3 leaves 0.3.
// Past the dead zone the stick is stretched to the full range, (0.6 - 0.2) / (1 - 0.2) = 0.5, and
// isn't ramped; exactly -0.2 still counts as inside. In the last case the stick's 0.5 shows until
// the key's ramp, 0.3 then 0.6, overtakes it.
INSTANTIATE_TEST_SUITE_P(
    Frames, AxisSteps,
    ::testing::Values(
        // sensitivity 3/s up to 1, gravity 2/s back to 0
        AxisCase{"RiseHoldFall",
                 true,
                 {{R}, {}, {}, {}, {r}, {}, {}, {}, {}, {}},
                 {1, 1, 1, 1, 0, 0, 0, 0, 0, 0},
                 {0.3f, 0.6f, 0.9f, 1, 0.8f, 0.6f, 0.4f, 0.2f, 0, 0}},
        AxisCase{"ReverseSnapsThroughZero",
                 true,
                 {{R}, {}, {r, L}, {}},
                 {1, 1, -1, -1},
                 {0.3f, 0.6f, -0.3f, -0.6f}},
        AxisCase{"ReverseWithoutSnapGlides",
                 false,
                 {{R}, {}, {r, L}, {}},
                 {1, 1, -1, -1},
                 {0.3f, 0.6f, 0.3f, 0}},
        AxisCase{"BothDirectionsCancel", true, {{R}, {L}, {l}}, {1, 0, 1}, {0.3f, 0.1f, 0.4f}},
        AxisCase{"AlternateKeysCount", true, {{Down(Key::D)}, {Up(Key::D)}}, {1, 0}, {0.3f, 0.1f}},
        AxisCase{
            "StickInsideDeadZoneIsZero", true, {{Stick(0.15f)}, {Stick(-0.2f)}}, {0, 0}, {0, 0}},
        AxisCase{"StickRescalesPastDeadZone",
                 true,
                 {{Stick(0.6f)}, {Stick(-1)}, {Stick(0)}},
                 {0.5f, -1, 0},
                 {0.5f, -1, 0}},
        AxisCase{"KeysWinOverARestingStick",
                 true,
                 {{Stick(0.6f), R}, {}, {}},
                 {1, 1, 1},
                 {0.5f, 0.6f, 0.9f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Axis, InvertFlipsBothValues) {
    InputBindings b;
    b.axes.push_back(Horizontal());
    b.axes[0].invert = true;
    Input in;
    in.SetBindings(b);
    Step(in, {Down(Key::D)});
    EXPECT_FLOAT_EQ(in.AxisRaw("Horizontal"), -1);
    EXPECT_NEAR(in.Axis("Horizontal"), -0.3f, 1e-6);
}

TEST(Axis, BadFrameTimesDoNotPoisonTheValue) {
    InputBindings b;
    b.axes.push_back(Horizontal());
    Input in;
    in.SetBindings(b);
    // Neither NaN nor a negative time moves the value, yet the key press in this frame must still
    // register, since the long frame below depends on it.
    Step(in, {R}, NAN);
    Step(in, {}, -5);
    EXPECT_EQ(in.Axis("Horizontal"), 0);
    // One second at 3 per second would give 3, which is capped at 1.
    Step(in, {}, 1e9f);  // clamped to one second
    EXPECT_EQ(in.Axis("Horizontal"), 1);
}

TEST(Axis, UnknownNameReadsZeroAndWarnsOnce) {
    Input in;
    LogCapture log;
    Step(in, {});
    EXPECT_EQ(in.Axis("Sideways"), 0);
    EXPECT_EQ(in.AxisRaw("Sideways"), 0);
    EXPECT_FALSE(in.ButtonHeld("Sideways"));  // a button of that name is another warning
    // One line for the axis, though it is read twice, and one for the button.
    EXPECT_EQ(log.Lines(), 2);
    EXPECT_TRUE(log.Contains("\"Sideways\""));
}

}  // namespace
}  // namespace inputtest
