// Real pixels from SDL's dummy driver and software renderer.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "RenderTestWorld.h"
#include "platform/core/Log.h"
#include "platform/render/Bloom.h"
#include "platform/render/Display.h"
#include "platform/render/Light2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/ShapeRenderer.h"

namespace engine {
namespace {

// A 320 by 180 display that draws off screen. A constructor cannot use ASSERT, which returns a
// value, so a failed Create is only recorded here, and a test has to check `display` itself before
// it touches the backend.
struct Offscreen {
    std::unique_ptr<Display> display;
    Offscreen() {
        DisplaySettings s;
        s.mode = DisplayMode::Offscreen;
        s.width = 320;
        s.height = 180;
        std::string error;
        display = Display::Create(s, error);
        EXPECT_NE(display, nullptr) << error;
    }
};

TEST(Pixels, ARedBoxRendersRedWhereItStandsAndNothingElseDoes) {
    Offscreen off;
    ASSERT_TRUE(off.display);
    test::BoxArt("RedBox", "#ff0000");
    World world;
    Object* cam = world.CreateObject("Camera");
    cam->transform().SetPosition({0, 0, -10});
    auto* c = cam->AddComponent<Camera>();
    c->backgroundColor = Color(0, 0, 1, 1);
    Object* box = world.CreateObject("Box");
    box->transform().SetPosition({2, 0, 0});
    box->AddComponent<ShapeRenderer>()->SetArt("RedBox", "box");
    world.Frame(1.0f / 60);
    Pixels px;
    ASSERT_TRUE(off.display->backend().ReadPixels(px));
    ASSERT_EQ(px.width, 320);
    // WorldToScreenPoint counts y upward from the bottom while Pixels counts rows downward from
    // the top, so the row is flipped: in a picture 180 high, y = 90 is row 89. The samples in the
    // later tests flip the same way.
    Vec3 s = c->WorldToScreenPoint({2, 0, 0});
    Color inside = px.At(static_cast<int>(s.x), px.height - 1 - static_cast<int>(s.y));
    EXPECT_GT(inside.r, 0.95f);
    EXPECT_LT(inside.b, 0.05f);
    // Near a corner, far from the box, so the blue background has to show through.
    Color outside = px.At(10, 10);
    EXPECT_LT(outside.r, 0.05f);
    EXPECT_GT(outside.b, 0.95f);
    Color centre = px.At(160, 90);  // the box is 2 units right of the centre
    EXPECT_GT(centre.b, 0.95f);
}

TEST(Pixels, BloomSpreadsLightBeyondTheGlowingShapeOnlyWhenOn) {
    Offscreen off;
    ASSERT_TRUE(off.display);
    World world;
    Object* cam = world.CreateObject("Camera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->backgroundColor = Color::Black();
    auto* bloom = cam->AddComponent<Bloom>();
    Object* lamp = world.CreateObject("Lamp");
    auto* light = lamp->AddComponent<Light2D>();
    light->radius = 0.6f;
    light->color = Color(1, 1, 1, 1);
    // Just outside the light's own disc: only bloom can light it.
    auto sample = [&] {
        // A new frame for each sample, so that switching the bloom on or off has taken effect
        // before the pixels are read.
        world.Frame(1.0f / 60);
        Pixels px;
        EXPECT_TRUE(off.display->backend().ReadPixels(px));
        // The light ends at 0.6 units, so this point lies 0.3 units outside it.
        Vec3 s = cam->GetComponent<Camera>()->WorldToScreenPoint({0.9f, 0, 0});
        return px.At(static_cast<int>(s.x), px.height - 1 - static_cast<int>(s.y)).r;
    };
    float withBloom = sample();
    bloom->SetEnabled(false);
    float without = sample();
    // The dark reading comes first: it shows that the light alone does not reach the point, so the
    // difference below can only come from the bloom.
    EXPECT_LT(without, 0.02f);
    EXPECT_GT(withBloom, without + 0.03f);
}

// A big soft particle (thick smoke) fades as a disc: at one distance from its
// middle it is as bright whichever way one looks, with no corners.
TEST(Pixels, ABigSoftParticleIsRoundNotAPolygon) {
    Offscreen off;
    ASSERT_TRUE(off.display);
    World world;
    Object* cam = world.CreateObject("Camera");
    cam->transform().SetPosition({0, 0, -10});
    auto* c = cam->AddComponent<Camera>();
    c->backgroundColor = Color(0, 0, 0, 1);
    auto* ps = world.CreateObject("Smoke")->AddComponent<ParticleSystem>();
    // One particle exactly: at 1000 a second the first frame alone owes about 16, and the capacity
    // cuts that to one. With no speed it stays in the middle, and two frames of a 100-second life
    // hardly age it.
    ps->capacity = 1;
    ps->emissionRate = 1000;
    ps->speedMin = ps->speedMax = 0;
    ps->lifetimeMin = ps->lifetimeMax = 100;
    ps->sizeMin = ps->sizeMax = 8;
    ps->endColor = Color::White();
    ps->softness = 1;
    world.Frame(1.0f / 60);
    world.Frame(1.0f / 60);
    Pixels px;
    ASSERT_TRUE(off.display->backend().ReadPixels(px));
    const Vec3 mid = c->WorldToScreenPoint({0, 0, 0});
    // Size 8 reaches 4 units from the middle. Projecting that edge gives the radius in pixels,
    // whatever the camera's view size.
    const float radius = std::fabs(c->WorldToScreenPoint({4, 0, 0}).x - mid.x);
    ASSERT_GT(radius, 40) << "big on the screen";
    // Averaged all round, at the eight directions where an eight-sided ring
    // has its corners and the eight between: a disc is as bright at both.
    auto at = [&](float degrees) {  // a small patch there, so pixel rounding evens out
        float sum = 0;
        int n = 0;
        for (float da = -3; da <= 3; da += 1)
            for (float f = 0.55f; f <= 0.65f; f += 0.02f) {
                // Between 0.55 and 0.65 of the radius, where the fade is well under way: with a
                // radius of 40 pixels that is 22 to 26 pixels out.
                const float a = (degrees + da) * 3.14159265f / 180, d = f * radius;
                const int x = static_cast<int>(std::lround(mid.x + d * std::cos(a)));
                const int y = static_cast<int>(std::lround(mid.y + d * std::sin(a)));
                sum += px.At(x, px.height - 1 - y).r;
                // Counted, not computed: adding 0.02 in floats may stop just short of 0.65 or just
                // past it.
                ++n;
            }
        return sum / static_cast<float>(n);
    };
    float corners = 0, flats = 0;
    // Corners are taken at 0, 45, 90 degrees and so on, flats at 22.5, 67.5 and so on. In an
    // octagon fading evenly to its rim, the flats lie at 0.924 of the radius, so at 0.6 a corner
    // direction would have 0.40 of the brightness and a flat 0.35, well over the 0.015 allowed
    // below.
    for (int k = 0; k < 8; ++k) {
        corners += at(45.0f * k) / 8;
        flats += at(45.0f * k + 22.5f) / 8;
    }
    EXPECT_GT(flats, 0.2f) << "the particle is there";
    EXPECT_NEAR(corners, flats, 0.015f) << "brighter toward corners than between them";
}

TEST(Pixels, AScreenshotIsWrittenAsPng) {
    Offscreen off;
    ASSERT_TRUE(off.display);
    off.display->backend().BeginFrame(Color(0.2f, 0.4f, 0.6f, 1));
    std::string path = ::testing::TempDir() + "vorlan_shot.png";
    // A picture left by an earlier run would satisfy the check for existence.
    std::filesystem::remove(path);
    // The request comes before Present, and the file is looked for only after it.
    off.display->RequestScreenshot(path);
    off.display->Present();
    ASSERT_TRUE(std::filesystem::exists(path));
    std::ifstream f(path, std::ios::binary);
    char sig[4] = {};
    f.read(sig, 4);
    // A PNG file starts with the byte 0x89 and then the letters, so the first byte is skipped. A
    // short read leaves zeros in `sig` and fails here.
    EXPECT_EQ(std::string(sig + 1, 3), "PNG");
}

TEST(Pixels, AHeadlessDisplayHasNoPixelsAndSaysSo) {
    DisplaySettings s;
    s.mode = DisplayMode::Headless;
    std::string error;
    auto d = Display::Create(s, error);
    // Headless is a valid mode, so Create succeeds; it is the screenshot that has to refuse and
    // log why.
    ASSERT_NE(d, nullptr);
    LogCapture log;
    EXPECT_FALSE(d->SaveScreenshot(::testing::TempDir() + "none.png"));
    EXPECT_TRUE(log.Contains("headless"));
}

}  // namespace
}  // namespace engine
