// The sampler scene loads, draws every part it names, and (offscreen) leaves a
// picture; set VORLAN_SAMPLER_PNG to keep it somewhere to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/render/Display.h"
#include "platform/render/NullBackend.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"

namespace engine {
namespace {

// Loads the sampler scene from the asset folder and runs it twice, once against the recording
// backend and once on an offscreen display. The first run checks by name that the expected objects
// were drawn and that the log is free of warnings and errors; the second saves a picture and
// compares two pixels. The asset root must be set before the scene is loaded. A failed read is
// reported here but still returns whatever text there is, so the load that follows is asserted as
// well.
std::string ReadAsset(const std::string& rel) {
    std::string text, error;
    EXPECT_TRUE(ReadTextFile(std::string(VORLAN_ASSETS) + "/" + rel, text, error)) << error;
    return text;
}

TEST(SamplerScene, LoadsCleanlyAndDrawsEveryLayerHeadless) {
    LogCapture log;
    World world;
    world.SetAssetRoot(VORLAN_ASSETS);
    ASSERT_TRUE(world.LoadSceneFromText(ReadAsset("scenes/RenderSampler.json"), "RenderSampler.json"));
    // Half a second of fixed steps, so that things which appear over time can be in the last
    // frame.
    for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60);
    NullBackend* screen = world.GetSubsystem<RenderSystem>().recorder();
    // The name checks below go through this pointer, so a null has to end the test here.
    ASSERT_NE(screen, nullptr);
    for (const char* name : {"Sky", "Far Ridges", "Near Ridges", "Ground", "Drone", "Arm", "Beam", "Eye Glow",
                             "Muzzle Light", "Sparks", "Snowfall", "Caran Outpost"})
        EXPECT_NE(screen->Find(name), nullptr) << name;
    EXPECT_FALSE(log.Contains("warning")) << log.Text();
    EXPECT_FALSE(log.Contains("error")) << log.Text();
}

TEST(SamplerScene, RendersToAPictureOffscreen) {
    // Width and height keep their defaults, which must be larger than the sample points further
    // down, such as x = 1200.
    DisplaySettings s;
    s.mode = DisplayMode::Offscreen;
    std::string error;
    auto display = Display::Create(s, error);
    ASSERT_NE(display, nullptr) << error;
    World world;
    world.SetAssetRoot(VORLAN_ASSETS);
    ASSERT_TRUE(world.LoadSceneFromText(ReadAsset("scenes/RenderSampler.json"), "RenderSampler.json"));
    for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);
    const char* keep = std::getenv("VORLAN_SAMPLER_PNG");
    // An unset variable gives a null pointer, which must not reach the string, so the temporary
    // folder is used.
    std::string path = keep ? keep : ::testing::TempDir() + "render_sampler.png";
    ASSERT_TRUE(display->SaveScreenshot(path));
    Pixels px;
    ASSERT_TRUE(display->backend().ReadPixels(px));
    // Sky at the top is darker than the horizon glow lower down: the gradient is there.
    Color top = px.At(640, 5), horizon = px.At(1200, 420);
    // The sum of the three channels serves as a rough brightness, so a change of hue alone does
    // not pass.
    EXPECT_LT(top.r + top.g + top.b, horizon.r + horizon.g + horizon.b);
}

}  // namespace
}  // namespace engine
