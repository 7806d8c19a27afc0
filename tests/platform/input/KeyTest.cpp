/*
 * Checks the press and release edges of keys and mouse buttons, the key names, and the static
 * accessors that read the current Input. The key edges are table driven: a case lists the events
 * of each frame, and the flags seen after each frame are joined into one string and compared with
 * the expected one. No bindings are set here, since keys and mouse are read directly.
 */
#include "InputTestSupport.h"

namespace inputtest {
namespace {

struct EdgeCase {
    const char* name;
    std::vector<std::vector<InputEvent>> frames;  // events fed in each frame
    std::string
        expected;  // per frame: H held, D pressed, U released, combined; '.' idle; ' ' between
};

// The letters come in the fixed order H, D, U, so HDU says that all three hold, not which event
// came first.
std::string Flags(const Input& in, Key k) {
    std::string s;
    if (in.KeyHeld(k)) s += 'H';
    if (in.KeyPressed(k)) s += 'D';
    if (in.KeyReleased(k)) s += 'U';
    return s.empty() ? "." : s;
}

class KeyEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(KeyEdges, PressedAndReleasedShowForExactlyOneFrame) {
    Input in;
    std::string seen;
    for (const auto& events : GetParam().frames) {
        Step(in, events);
        if (!seen.empty()) seen += ' ';
        seen += Flags(in, Key::Space);
    }
    EXPECT_EQ(seen, GetParam().expected);
}

// A tap within a frame gives DU: both edges show, but the key does not end held. Release then
// press gives HDU, since it does. A repeated down or up changes nothing and so gives no edge.
INSTANTIATE_TEST_SUITE_P(
    Frames, KeyEdges,
    ::testing::Values(
        EdgeCase{
            "PressHoldRelease", {{Down(Key::Space)}, {}, {}, {Up(Key::Space)}, {}}, "HD H H U ."},
        EdgeCase{"TapInOneFrame", {{Down(Key::Space), Up(Key::Space)}, {}}, "DU ."},
        EdgeCase{"ReleaseAndPressInOneFrame",
                 {{Down(Key::Space)}, {Up(Key::Space), Down(Key::Space)}, {}},
                 "HD HDU H"},
        EdgeCase{"RepeatedDownIsNoNewPress",
                 {{Down(Key::Space)}, {Down(Key::Space)}, {Up(Key::Space)}, {Up(Key::Space)}},
                 "HD H U ."},
        EdgeCase{"OtherKeysDoNotTouchIt", {{Down(Key::X)}, {Up(Key::X)}}, ". ."},
        EdgeCase{"FocusLossReleases",
                 {{Down(Key::Space)}, {InputEvent::MakeReleaseAll()}, {}},
                 "HD U ."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Mouse, ButtonsHaveEdgesAndPositionIsKept) {
    Input in;
    Step(in, {InputEvent::MakeMouseMove({100, 50}), InputEvent::MakeMouseButton(0, true)});
    EXPECT_TRUE(in.MousePressed(0));
    EXPECT_TRUE(in.MouseHeld(0));
    EXPECT_FALSE(in.MouseHeld(1));
    EXPECT_EQ(in.mouse(), Vec2(100, 50));
    Step(in, {InputEvent::MakeMouseButton(0, false), InputEvent::MakeMouseButton(7, true)});
    EXPECT_FALSE(in.MousePressed(0));
    EXPECT_TRUE(in.MouseReleased(0));
    EXPECT_FALSE(in.MouseHeld(7));  // out of range is ignored, not a crash
    // One bad coordinate rejects the whole move: y stays 50 and does not become 3.
    Step(in, {InputEvent::MakeMouseMove({NAN, 3})});
    EXPECT_EQ(in.mouse(), Vec2(100, 50));
}

TEST(KeyNames, EveryKeyRoundTripsAndLookupIgnoresCase) {
    for (int i = 1; i < kKeyCount; ++i) {
        Key k = static_cast<Key>(i);
        EXPECT_EQ(KeyFromName(KeyName(k)), k) << KeyName(k);
    }
    EXPECT_EQ(KeyFromName("leftarrow"), Key::LeftArrow);
    EXPECT_EQ(KeyFromName("SEMICOLON"), Key::Semicolon);
    EXPECT_EQ(KeyFromName("Digit7"), Key::Digit7);
    // None is also the answer for an unknown name, so callers cannot tell the text "None" from a
    // misspelt key.
    EXPECT_EQ(KeyFromName("NoSuchKey"), Key::None);
    EXPECT_EQ(KeyFromName("None"), Key::None);
}

TEST(CurrentInput, StaticAccessorsReadTheCurrentInstance) {
    Input a, b;
    a.MakeCurrent();
    Step(a, {Down(Key::Semicolon), InputEvent::MakeScreenSize(800, 600)});
    Step(b, {});
    EXPECT_TRUE(Input::GetKeyDown(Key::Semicolon));
    EXPECT_EQ(Input::screenWidth(), 800);
    b.MakeCurrent();
    EXPECT_FALSE(Input::GetKey(Key::Semicolon));
    // b never got a screen size, so this is the default height, not the 600 given to a.
    EXPECT_EQ(Input::screenHeight(), 720);
}

TEST(CurrentInput, WithNoneCurrentEverythingReadsIdle) {
    {
        // Destroyed at the end of this block while still current. The accessors must then return
        // idle values and not touch the dead object.
        Input gone;
        gone.MakeCurrent();
        Step(gone, {Down(Key::A)});
    }
    EXPECT_FALSE(Input::GetKey(Key::A));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetTouch(3).fingerId, 0);
}

}  // namespace
}  // namespace inputtest
