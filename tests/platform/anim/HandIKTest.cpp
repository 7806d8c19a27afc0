// Two-bone hand reach on the test rig's arm (upper arm and forearm, 1 long each).
#include "AnimTestRig.h"

namespace animtest {
namespace {

// Sets the goal from the IK pass, as a game component would.
class ReachFromPass : public Component {
public:
    Vec3 goal;
    int passes = 0;
    void OnIKPass(int /*layer*/) {
        ++passes;
        GetComponent<Animator>()->SetIKPosition(IKGoal::LeftHand, goal, 1);
    }
};
const auto reg = RegisterType<ReachFromPass>("AnimTestReachFromPass").Op("OnIKPass", &ReachFromPass::OnIKPass);

class HandIK : public ::testing::Test, public RigFixture {
protected:
    void SetUp() override {
        // A slight animated bend at the elbow picks the side the arm bends to.
        anim->SetController(AnimatorController::ForClip(Clip("bend", R"({"length": 1, "loop": true, "tracks": [
            {"path": "Body/ArmL/Fore", "property": "rotation", "keys": [[0, 20]]}]})")));
        anim->leftHandChain = {"Body/ArmL", "Body/ArmL/Fore", "Body/ArmL/Fore/Hand"};
    }
    Vec3 HandAt() const { return hand->transform().position(); }
};

struct ReachCase {
    const char* name;
    float mirrorX;  // root scale x: -1 is a rig turned to face left
    Vec3 target;
    Vec3 expectedHand;
};

TEST_F(HandIK, ReachesOrStretchesTowardsTheTarget) {
    std::vector<ReachCase> cases = {
        {"reachable", 1, {1.2f, 0.9f, 0}, {1.2f, 0.9f, 0}},
        {"reachable below", 1, {0.5f, -1.1f, 0}, {0.5f, -1.1f, 0}},
        {"out of reach: straight towards it", 1, {0, 6, 0}, {0, 2, 0}},
        {"mirrored rig", -1, {-1.3f, 0.6f, 0}, {-1.3f, 0.6f, 0}},
        {"mirrored, out of reach", -1, {-8, 0, 0}, {-2, 0, 0}},
    };
    for (const ReachCase& c : cases) {
        SCOPED_TRACE(c.name);
        rig->transform().SetLocalScale({c.mirrorX, 1, 1});
        anim->SetIKPosition(IKGoal::LeftHand, c.target, 1);
        Step();
        EXPECT_NEAR(Vec3::Distance(HandAt(), c.expectedHand), 0, 2e-3) << HandAt().x << ", " << HandAt().y;
        EXPECT_NEAR(Vec3::Distance(fore->transform().position(), arm->transform().position()), 1, 1e-4);
    }
}

TEST_F(HandIK, WeightZeroLeavesTheAnimatedPoseAndSolvesDoNotPileUp) {
    Step();
    Vec3 animated = HandAt();
    anim->SetIKPosition(IKGoal::LeftHand, {0.3f, 1.5f, 0}, 1);
    Step(3);
    EXPECT_NEAR(Vec3::Distance(HandAt(), {0.3f, 1.5f, 0}), 0, 2e-3);
    anim->SetIKPositionWeight(IKGoal::LeftHand, 0);
    Step();
    EXPECT_NEAR(Vec3::Distance(HandAt(), animated), 0, 1e-4);
    EXPECT_NEAR(anim->GetIKPosition(IKGoal::LeftHand).y, 1.5f, 1e-6);
}

TEST_F(HandIK, GoalsSetInTheIKPassApplyThatFrame) {
    auto* reach = rig->AddComponent<ReachFromPass>();
    reach->goal = {1.0f, 1.0f, 0};
    Step();
    EXPECT_EQ(reach->passes, 1);
    EXPECT_NEAR(Vec3::Distance(HandAt(), reach->goal), 0, 2e-3);
}

TEST_F(HandIK, BadChainIsReportedAndOff) {
    LogCapture log;
    anim->rightHandChain = {"Body/ArmL", "Body/Nope", "Body/ArmL/Fore/Hand"};
    anim->SetIKPosition(IKGoal::RightHand, {5, 5, 0}, 1);
    Step(2);
    EXPECT_EQ(log.Lines(), 1);
    EXPECT_TRUE(log.Contains("Body/Nope"));
    EXPECT_NEAR(ZDegrees(fore), 20, 1e-3);  // the arm keeps its animated pose
}

}  // namespace
}  // namespace animtest
