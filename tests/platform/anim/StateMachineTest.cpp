// Transitions, Play and CrossFade, through the animator in a world.
#include "AnimTestRig.h"

namespace animtest {
namespace {

// Each state holds Body at its own x, so the pose shows the state.
std::string Hold(float x, bool loop = true, float length = 1) {
    // One key at time 0 gives a constant pose, so clip time does not alter it. The arm turns 9
    // degrees for each unit of x: x 2 comes with 18 degrees, which lets rotation blending be
    // checked too.
    return R"({"length": )" + std::to_string(length) + R"(, "loop": )" + (loop ? "true" : "false") +
           R"(, "tracks": [{"path": "Body", "property": "position", "keys": [[0, [)" + std::to_string(x) +
           R"(, 0]]]}, {"path": "Body/ArmL", "property": "rotation", "keys": [[0, )" + std::to_string(x * 9) +
           "]]}]}";
}

// A condition on a bool or trigger without an op passes when it is set. The wildcard lets jump
// interrupt whichever state is playing, and Jump goes back to Idle at the end of its clip without
// a condition.
const char* kMachine = R"({
  "parameters": [
    {"name": "walking", "type": "bool"}, {"name": "speed", "type": "float"},
    {"name": "mode", "type": "int"}, {"name": "jump", "type": "trigger"}],
  "layers": [{"name": "Base", "defaultState": "Idle",
    "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Walk", "clip": "Walk"},
               {"name": "Run", "clip": "Run"}, {"name": "Jump", "clip": "Jump"},
               {"name": "Mode2", "clip": "Mode2"}],
    "transitions": [
      {"from": "Idle", "to": "Walk", "conditions": [{"param": "walking"}]},
      {"from": "Walk", "to": "Idle", "conditions": [{"param": "walking", "op": "false"}]},
      {"from": "Walk", "to": "Run", "conditions": [{"param": "speed", "op": "greater", "value": 0.5}]},
      {"from": "Run", "to": "Walk", "conditions": [{"param": "speed", "op": "less", "value": 0.5}]},
      {"from": "Idle", "to": "Mode2", "conditions": [{"param": "mode", "op": "equals", "value": 2}]},
      {"from": "*", "to": "Jump", "conditions": [{"param": "jump"}]},
      {"from": "Jump", "to": "Idle", "exitTime": 1}]}]})";

class StateMachine : public ::testing::Test, public RigFixture {
protected:
    // Jump is the one clip that does not loop; at 0.25 s it lasts two frames, so its exit time is
    // reached within a short test.
    void SetUp() override {
        anim->SetController(Controller(kMachine, {{"Idle", Hold(0)}, {"Walk", Hold(1)}, {"Run", Hold(2)},
                                                  {"Jump", Hold(3, false, 0.25f)}, {"Mode2", Hold(4)}}));
    }
    float BodyX() const { return body->transform().localPosition().x; }
};

struct TransitionCase {
    const char* name;
    std::function<void(Animator&)> set;
    int frames;
    const char* state;
};

TEST_F(StateMachine, TransitionsFollowConditionsAndTriggers) {
    std::vector<TransitionCase> cases = {
        {"bool true", [](Animator& a) { a.SetBool("walking", true); }, 1, "Walk"},
        {"float greater chains on the next frame", [](Animator& a) {
             // One transition is taken per frame: Idle to Walk on the first, Walk to Run on the
             // second.
             a.SetBool("walking", true);
             a.SetFloat("speed", 0.9f);
         }, 2, "Run"},
        {"float not greater", [](Animator& a) {
             // 0.5 equals the threshold, and greater is strict, so Walk stays.
             a.SetBool("walking", true);
             a.SetFloat("speed", 0.5f);
         }, 3, "Walk"},
        {"int equals", [](Animator& a) { a.SetInteger("mode", 2); }, 1, "Mode2"},
        {"int not equal", [](Animator& a) { a.SetInteger("mode", 3); }, 1, "Idle"},
        {"trigger from any state", [](Animator& a) {
             // Idle to Walk could fire as well, yet the wildcard wins although it is listed later.
             a.SetBool("walking", true);
             a.SetTrigger("jump");
         }, 1, "Jump"},
        {"exit time returns, trigger used up", [](Animator& a) { a.SetTrigger("jump"); }, 4, "Idle"},
        {"reset trigger", [](Animator& a) {
             a.SetTrigger("jump");
             a.ResetTrigger("jump");
         }, 1, "Idle"},
        {"missing parameter ignored", [](Animator& a) {
             a.SetBool("nope", true);
             a.SetTrigger("nope");
         }, 1, "Idle"},
        {"wrong type ignored", [](Animator& a) { a.SetFloat("walking", 1); }, 1, "Idle"},
        {"NaN float ignored", [](Animator& a) {
             a.SetBool("walking", true);
             a.SetFloat("speed", 0.9f);
             // NaN leaves the stored 0.9 in place, so Run is still reached.
             a.SetFloat("speed", NAN);
         }, 2, "Run"},
    };
    for (const TransitionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Setting the controller again clears states and parameters. Otherwise walking set by one
        // case would carry into the next and pull Idle to Walk.
        SetUp();
        Step();
        c.set(*anim);
        Step(c.frames);
        EXPECT_EQ(anim->CurrentStateName(), c.state);
        EXPECT_TRUE(anim->IsInState(c.state));
    }
}

// Parameters that were not declared read as false or 0.
TEST_F(StateMachine, ParametersReadBack) {
    anim->SetBool("walking", true);
    anim->SetFloat("speed", 0.25f);
    anim->SetInteger("mode", 5);
    EXPECT_TRUE(anim->GetBool("walking"));
    EXPECT_FLOAT_EQ(anim->GetFloat("speed"), 0.25f);
    EXPECT_EQ(anim->GetInteger("mode"), 5);
    EXPECT_FALSE(anim->GetBool("nope"));
    EXPECT_FLOAT_EQ(anim->GetFloat("nope"), 0);
}

TEST_F(StateMachine, CrossFadeBlendsHalfwayAtHalfItsDuration) {
    Step();
    anim->CrossFade("Run", 1.0f);  // Idle x 0, rot 0 -> Run x 2, rot 18
    // The target counts as the current state from the call on, not from the end of the fade.
    EXPECT_TRUE(anim->IsInState("Run"));
    Step(4);  // 0.5 s
    EXPECT_TRUE(anim->IsInTransition());
    EXPECT_NEAR(BodyX(), 1.0f, 1e-4);
    EXPECT_NEAR(ZDegrees(arm), 9.0f, 1e-3);
    Step(4);
    // Eight frames make the full 1 s, so the fade is over and Run alone sets the pose.
    EXPECT_FALSE(anim->IsInTransition());
    EXPECT_NEAR(BodyX(), 2.0f, 1e-4);
}

TEST_F(StateMachine, TransitionDurationBlendsLikeCrossFade) {
    auto c = Controller(R"({"parameters": [{"name": "go", "type": "trigger"}],
        "layers": [{"states": [{"name": "A", "clip": "A"}, {"name": "B", "clip": "B"}],
        "transitions": [{"from": "A", "to": "B", "duration": 0.5, "conditions": [{"param": "go"}]}]}]})",
                        {{"A", Hold(0)}, {"B", Hold(4)}});
    anim->SetController(c);
    Step();
    anim->SetTrigger("go");
    Step(1);  // a quarter of the way
    // The blend starts in the frame that uses the trigger: 0.125 s of 0.5 s is a quarter, and a
    // quarter of x 4 is 1.
    EXPECT_NEAR(BodyX(), 1.0f, 1e-4);
    Step(1);
    EXPECT_NEAR(BodyX(), 2.0f, 1e-4);
}

TEST_F(StateMachine, InterruptedCrossFadeStartsFromTheShownPose) {
    Step();
    anim->CrossFade("Run", 1.0f);
    Step(4);  // x 1, halfway to Run
    anim->CrossFade("Mode2", 1.0f);
    Step(4);  // halfway from the frozen x 1 to Mode2's 4
    // Halfway from 1 to 4 is 1 + 3 * 0.5 = 2.5. Starting from Run's own x of 2 would give 3, and
    // the pose would jump when the second fade begins.
    EXPECT_NEAR(BodyX(), 2.5f, 1e-4);
    EXPECT_TRUE(anim->IsInState("Mode2"));
}

struct PlayCase {
    const char* name;
    float normalizedTime;
    float armDegrees;  // Swing turns the arm 0 -> 80 over 1 s
};

// Swing turns 80 degrees a second, so three frames bring the arm to 30 and the fourth adds 10.
// Without a time, the second Play leaves the running state alone: 40. Time 0 gives 0 + 10, and
// time 0.5 gives 40 + 10.
TEST_F(StateMachine, PlayRestartsOnlyWhenAskedTo) {
    const std::string swing = R"({"length": 1, "tracks": [{"path": "Body/ArmL", "property": "rotation", "keys": [[0, 0], [1, 80]]}]})";
    auto c = Controller(R"({"layers": [{"states": [{"name": "Idle", "clip": "Idle"}, {"name": "Swing", "clip": "Swing"}]}]})",
                        {{"Idle", Hold(0)}, {"Swing", swing}});
    std::vector<PlayCase> cases = {
        {"no time: keeps playing", -1, 40},
        {"time 0: restarts", 0, 10},
        {"time 0.5: jumps", 0.5f, 50},
    };
    for (const PlayCase& pc : cases) {
        SCOPED_TRACE(pc.name);
        anim->SetController(c);
        anim->Play("Swing");
        Step(3);  // 0.375 s in
        anim->Play("Swing", -1, pc.normalizedTime);
        Step(1);
        EXPECT_NEAR(ZDegrees(arm), pc.armDegrees, 1e-3);
    }
}

// Two Play calls and a CrossFade ask for the same missing name, but one line is logged, so a game
// that asks in each frame does not flood the log. Mode2 stays the current state.
TEST_F(StateMachine, PlayingAnUnknownStateIsReportedOnceAndIgnored) {
    LogCapture log;
    Step();
    anim->Play("Mode2");
    anim->Play("Flying");
    anim->Play("Flying", 0, 0);
    anim->CrossFade("Flying", 0.2f);
    Step();
    EXPECT_EQ(anim->CurrentStateName(), "Mode2");
    // Layer 7 reports an empty current name, but that must not match a query for an empty name.
    EXPECT_FALSE(anim->IsInState("", 7));  // no such layer
    EXPECT_EQ(anim->CurrentStateName(7), "");
    EXPECT_EQ(log.Lines(), 1);
    EXPECT_TRUE(log.Contains("Flying"));
}

}  // namespace
}  // namespace animtest
