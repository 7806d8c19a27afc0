// Clips posing a rig and calling operations, through the animator in a world.
#include "AnimTestRig.h"

namespace animtest {
namespace {

class ClipPlayback : public ::testing::Test, public RigFixture {
protected:
    void PlayClip(const std::string& json) { anim->SetController(AnimatorController::ForClip(Clip("c", json))); }
};

struct SampleCase {
    const char* interpolation;
    int frames;  // of 0.125 s
    float x, y;
};

TEST_F(ClipPlayback, InterpolationModesBetweenKeys) {
    std::vector<SampleCase> cases = {
        {"linear", 2, 1.0f, 2.0f},        // halfway
        {"linear", 1, 0.5f, 1.0f},
        {"step", 3, 0.0f, 0.0f},          // holds the earlier key
        {"smooth", 1, 0.3125f, 0.625f},   // eased: 3u^2 - 2u^3 at u = 0.25
        {"smooth", 2, 1.0f, 2.0f},
        {"linear", 12, 2.0f, 4.0f},       // clamped clip holds its last key
    };
    for (const SampleCase& c : cases) {
        SCOPED_TRACE(std::string(c.interpolation) + " after " + std::to_string(c.frames));
        PlayClip(R"({"length": 0.5, "tracks": [{"path": "Body", "property": "position", "interpolation": ")" +
                 std::string(c.interpolation) + R"(", "keys": [[0, [0, 0]], [0.5, [2, 4]]]}]})");
        body->transform().SetLocalPosition({0, 0, -3});
        anim->Rebind();
        Step(c.frames);
        Vec3 p = body->transform().localPosition();
        EXPECT_NEAR(p.x, c.x, 1e-4);
        EXPECT_NEAR(p.y, c.y, 1e-4);
        EXPECT_FLOAT_EQ(p.z, -3);  // an axis the clip does not key keeps its rest value
    }
}

TEST_F(ClipPlayback, RotationScaleAndLoopWrap) {
    PlayClip(R"({"length": 1, "loop": true, "tracks": [
        {"path": "Body/ArmL", "property": "rotation", "keys": [[0, 0], [1, 80]]},
        {"path": "Body/ArmL/Fore", "property": "scale", "keys": [[0, 1], [1, 3]]}]})");
    Step(2);  // 0.25 s
    EXPECT_NEAR(ZDegrees(arm), 20, 1e-3);
    EXPECT_NEAR(fore->transform().localScale().x, 1.5f, 1e-5);
    EXPECT_NEAR(fore->transform().localScale().y, 1.5f, 1e-5);
    Step(8);  // 1.25 s: a loop wraps to 0.25
    EXPECT_NEAR(ZDegrees(arm), 20, 1e-3);
}

struct EventCase {
    const char* name;
    bool loop;
    float speed;
    int frames;
    std::vector<std::string> expected;
};

TEST_F(ClipPlayback, EventsFireOncePerPassInTimeOrder) {
    // Marks at 0, 0.5 and the clip's end (1). In a looping clip the end is the
    // same moment as the start of a pass, so Mark:2 comes with Mark:0.
    std::vector<EventCase> cases = {
        {"one pass in small steps", true, 1, 8, {"Mark:0", "Mark:2", "Mark:1"}},
        {"loop wrap starts a new pass", true, 1, 9, {"Mark:0", "Mark:2", "Mark:1", "Mark:0", "Mark:2"}},
        {"frame jumping two and a half loops", true, 20, 1,
         {"Mark:0", "Mark:2", "Mark:1", "Mark:0", "Mark:2", "Mark:1", "Mark:0", "Mark:2"}},
        {"clamped clip fires its end once", false, 1, 20, {"Mark:0", "Mark:1", "Mark:2"}},
        {"clamped clip jumped past its end", false, 30, 3, {"Mark:0", "Mark:1", "Mark:2"}},
        {"backwards from the start", true, -1, 3, {"Mark:2", "Mark:0"}},
        {"backwards over a whole pass", true, -4, 3, {"Mark:2", "Mark:0", "Mark:1", "Mark:2", "Mark:0"}},
    };
    for (const EventCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::string loop = c.loop ? "true" : "false";
        PlayClip(R"({"length": 1, "loop": )" + loop + R"(, "events": [
            {"time": 1, "op": "Mark", "arg": 2}, {"time": 0.5, "op": "Mark", "arg": 1},
            {"time": 0, "op": "Mark", "arg": 0}]})");
        anim->speed = c.speed;
        events->calls.clear();
        Step(c.frames);
        EXPECT_EQ(events->calls, c.expected);
    }
}

TEST_F(ClipPlayback, EventArgumentsReachEveryComponentOfTheObject) {
    auto* second = rig->AddComponent<EventLog>();
    PlayClip(R"({"length": 1, "events": [{"time": 0.1, "op": "Mark", "arg": "left"},
        {"time": 0.2, "op": "Mark", "arg": 7}, {"time": 0.3, "op": "Hit"}, {"time": 0.4, "op": "NobodyHasThis"}]})");
    Step(4);
    std::vector<std::string> want = {"Mark:left", "Mark:7", "Hit"};
    EXPECT_EQ(events->calls, want);
    EXPECT_EQ(second->calls, want);
}

TEST_F(ClipPlayback, TimeFollowsSpeedAndScaledTime) {
    struct Case {
        float timeScale, speed;
        bool unscaled;
        float degrees;  // after two frames of 0.125 s
    };
    std::vector<Case> cases = {{1, 1, false, 20}, {1, 2, false, 40}, {0.5f, 1, false, 10},
                               {0, 1, false, 0},  {0, 1, true, 20},  {1, 0, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scale " << c.timeScale << " speed " << c.speed << " unscaled " << c.unscaled);
        PlayClip(R"({"length": 1, "tracks": [{"path": "Body/ArmL", "property": "rotation", "keys": [[0, 0], [1, 80]]}]})");
        world.time().timeScale = c.timeScale;
        anim->speed = c.speed;
        anim->unscaledTime = c.unscaled;
        Step(2);
        EXPECT_NEAR(ZDegrees(arm), c.degrees, 1e-3);
    }
}

TEST_F(ClipPlayback, DisabledAnimatorKeepsItsPose) {
    PlayClip(R"({"length": 1, "loop": true, "tracks": [{"path": "Body/ArmL", "property": "rotation", "keys": [[0, 0], [1, 80]]}],
        "events": [{"time": 0.5, "op": "Hit"}]})");
    Step(2);
    anim->SetEnabled(false);
    Step(6);
    EXPECT_NEAR(ZDegrees(arm), 20, 1e-3);
    EXPECT_TRUE(events->calls.empty());
    anim->SetEnabled(true);
    Step(1);
    EXPECT_NEAR(ZDegrees(arm), 30, 1e-3);  // resumes where it stopped
}

// Sets a huge speed and disables the animator in the same Update, as a
// spawner does to show a turret already unfolded.
class UnfoldAndStop : public Component {
public:
    Animator* target = nullptr;
    void Update() override {
        if (!target || !target->enabled()) return;
        target->speed = 9999;
        target->SetEnabled(false);
    }
};

TEST_F(ClipPlayback, DisabledDuringUpdateStillGetsThatFramesEvaluation) {
    PlayClip(R"({"length": 1, "tracks": [{"path": "Body/ArmL", "property": "rotation", "keys": [[0, 0], [1, 80]]}],
        "events": [{"time": 0.5, "op": "Hit"}]})");
    world.CreateObject("Spawner")->AddComponent<UnfoldAndStop>()->target = anim;
    Step(1);
    EXPECT_NEAR(ZDegrees(arm), 80, 1e-3);
    EXPECT_TRUE(events->calls.empty());  // that last evaluation only poses
    Step(3);
    EXPECT_NEAR(ZDegrees(arm), 80, 1e-3);
}

}  // namespace
}  // namespace animtest
