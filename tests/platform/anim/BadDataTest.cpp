// Damaged clip and controller data: one log line naming the file and the
// place, the bad part skipped, the rest still playing.
#include "AnimTestRig.h"

namespace animtest {
namespace {

// Every clip below also has this good track, which must still play.
const std::string kGoodTrack = R"({"path": "Body", "property": "position", "keys": [[0, [0, 0]], [1, [8, 0]]]})";

// `json` is the whole tracks array, good track included, and `logged` is a part of the one
// expected log line.
struct BadClip {
    const char* name;
    std::string json;
    const char* logged;
};

// The rig is built anew for each test but shared by the cases inside one, so a case starts from
// the pose the previous one left.
class BadData : public ::testing::Test, public RigFixture {};

// The good track comes first in each case, so the damaged one is `tracks[1]` in the messages.
TEST_F(BadData, DamagedClipsAreReportedAndSkipped) {
    std::vector<BadClip> cases = {
        {"missing part", "[" + kGoodTrack + R"(, {"path": "Body/Nope", "property": "position", "keys": [[0, [1, 1]]]}])",
         "tracks[1]: no part \"Body/Nope\""},
        {"unknown property", "[" + kGoodTrack + R"(, {"path": "Body", "property": "wobble", "keys": [[0, 1]]}])",
         "tracks[1]: property must be"},
        {"NaN key", "[" + kGoodTrack + R"(, {"path": "Body/ArmL", "property": "rotation", "keys": [[0, 5], [1, "NaN"]]}])",
         "tracks[1].keys[1]"},
        {"number too big for a float", "[" + kGoodTrack + R"(, {"path": "Body/ArmL", "property": "rotation", "keys": [[0, 1e39]]}])",
         "tracks[1].keys[0].value: number is not finite"},
        {"wrong value size", "[" + kGoodTrack + R"(, {"path": "Body", "property": "scale", "keys": [[0, [1, 2, 3, 4]]]}])",
         "tracks[1].keys[0]: wrong number of values"},
        {"key not a pair", "[" + kGoodTrack + R"(, {"path": "Body/ArmL", "property": "rotation", "keys": [[0, 5], 7]}])",
         "tracks[1].keys[1]: a key is [time, value]"},
        {"unknown field", "[" + kGoodTrack + R"(, {"path": "Body/ArmL", "property": "rotation", "keys": [[0, 5]], "ease": 2}])",
         "unknown property \"ease\""},
    };
    for (const BadClip& c : cases) {
        SCOPED_TRACE(c.name);
        // Captures from before parsing until after the frames, since a missing part can only be
        // noticed against a rig, not in the text.
        LogCapture log;
        anim->SetController(AnimatorController::ForClip(
            Clip(std::string("bad-") + c.name, R"({"length": 1, "loop": true, "tracks": )" + c.json + "}")));
        // Four frames of 0.125 s reach 0.5 s, where the good track, going from 0 to 8 over one
        // second, puts Body at x = 4.
        Step(4);
        // One line after four frames also means that the problem is not reported again on every
        // frame.
        EXPECT_EQ(log.Lines(), 1) << log.Text();
        EXPECT_TRUE(log.Contains(std::string("bad-") + c.name + ".json")) << log.Text();
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
        EXPECT_NEAR(body->transform().localPosition().x, 4, 1e-4);
    }
}

// Even text that is not JSON must give a clip that can be played. A refused length falls back to
// the last key time, 2 in the third case, or to 1 when there are no keys.
TEST_F(BadData, DamagedClipFilesGiveASafeClip) {
    struct Case {
        const char* json;
        const char* logged;
        float length;
    };
    std::vector<Case> cases = {
        {R"({"length": 1, "tracks": [)", "not valid JSON", 1},
        {R"([1, 2])", "expected an object", 1},
        {R"({"length": -4, "tracks": [{"path": "Body", "property": "position", "keys": [[0, [0, 0]], [2, [1, 0]]]}]})",
         "length: must be above 0", 2},
        {R"({"length": 1e30})", "length: must be above 0", 1},
        {R"({"length": 1, "events": [{"time": 0.5}]})", "events[0]: event without an operation", 1},
        {R"({"length": 1, "events": [{"time": 3, "op": "Hit"}]})", "events[0]: time outside the clip", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        LogCapture log;
        ClipPtr clip = Clip("broken", c.json);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(log.Lines(), 1) << log.Text();
        EXPECT_TRUE(log.Contains("broken.json")) << log.Text();
        EXPECT_TRUE(log.Contains(c.logged)) << log.Text();
        EXPECT_FLOAT_EQ(clip->length, c.length);
        // Nothing is checked after these frames; playing the repaired clip just has to get through
        // them.
        anim->SetController(AnimatorController::ForClip(clip));
        Step(2);
    }
}

// The speeds cover values near the float limit in both directions, infinity and NaN, any of which
// could spoil the clip time and then the rotation.
TEST_F(BadData, AbsurdSpeedsKeepThePoseFiniteAndEventsBounded) {
    for (float speed : {3e38f, -3e38f, INFINITY, NAN}) {
        SCOPED_TRACE(speed);
        anim->SetController(AnimatorController::ForClip(Clip("spin", R"({"length": 0.5, "loop": true,
            "tracks": [{"path": "Body/ArmL", "property": "rotation", "keys": [[0, 0], [0.5, 90]]}],
            "events": [{"time": 0.25, "op": "Hit"}]})")));
        anim->speed = speed;
        // The recorder is shared by all speeds, so the calls of the previous one must not count.
        events->calls.clear();
        Step(3);
        Quat q = arm->transform().localRotation();
        EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w));
        // The clip holds one event, so one pass gives at most one Hit, and three frames give at
        // most three times the pass limit.
        EXPECT_LE(events->calls.size(), size_t(3 * AnimationClip::kMaxPasses));
    }
}

// Both states play the same clip, so the pose cannot tell them apart; the state name has to.
const char* kGoodStates = R"("states": [{"name": "A", "clip": "Move"}, {"name": "B", "clip": "Move"}])";

TEST_F(BadData, DamagedControllersAreReportedAndTheRestPlays) {
    struct Case {
        const char* name;
        std::string json;
        const char* logged;
    };
    // Puts `extra` inside the layer object right after its states, which is why each argument
    // begins with a comma.
    auto layer = [](const std::string& extra) {
        return std::string(R"({"parameters": [{"name": "go", "type": "bool"}], "layers": [{)") + kGoodStates + extra + "}]}";
    };
    // With `go` set to true, a transition with a bad condition must be dropped whole: with only
    // the condition removed, nothing would be left to hold A back from B.
    std::vector<Case> cases = {
        {"unknown state in transition", layer(R"(, "transitions": [{"from": "A", "to": "Flying"}])"),
         "layers[0].transitions[0]: unknown state \"Flying\""},
        {"unknown parameter", layer(R"(, "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "jump"}]}])"),
         "layers[0].transitions[0].conditions[0]: unknown parameter \"jump\""},
        {"op for another type", layer(R"(, "transitions": [{"from": "A", "to": "B", "conditions": [{"param": "go", "op": "greater", "value": 1}]}])"),
         "layers[0].transitions[0].conditions[0].op: does not fit"},
        {"missing clip", std::string(R"({"layers": [{"states": [{"name": "A", "clip": "Move"}, {"name": "B", "clip": "Gone"}]}]})"),
         "layers[0].states[1].clip: no clip \"Gone\""},
        {"unknown default state", layer(R"(, "defaultState": "Z")"), "layers[0].defaultState: no state \"Z\""},
        {"bad parameter type", R"({"parameters": [{"name": "x", "type": "vector"}], "layers": [{)" + std::string(kGoodStates) + "}]}",
         "parameters[0]: type must be"},
        {"not JSON", "{{", "not valid JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // The resolver knows only `Move`, so `Gone` comes back as null and makes the missing clip
        // case.
        anim->SetController(Controller(c.json, {{"Move", "{\"length\": 1, \"tracks\": [" + kGoodTrack + "]}"}}, "bad.controller.json"));
        // Three of the cases declare no `go`; setting it there must not log, as the count below
        // allows one line in total.
        anim->SetBool("go", true);
        Step(4);
        EXPECT_TRUE(log.Contains(std::string("bad.controller.json: ") + c.logged)) << log.Text();
        EXPECT_EQ(log.Lines(), 1) << log.Text();
        // Text that is not JSON may leave no layers or states, so the pose is checked only where
        // something can play. The layer count is tested first, before the state is asked for.
        bool hasStates = anim->layerCount() > 0 && !anim->CurrentStateName().empty();
        if (hasStates) {
            EXPECT_NEAR(body->transform().localPosition().x, 4, 1e-4);
            EXPECT_EQ(anim->CurrentStateName(), "A");  // a dropped transition never fires
        }
    }
}

}  // namespace
}  // namespace animtest
