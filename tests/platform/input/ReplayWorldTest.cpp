/*
 * Checks that replayed input takes a world through exactly the states of the live run. RunFrames
 * drives a Walker for 90 frames, asks a feed callback for each frame's events, and returns
 * position and jump count per frame as text. The live run feeds scripted events while an
 * InputRecorder listens. Its timeline is turned into text and back, then fed by an InputPlayer to
 * two more runs, and all three traces must match.
 */
#include <cstdio>
#include <memory>

#include "InputTestSupport.h"
#include "platform/core/Registry.h"
#include "platform/core/Transform.h"
#include "platform/core/World.h"
#include "platform/input/InputPlayer.h"
#include "platform/input/InputRecorder.h"

namespace inputtest {
namespace {

// Game-style code: reads only the static accessors.
class Walker : public Component {
  public:
    int jumps = 0;
    void Update() override {
        Vec3 p = transform().position();
        p.x += Input::GetAxis("Horizontal") * 5 * Time::deltaTime();
        if (Input::GetButtonDown("Jump")) ++jumps;
        // With the default height of 720, a touch at y 360 puts the walker at 0.5.
        if (Input::touchCount() > 0) p.y = Input::GetTouch(0).position.y / Input::screenHeight();
        transform().SetPosition(p);
    }
};
const auto walkerReg = RegisterType<Walker>("InputTestWalker");

constexpr float kDt = 1.f / 60;
constexpr int kFrames = 90;

// The app's loop, cut down: input first, then the world's frame.
template <class Feed>
std::string RunFrames(Feed feed) {
    World world;
    Input in;
    // Walker reads the static accessors, so the run's own Input must be current before the first
    // frame.
    in.MakeCurrent();
    in.SetBindings(DefaultBindings());
    Walker* w = world.CreateObject("walker")->AddComponent<Walker>();
    std::string trace;
    for (int f = 0; f < kFrames; ++f) {
        in.BeginFrame();
        feed(in, f);
        in.EndEvents(kDt);
        world.Frame(kDt);
        char buf[64];
        // %a prints floating-point values exactly, so a difference too small for rounded decimals
        // still shows in the trace.
        std::snprintf(buf, sizeof buf, "%a,%a,%d;", w->transform().position().x,
                      w->transform().position().y, w->jumps);
        trace += buf;
    }
    return trace;
}

TEST(ReplayInAWorld, TwoReplaysOfARecordingEndInTheSameState) {
    InputTimeline recorded;
    std::unique_ptr<InputRecorder> rec;  // gone before its input is
    std::string live = RunFrames([&](Input& in, int f) {
        // The Input exists only inside RunFrames, so the recorder is created in the first frame
        // and dropped in the last.
        if (f == 0) rec = std::make_unique<InputRecorder>(in);
        if (f == 3) in.Apply(Down(Key::D));
        if (f == 20) in.Apply(Down(Key::Space));
        if (f == 21) in.Apply(Up(Key::Space));
        if (f == 30) in.Apply(Up(Key::D));
        if (f == 31) in.Apply(Down(Key::LeftArrow));
        if (f == 40) in.Apply(InputEvent::MakeTouch(InputEventType::TouchDown, 1, {10, 360}));
        if (f == 50) in.Apply(InputEvent::MakeTouch(InputEventType::TouchMove, 1, {12, 500}));
        if (f == 60) in.Apply(Up(Key::LeftArrow));
        if (f == kFrames - 1) {
            recorded = rec->timeline();
            rec.reset();
        }
    });
    InputTimeline text;
    ASSERT_TRUE(text.LoadText(recorded.ToText(), "recorded"));
    auto replay = [&] {
        // A new player for each replay, so both start from the first recorded frame.
        InputPlayer player(text);
        return RunFrames([&](Input& in, int) { player.Feed(in); });
    };
    std::string first = replay(), second = replay();
    EXPECT_EQ(first, live);
    EXPECT_EQ(second, first);
    EXPECT_NE(live.find(",1;"), std::string::npos);  // the jump happened
    std::string start = live.substr(0, live.find(';'));
    // The trace ends in ';', so the search for the one before it starts at size - 2.
    std::string end = live.substr(live.rfind(';', live.size() - 2) + 1);
    EXPECT_NE(start + ";", end) << "the walker never moved";
}

}  // namespace
}  // namespace inputtest
