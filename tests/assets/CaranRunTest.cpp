// A scripted run through "Caran" as a tester plays it: hold right, jump every
// 0.75 s and keep firing. Whatever the mech runs into, it must never be left
// hanging: off the ground with no vertical speed, frame after frame.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>

#include "HeadlessLevel.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputBindings.h"
#include "platform/input/InputEvent.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Prefs.h"
#include "player/VorlanControl.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class CaranRun : public ::testing::TestWithParam<const char*>, protected test::HeadlessLevel {
protected:
    void SetUp() override {
        ASSERT_TRUE(Open("caranrun_" + std::string(GetParam())));
        Prefs::SetString("VorlanType", GetParam());
    }
};

TEST_P(CaranRun, HoldingRightJumpingAndFiringNeverLeavesTheMechHanging) {
    ASSERT_TRUE(w.LoadSceneNow("Caran"));
    constexpr float kDt = 1.0f / 60;
    constexpr int kBeamIn = 150;      // until the mech can first move
    constexpr int kJumpEvery = 45;    // 0.75 s
    constexpr int kSampleEvery = 120; // 2 s
    constexpr int kRunFrames = 60 * 240;

    const Object* finish = w.Find("Finish");
    ASSERT_NE(finish, nullptr);
    const float finishX = finish->transform().position().x;
    // Holding right takes the mech as far as the lift down to the last fight, or over the
    // finish where a level has no lift.
    const Object* lift = w.Find("Elevator");
    const float goalX = lift ? lift->transform().position().x - 3 : finishX;

    auto* control = static_cast<vorlan::VorlanControl*>(nullptr);
    std::ostringstream trail;
    int hanging = 0;
    float bestX = -1e9f;
    Vec2 heldAt{};
    int heldSince = -1;
    for (int f = 0; f < kBeamIn + kRunFrames; ++f) {
        input.BeginFrame();
        if (f == kBeamIn) {
            input.Apply(InputEvent::MakeKey(Key::RightArrow, true));
            input.Apply(InputEvent::MakeKey(Key::J, true));
        }
        if (f > kBeamIn && (f - kBeamIn) % kJumpEvery == 0) input.Apply(InputEvent::MakeKey(Key::Space, true));
        if (f > kBeamIn && (f - kBeamIn) % kJumpEvery == 2) input.Apply(InputEvent::MakeKey(Key::Space, false));
        w.Frame(kDt);
        if (!control) control = w.FindObjectOfType<vorlan::VorlanControl>();
        if (!control || f < kBeamIn || !control->rb) continue;
        Vec2 p = control->rb->position();
        bestX = std::max(bestX, p.x);
        if (p.x > goalX) break;  // on the lift, or through the finish
        // A sample every two seconds; a hang is one that is still there,
        // unmoved, a few frames later (a jump's top passes in one frame).
        if ((f - kBeamIn) % kSampleEvery == 0) {
            trail << "  t=" << (f - kBeamIn) / 60 << "s (" << p.x << ", " << p.y << ") v=("
                  << control->rb->velocity().x << ", " << control->rb->velocity().y << ")"
                  << (control->IsGrounded() ? " grounded" : "") << "\n";
            if (control->health > 0 && !control->IsGrounded() && std::fabs(control->rb->velocity().y) < 0.01f) {
                heldAt = p;
                heldSince = f;
            }
        }
        if (heldSince >= 0 && f == heldSince + 6) {
            if (!control->IsGrounded() && std::fabs(control->rb->velocity().y) < 0.01f &&
                std::fabs(p.y - heldAt.y) < 0.01f) {
                ++hanging;
                ADD_FAILURE() << GetParam() << " hangs off the ground at (" << p.x << ", " << p.y << ")";
                break;
            }
            heldSince = -1;
        }
    }
    EXPECT_EQ(hanging, 0) << trail.str();
    // The run got somewhere: the samples were not all taken standing still at the start.
    EXPECT_GT(bestX, finishX * 0.25f) << trail.str();
    EXPECT_GT(bestX, goalX) << GetParam() << " never got there\n" << trail.str();
}

INSTANTIATE_TEST_SUITE_P(BothMechs, CaranRun, ::testing::Values("Behemoth", "Phoenix"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace engine
