// The scene's trauma drain and the pause that parks it.
#include <algorithm>
#include <cmath>

#include "PresentationFixture.h"
#include "common/GVars.h"
#include "common/StoredKeys.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "presentation/CameraShaker.h"
#include "presentation/GlobalVariables.h"

namespace vorlan::test {
namespace {

// Fixture with one GlobalVariables in the world. Trauma, the paused flag and the time scale are
// global, so TearDown resets them; a test that ended while paused would otherwise leave time
// standing still for the next.
struct SceneTrauma : PresentationFixture {
    GlobalVariables* gv = nullptr;
    void SetUp() override {
        PresentationFixture::SetUp();
        world.MakeCurrent();
        GVars::trauma = 0;
        GVars::paused = false;
        gv = world.CreateObject("GlobalVariables")->AddComponent<GlobalVariables>();
    }
    void TearDown() override {
        GVars::trauma = 0;
        GVars::paused = false;
        engine::Time::SetTimeScale(1);
        PresentationFixture::TearDown();
    }
};

struct DrainCase {
    float mult, start;
    int frames;
    float after;
};

TEST_F(SceneTrauma, TraumaDrainsAtItsRatePerSecondAndStopsAtZero) {
    EXPECT_EQ(gv->shakeDegMult, 1);
    // The expected value is start - mult x frames / 60, held at zero. Rate 2 for 15 frames takes
    // 0.5 from 1; 0.55 drained for 60 frames would fall to -0.45 and so ends at 0.
    const DrainCase cases[] = {
        {1, 1, 30, 0.5f}, {1, 0.55f, 60, 0}, {2, 1, 15, 0.5f}, {0.5f, 2, 60, 1.5f}, {1, 0, 10, 0},
        {1, -0.3f, 1, 0},  // anything below zero is set right
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(testing::Message() << k.mult << " from " << k.start << " x" << k.frames);
        gv->shakeDegMult = k.mult;
        GVars::trauma = k.start;
        Step(k.frames);
        EXPECT_NEAR(GVars::trauma, k.after, 1e-4f);
        EXPECT_GE(GVars::trauma, 0);
    }
}

TEST_F(SceneTrauma, AShakeDiesDownUntilTheCameraRestsOnTheRig) {
    keys::ScreenShake.Set(1);
    auto* rig = world.CreateObject("CameraRig");
    auto* cam = world.CreateObject("Main Camera", &rig->transform());
    auto* shaker = cam->AddComponent<CameraShaker>();
    shaker->maxOffset = 0.4f;
    GVars::trauma = 1;
    float early = 0;
    for (int f = 0; f < 60; ++f) {
        Step();
        // The drain runs first (created first), so the shake uses this frame's trauma.
        float d = (cam->transform().position() - rig->transform().position()).Length();
        // A single random offset can be close to zero, so the largest of the first 20 frames is
        // kept. It proves that the camera moved at all, which the upper bound alone would not.
        if (f < 20) early = std::max(early, d);
        // Each axis may slide up to 0.4 x trauma, so the diagonal can be the square root of 2
        // times longer: about 0.28 at trauma 0.5.
        EXPECT_LE(d, 0.4f * std::sqrt(2.0f) * GVars::trauma + 1e-5f);
    }
    EXPECT_GT(early, 0.1f);
    // Sixty frames drain the whole 1 on paper; two more make up for rounding, so that zero is
    // exact.
    Step(2);
    EXPECT_EQ(GVars::trauma, 0);
    EXPECT_EQ(cam->transform().position(), rig->transform().position());
}

TEST_F(SceneTrauma, PausingParksTheTraumaAndResumingBringsItBack) {
    GVars::trauma = 0.4f;
    // Pause is a toggle. The first call moves the trauma into tempTrauma and stops time, the
    // second puts it back and restarts time.
    gv->Pause();
    EXPECT_TRUE(GVars::paused);
    EXPECT_EQ(GVars::trauma, 0);
    EXPECT_FLOAT_EQ(gv->tempTrauma, 0.4f);
    EXPECT_EQ(engine::Time::timeScale(), 0);
    Step(30);  // time stands: nothing drains, nothing shakes
    EXPECT_EQ(GVars::trauma, 0);
    gv->Pause();
    EXPECT_FALSE(GVars::paused);
    EXPECT_FLOAT_EQ(GVars::trauma, 0.4f);
    EXPECT_EQ(engine::Time::timeScale(), 1);
    // Six frames are a tenth of a second, so 0.1 drains from the restored 0.4.
    Step(6);  // and the shake goes on draining from there
    EXPECT_NEAR(GVars::trauma, 0.3f, 1e-4f);
}

TEST_F(SceneTrauma, CanvasesAreMadeHiddenUnderItAndPauseShowsThePauseCanvas) {
    // Any template stands in for the canvases here.
    std::string err;
    ASSERT_TRUE(world.LoadTemplate("Fader", err)) << err;
    auto* holder = world.CreateObject("Holder");
    // The holder is inactive while its slots are filled, because the canvases are made from the
    // templates when it becomes active.
    holder->SetActive(false);
    auto* g = holder->AddComponent<GlobalVariables>();
    for (auto* slot : {&g->pauseCanvas, &g->optionsCanvas, &g->quitCanvas}) {
        slot->tmpl.name = "Fader";
        slot->tmpl.tmpl = world.FindTemplate("Fader");
    }
    holder->SetActive(true);
    for (auto* slot : {&g->pauseCanvas, &g->optionsCanvas, &g->quitCanvas}) {
        auto* made = slot->get();
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->transform().parent(), &holder->transform());
        EXPECT_FALSE(made->activeSelf());
    }
    // The children follow the order pause, options, quit, and nothing else is created under the
    // holder.
    ASSERT_EQ(holder->transform().childCount(), 3);
    EXPECT_EQ(holder->transform().GetChild(0), &g->pauseCanvas.get()->transform());
    EXPECT_EQ(holder->transform().GetChild(2), &g->quitCanvas.get()->transform());
    g->Pause();
    EXPECT_TRUE(g->pauseCanvas.get()->activeSelf());
    EXPECT_FALSE(g->optionsCanvas.get()->activeSelf());
    g->Pause();
    EXPECT_FALSE(g->pauseCanvas.get()->activeSelf());

    // Resuming while the options or the quit panel is up closes it as well.
    for (auto* slot : {&g->optionsCanvas, &g->quitCanvas}) {
        g->Pause();
        // Imitates the player moving from the pause menu to another panel. The next Pause must
        // still resume although the pause canvas is hidden, so the canvas's visibility cannot be
        // what decides the direction of the toggle.
        g->pauseCanvas.get()->SetActive(false);
        slot->get()->SetActive(true);
        g->Pause();
        EXPECT_FALSE(GVars::paused);
        EXPECT_FALSE(slot->get()->activeSelf());
    }
}

}  // namespace
}  // namespace vorlan::test
