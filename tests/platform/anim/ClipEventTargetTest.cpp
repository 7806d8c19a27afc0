// Clip events that name a part of the rig call that part's operations, so a
// gun on an arm can fire from its own frame while the animator sits on the root.
#include "AnimTestRig.h"

namespace animtest {
namespace {

class ClipEventTarget : public ::testing::Test, public RigFixture {
protected:
    void PlayClip(const std::string& json) { anim->SetController(AnimatorController::ForClip(Clip("c", json))); }
};

TEST_F(ClipEventTarget, AnEventGoesToThePartItNamesAndOnlyThere) {
    auto* onHand = hand->AddComponent<EventLog>();
    auto* onArm = arm->AddComponent<EventLog>();
    PlayClip(R"({"length": 1, "events": [
        {"time": 0.1, "path": "Body/ArmL/Fore/Hand", "op": "Mark", "arg": "hand"},
        {"time": 0.2, "op": "Mark", "arg": "root"},
        {"time": 0.3, "path": "Body/ArmL", "op": "Hit"},
        {"time": 0.4, "path": "Body/Nope", "op": "Hit"}]})");
    Step(4);
    EXPECT_EQ(onHand->calls, std::vector<std::string>{"Mark:hand"});
    EXPECT_EQ(events->calls, std::vector<std::string>{"Mark:root"});
    EXPECT_EQ(onArm->calls, std::vector<std::string>{"Hit"}) << "a missing part takes nothing";
}

TEST_F(ClipEventTarget, AWrongPathIsReportedAndTheEventGoesToTheAnimatorsObject) {
    LogCapture log;
    PlayClip(R"({"length": 1, "events": [{"time": 0.1, "path": 3, "op": "Hit"}]})");
    EXPECT_EQ(log.Lines(), 1) << log.Text();
    EXPECT_TRUE(log.Contains("events[0].path")) << log.Text();
    Step(2);
    EXPECT_EQ(events->calls, std::vector<std::string>{"Hit"});
}

}  // namespace
}  // namespace animtest
