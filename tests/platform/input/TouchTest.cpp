/*
 * Checks how touch events become the list of touches a game reads each frame. Tests pass batches
 * of events to Step, one batch per frame, and compare the fingers and phases left in the Input. A
 * touch stays listed for the frame in which it ends and is gone in the next, so several tests add
 * an empty step to see what remains.
 */
#include "InputTestSupport.h"

namespace inputtest {
namespace {

InputEvent TouchAt(InputEventType t, int64_t finger, float x, float y) {
    return InputEvent::MakeTouch(t, finger, {x, y});
}
constexpr auto kDown = InputEventType::TouchDown, kMove = InputEventType::TouchMove,
               kUp = InputEventType::TouchUp;

std::string Phases(const Input& in) {
    // Indexed by the numeric value of TouchPhase, so the names must stay in the order of that
    // enum.
    static const char* names[] = {"Began", "Moved", "Stationary", "Ended", "Canceled"};
    std::string s;
    for (const Touch& t : in.touches())
        s += std::to_string(t.fingerId) + ":" + names[static_cast<int>(t.phase)] + " ";
    return s;
}

TEST(Touches, TwoFingersAtOnceKeepOrderAndPhases) {
    Input in;
    Step(in, {TouchAt(kDown, 7, 100, 200)});
    EXPECT_EQ(Phases(in), "7:Began ");
    Step(in, {TouchAt(kDown, 3, 900, 300), TouchAt(kMove, 7, 110, 190)});
    // Finger 7 stays first although finger 3's event arrived before its move: the list is ordered
    // by when touches began.
    EXPECT_EQ(Phases(in), "7:Moved 3:Began ");
    EXPECT_EQ(in.touches()[0].deltaPosition, Vec2(10, -10));
    EXPECT_EQ(in.touches()[0].position, Vec2(110, 190));
    Step(in, {TouchAt(kMove, 3, 880, 300)});
    EXPECT_EQ(Phases(in), "7:Stationary 3:Moved ");
    EXPECT_EQ(in.touches()[0].deltaPosition, Vec2(0, 0));
    Step(in, {TouchAt(kUp, 7, 111, 190)});
    EXPECT_EQ(Phases(in), "7:Ended 3:Stationary ");
    Step(in, {});
    EXPECT_EQ(Phases(in), "3:Stationary ");
}

TEST(Touches, MovesWithinAFrameAddUpToOneDelta) {
    Input in;
    Step(in, {TouchAt(kDown, 1, 0, 0)});
    Step(in, {TouchAt(kMove, 1, 5, 0), TouchAt(kMove, 1, 9, 4)});
    // The delta runs from the previous frame's position to the last one, (0, 0) to (9, 4), not
    // just over the final move.
    EXPECT_EQ(in.touches()[0].deltaPosition, Vec2(9, 4));
    EXPECT_EQ(in.touches()[0].phase, TouchPhase::Moved);
}

TEST(Touches, ATapWithinOneFrameShowsBeganThenEnded) {
    Input in;
    Step(in, {TouchAt(kDown, 2, 50, 50), TouchAt(kUp, 2, 50, 50)});
    // The lift is held back a frame. Otherwise a quick tap would never show Began to a game that
    // looks once per frame.
    EXPECT_EQ(Phases(in), "2:Began ");
    Step(in, {});
    EXPECT_EQ(Phases(in), "2:Ended ");
    Step(in, {});
    EXPECT_EQ(Phases(in), "");
}

TEST(Touches, AFingerLiftedAndPutBackInOneFrameIsANewTouch) {
    Input in;
    Step(in, {TouchAt(kDown, 4, 10, 10)});
    Step(in, {TouchAt(kUp, 4, 10, 10), TouchAt(kDown, 4, 20, 20), TouchAt(kMove, 4, 25, 20)});
    // The same finger id is listed twice for one frame, the old touch first. The new one stays
    // Began despite its move, though its position is updated.
    EXPECT_EQ(Phases(in), "4:Ended 4:Began ");
    EXPECT_EQ(in.touches()[1].position, Vec2(25, 20));
    Step(in, {});
    EXPECT_EQ(Phases(in), "4:Stationary ");
}

TEST(Touches, FocusLossCancelsAndStrayEventsAreIgnored) {
    Input in;
    Step(in, {TouchAt(kDown, 1, 1, 1)});
    Step(in, {TouchAt(kDown, 2, 2, 2), TouchAt(kMove, 99, 5, 5), TouchAt(kUp, 98, 5, 5),
              TouchAt(kMove, 1, NAN, 0), InputEvent::MakeReleaseAll()});
    // Finger 2 went down in this very frame, so it shows Began first and is cancelled in the next.
    // Moves and lifts of unknown fingers add nothing, and the NaN move leaves finger 1 where it
    // was.
    EXPECT_EQ(Phases(in), "1:Canceled 2:Began ");
    EXPECT_EQ(in.touches()[0].position, Vec2(1, 1));
    Step(in, {});
    EXPECT_EQ(Phases(in), "2:Canceled ");
}

TEST(Touches, StaticAccessorsListTheCurrentTouches) {
    Input in;
    in.MakeCurrent();
    Step(in, {TouchAt(kDown, 5, 1, 2), TouchAt(kDown, 6, 3, 4)});
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 6);
    EXPECT_EQ(Input::GetTouch(1).position, Vec2(3, 4));
    // With two touches index 2 is past the end and yields a blank touch, not a failure.
    EXPECT_EQ(Input::GetTouch(2).fingerId, 0);
}

}  // namespace
}  // namespace inputtest
