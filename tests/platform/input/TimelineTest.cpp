/*
 * Checks that a recorded input session can be written as text, read back and replayed with the
 * same result, and that malformed recordings are refused. A recorder attached to one Input
 * captures the session, the timeline carries it through a file, and a player feeds it to a second
 * Input whose state is compared frame by frame. A parameterised suite then loads broken files one
 * at a time, expecting a single log line with file and line number and an empty timeline.
 */
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "InputTestSupport.h"
#include "platform/input/InputPlayer.h"
#include "platform/input/InputRecorder.h"

namespace inputtest {
namespace {

namespace fs = std::filesystem;
using T = InputEventType;

// The process id keeps test processes that run side by side from overwriting each other's files,
// and the name separates the tests within one process.
std::string TempPath(const std::string& name) {
    return (fs::temp_directory_path() /
            ("input_timeline_" + std::to_string(::getpid()) + "_" + name))
        .string();
}

// Everything a game could ask of the input in one frame.
std::string Snapshot(const Input& in) {
    std::string s;
    for (Key k : {Key::Space, Key::D, Key::Semicolon, Key::X})
        s += std::to_string(in.KeyHeld(k)) + std::to_string(in.KeyPressed(k)) +
             std::to_string(in.KeyReleased(k));
    for (const char* b : {"Jump", "Fire1", "Trait"})
        s += std::to_string(in.ButtonHeld(b)) + std::to_string(in.ButtonPressed(b)) +
             std::to_string(in.ButtonReleased(b));
    char buf[64];
    for (const char* a : {"Horizontal", "Vertical", "Dash"}) {
        // Seven significant digits are enough to expose a replay that drifts. Bit-exact values are
        // checked separately, by comparing the events themselves.
        std::snprintf(buf, sizeof buf, " %s=%.7g/%.7g", a, in.Axis(a), in.AxisRaw(a));
        s += buf;
    }
    std::snprintf(buf, sizeof buf, " mouse=%.7g,%.7g%d%d", in.mouse().x, in.mouse().y,
                  in.MouseHeld(0), in.MousePressed(0));
    s += buf;
    // Touches are written in list order, so a replay that has the right fingers in a different
    // order also counts as a mismatch.
    for (const Touch& t : in.touches()) {
        std::snprintf(buf, sizeof buf, " t%lld@%.7g,%.7g~%.7g,%.7g:%d",
                      static_cast<long long>(t.fingerId), t.position.x, t.position.y,
                      t.deltaPosition.x, t.deltaPosition.y, static_cast<int>(t.phase));
        s += buf;
    }
    s += " screen=" + std::to_string(in.width()) + "x" + std::to_string(in.height());
    return s;
}

// A session that touches every kind of event, with awkward float values.
std::vector<std::vector<InputEvent>> Session() {
    auto touch = [](T t, int64_t f, float x, float y) {
        return InputEvent::MakeTouch(t, f, {x, y});
    };
    // Hard cases on purpose: a key pressed and released within one frame, a negative finger id, a
    // release of everything while a pad button is down, and a pad that disconnects.
    return {
        {InputEvent::MakeScreenSize(1920, 1080), InputEvent::MakeController(17, true)},
        {Down(Key::Space), Down(Key::D), InputEvent::MakeMouseMove({0.1f, 1079.9f})},
        {},
        {Up(Key::Space), InputEvent::MakeMouseButton(0, true),
         touch(T::TouchDown, 3, 12.345f, 678.9f)},
        {touch(T::TouchDown, -8, 1500, 200), touch(T::TouchMove, 3, 13.1f, 670.25f),
         Down(Key::Semicolon), Up(Key::Semicolon)},
        {InputEvent::MakeControllerAxis(17, ControllerAxis::LeftY, -0.7071068f),
         InputEvent::MakeControllerButton(17, ControllerButton::X, true), Up(Key::D)},
        {touch(T::TouchUp, 3, 13.1f, 670.25f), touch(T::TouchCancel, -8, 1500, 200),
         InputEvent::MakeControllerButton(17, ControllerButton::RightShoulder, true)},
        {InputEvent::MakeReleaseAll(), InputEvent::MakeMouseButton(0, false)},
        {InputEvent::MakeController(17, false), Down(Key::X)},
        {},
        {},
        {},
    };
}

TEST(Timeline, RecordSaveLoadReplayGivesTheSameFrames) {
    std::vector<std::string> live;
    std::string path = TempPath("roundtrip.jsonl");
    {
        Input in;
        in.SetBindings(DefaultBindings());
        // The recorder is attached before the first step so that frame 0 is captured. Being
        // declared after the Input, it is also destroyed before it.
        InputRecorder recorder(in);
        for (const auto& events : Session()) {
            Step(in, events, 1.f / 60);
            live.push_back(Snapshot(in));
        }
        ASSERT_TRUE(recorder.Save(path));
    }
    InputTimeline loaded;
    // Stays open through the replay, so the final check for zero lines covers both loading and
    // playing.
    LogCapture log;
    ASSERT_TRUE(loaded.Load(path)) << log.Text();
    fs::remove(path);

    Input replay;
    replay.SetBindings(DefaultBindings());
    InputPlayer player(loaded);
    // Feed takes the place of live events and so must sit between BeginFrame and EndEvents. The
    // frame time equals that of the live run, as the snapshot holds Axis as well as AxisRaw.
    for (size_t f = 0; f < live.size(); ++f) {
        replay.BeginFrame();
        player.Feed(replay);
        replay.EndEvents(1.f / 60);
        EXPECT_EQ(Snapshot(replay), live[f]) << "frame " << f;
    }
    EXPECT_TRUE(player.finished());
    EXPECT_EQ(log.Lines(), 0) << log.Text();
}

TEST(Timeline, TextRoundTripsExactly) {
    InputTimeline t;
    int64_t frame = 0;
    for (const auto& events : Session()) {
        for (const auto& e : events) t.Add(frame, e);
        ++frame;
    }
    InputTimeline back;
    ASSERT_TRUE(back.LoadText(t.ToText(), "memory"));
    // Full equality, with no tolerance: floats such as 0.1f and -0.7071068f must come back from
    // the text as the same values.
    EXPECT_EQ(back.events(), t.events());
}

TEST(Timeline, AddKeepsFrameOrderAndScriptsMayHaveComments) {
    InputTimeline t;
    t.Add(5, Down(Key::A));
    // An earlier frame added late is sorted in front, while events of the same frame keep the
    // order they were added. Frames 5, 2, 5 with keys A, B, C therefore end up as B, A, C.
    t.Add(2, Down(Key::B));
    t.Add(5, Down(Key::C));
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t.events()[0].event.key, Key::B);
    EXPECT_EQ(t.events()[2].event.key, Key::C);

    // Covers what a hand-written script may contain: a comment line, an empty line, leading
    // spaces, a Windows line ending and a key name in lower case.
    const char* script =
        "# a bot walks right and jumps\n"
        "\n"
        "{\"frame\": 0, \"type\": \"KeyDown\", \"key\": \"RightArrow\"}\n"
        "  {\"frame\": 3, \"type\": \"KeyDown\", \"key\": \"space\"}\r\n";
    ASSERT_TRUE(t.LoadText(script, "bot.jsonl"));
    Input in;
    in.SetBindings(DefaultBindings());
    InputPlayer player(t);
    std::string jumps;
    for (int f = 0; f < 5; ++f) {
        in.BeginFrame();
        player.Feed(in);
        in.EndEvents(0.1f);
        // Space goes down in frame 3 and is never released, yet ButtonPressed is true in that
        // frame alone, hence one J at index 3. RightArrow is down from frame 0, so the axis is 1
        // throughout.
        jumps += in.ButtonPressed("Jump") ? 'J' : '.';
        EXPECT_EQ(in.AxisRaw("Horizontal"), 1);
    }
    EXPECT_EQ(jumps, "...J.");
}

struct BadTimeline {
    // Becomes part of both the test name and the temporary file name, so it has to be unique and
    // limited to letters, digits and underscores.
    const char* name;
    std::string text;
    const char* logged;  // after "<file>:"
};

class BadTimelines : public ::testing::TestWithParam<BadTimeline> {};

TEST_P(BadTimelines, AreRefusedWithOneLineNamingFileAndLine) {
    std::string path = TempPath(std::string(GetParam().name) + ".jsonl");
    // Binary mode writes the bytes unchanged. The stream is a temporary, closed at the end of this
    // statement, so the whole text is on disk before Load opens it.
    std::ofstream(path, std::ios::binary) << GetParam().text;
    InputTimeline t;
    // Gives the timeline something to lose: a refused load must leave it empty, not holding the
    // old event or the good lines before the bad one.
    t.Add(0, Down(Key::A));
    LogCapture log;
    EXPECT_FALSE(t.Load(path));
    fs::remove(path);
    EXPECT_TRUE(t.empty());
    EXPECT_EQ(log.Lines(), 1) << log.Text();
    EXPECT_TRUE(log.Contains(path + ":" + GetParam().logged)) << log.Text();
}

// A valid line for frame 1. Placing it first moves the bad line to 2 or 3, which shows that the
// reported number is counted and not fixed at 1.
const std::string kGood = "{\"frame\": 1, \"type\": \"KeyDown\", \"key\": \"A\"}\n";

INSTANTIATE_TEST_SUITE_P(
    Files, BadTimelines,
    ::testing::Values(
        BadTimeline{"Truncated", kGood + "{\"frame\": 2, \"type\": \"Key", "2: not valid JSON"},
        BadTimeline{"NotAnObject", "[1, 2]\n", "1: expected an object"},
        BadTimeline{"UnknownType", "{\"frame\": 0, \"type\": \"Jump\"}", "1: unknown event type"},
        BadTimeline{"NoFrame", "{\"type\": \"ReleaseAll\"}", "1: missing \"frame\""},
        BadTimeline{"NegativeFrame", "{\"frame\": -1, \"type\": \"ReleaseAll\"}", "1: \"frame\""},
        BadTimeline{"FractionalFrame", "{\"frame\": 1.5, \"type\": \"ReleaseAll\"}",
                    "1: \"frame\""},
        BadTimeline{"AbsurdFrame", "{\"frame\": 99999999999, \"type\": \"ReleaseAll\"}",
                    "1: \"frame\""},
        BadTimeline{"OutOfOrder", kGood + kGood + "{\"frame\": 0, \"type\": \"ReleaseAll\"}",
                    "3: frame 0 comes after frame 1"},
        BadTimeline{"UnknownKey", "{\"frame\": 0, \"type\": \"KeyUp\", \"key\": \"Meta\"}",
                    "1: unknown key"},
        BadTimeline{"MouseButtonNine",
                    "{\"frame\": 0, \"type\": \"MouseButtonDown\", \"button\": 9}",
                    "1: \"button\""},
        BadTimeline{"TouchWithoutFinger",
                    "{\"frame\": 0, \"type\": \"TouchDown\", \"x\": 1, \"y\": 2}",
                    "1: missing \"finger\""},
        BadTimeline{"HugeCoordinate",
                    "{\"frame\": 0, \"type\": \"MouseMove\", \"x\": 1e300, \"y\": 2}", "1: \"x\""},
        BadTimeline{"PositionNotANumber",
                    "{\"frame\": 0, \"type\": \"MouseMove\", \"x\": 1, \"y\": null}", "1: \"y\""},
        BadTimeline{
            "AxisPastOne",
            "{\"frame\": 0, \"type\": \"ControllerAxis\", \"device\": 0, \"axis\": \"LeftX\", "
            "\"value\": 2}",
            "1: \"value\""},
        BadTimeline{
            "UnknownPadButton",
            "{\"frame\": 0, \"type\": \"ControllerButtonDown\", \"device\": 0, \"button\": \"Z\"}",
            "1: unknown controller button"},
        BadTimeline{"ZeroScreen",
                    "{\"frame\": 0, \"type\": \"ScreenSize\", \"width\": 0, \"height\": 5}",
                    "1: \"width\""},
        BadTimeline{"LongLine",
                    kGood + "{\"frame\": 1, \"type\": \"ReleaseAll\", \"pad\": \"" +
                        std::string(5000, 'x') + "\"}",
                    "2: line longer than 4096 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Timeline, MissingFileIsOneLine) {
    InputTimeline t;
    LogCapture log;
    EXPECT_FALSE(t.Load("/nonexistent/run.jsonl"));
    EXPECT_EQ(log.Lines(), 1);
    EXPECT_TRUE(log.Contains("/nonexistent/run.jsonl"));
}

}  // namespace
}  // namespace inputtest
