/*
 * Checks the camera mathematics directly, with no world or display. View builds a 1280x720 camera,
 * and the tests project world points to the screen, bring them back, or compare how far they move
 * at different depths. The parameterised round trip covers several distances and rolls, while the
 * single tests pin down the origin, zoom, orthographic mode, rays and the area behind the camera.
 */
#include "platform/render/ViewProjection.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

ViewProjection View(float camZ, float roll = 0) {
    ViewProjection v;
    // The camera stands off the world origin in x and y, so a projection that ignored its position
    // would fail.
    v.position = {3, -2, camZ};
    v.rotation = Quat::Euler(0, 0, roll);
    v.width = 1280;
    v.height = 720;
    return v;
}

struct DepthCase {
    // roll is in degrees and turns the camera about its viewing axis.
    float cameraZ, pointZ, roll;
};

class RoundTrip : public ::testing::TestWithParam<DepthCase> {};

TEST_P(RoundTrip, WorldToScreenAndBackLandsOnTheSamePoint) {
    auto [camZ, z, roll] = GetParam();
    ViewProjection v = View(camZ, roll);
    // The first point lies on the camera's axis and the others to either side of it, so mirrored
    // or swapped axes show as well.
    for (Vec3 p : {Vec3{3, -2, z}, Vec3{7.5f, 1.25f, z}, Vec3{-4, -6, z}}) {
        Vec3 s = v.WorldToScreenPoint(p);
        // Screen z carries the distance along the view, not a world z: a camera at -15 and a point
        // at 40 give 55. ScreenToWorldPoint needs that value to find the way back.
        EXPECT_NEAR(s.z, z - camZ, 1e-3f);
        Vec3 back = v.ScreenToWorldPoint(s);
        EXPECT_NEAR(back.x, p.x, 1e-3f);
        EXPECT_NEAR(back.y, p.y, 1e-3f);
        EXPECT_NEAR(back.z, p.z, 1e-3f);
        // Here the depth comes from the world plane and not from s.z, yet both routes must meet at
        // the same point.
        Vec3 onPlane = v.ScreenToWorldOnPlane(s.xy(), z);
        EXPECT_NEAR(onPlane.x, p.x, 1e-3f);
        EXPECT_NEAR(onPlane.y, p.y, 1e-3f);
    }
}

INSTANTIATE_TEST_SUITE_P(Depths, RoundTrip,
                         ::testing::Values(DepthCase{-10, 0, 0}, DepthCase{-15, 0, 0}, DepthCase{-20, 0, 0},
                                           DepthCase{-10, 12, 0}, DepthCase{-15, 40, 7}, DepthCase{-20, -5, -12}));

TEST(ViewProjection, CameraCentreIsTheMiddleOfTheScreenWithOriginBottomLeft) {
    ViewProjection v = View(-10);
    Vec3 s = v.WorldToScreenPoint({3, -2, 0});
    EXPECT_NEAR(s.x, 640, 1e-3f);
    EXPECT_NEAR(s.y, 360, 1e-3f);
    Vec3 up = v.WorldToScreenPoint({3, -1, 0});
    EXPECT_GT(up.y, s.y);  // up in the world is up on screen
}

TEST(ViewProjection, ParallaxFollowsDepth) {
    // Moving the camera sideways shifts a layer on screen in inverse proportion to its distance.
    ViewProjection a = View(-10), b = View(-10);
    b.position.x += 1;
    // The second camera stands one unit further right and sees the point further left, so a minus
    // b is positive.
    auto shift = [&](float z) { return a.WorldToScreenPoint({0, 0, z}).x - b.WorldToScreenPoint({0, 0, z}).x; };
    float near = shift(0), mid = shift(10), far = shift(30);
    EXPECT_GT(near, mid);
    EXPECT_GT(mid, far);
    // The camera is at -10, so the three depths are 10, 20 and 40 units away.
    EXPECT_NEAR(near / mid, 20.0f / 10.0f, 1e-3f);
    EXPECT_NEAR(near / far, 40.0f / 10.0f, 1e-3f);
}

TEST(ViewProjection, CameraDistanceGivesZoom) {
    EXPECT_NEAR(View(-10).PixelsPerUnit(10) / View(-20).PixelsPerUnit(20), 2.0f, 1e-4f);
    // At distance 10 the view is about 11.55 units high, so one unit covers about 62.35 pixels.
    ViewProjection v = View(-10);
    // A 60° view shows tan(30°)·2·distance units from top to bottom.
    EXPECT_NEAR(v.PixelsPerUnit(10) * 2 * 10 * std::tan(30 * kDeg2Rad), 720, 0.5f);
}

TEST(ViewProjection, OrthographicIgnoresDepth) {
    ViewProjection v = View(-10);
    v.orthographic = true;
    // This is half the visible height: with the camera at y = -2, the top edge lies at y = 3.
    v.orthographicSize = 5;
    Vec3 nearP = v.WorldToScreenPoint({4, 0, 0}), farP = v.WorldToScreenPoint({4, 0, 50});
    EXPECT_NEAR(nearP.x, farP.x, 1e-3f);
    EXPECT_NEAR(v.WorldToScreenPoint({3, 3, 0}).y, 720, 1e-3f);  // 5 units up = top edge
}

TEST(ViewProjection, RayThroughAPixelPassesThroughWhatIsDrawnThere) {
    ViewProjection v = View(-15, 20);
    Vec3 target{6, 2, 5};
    Vec3 s = v.WorldToScreenPoint(target);
    Ray r = v.ScreenPointToRay(s.xy());
    Vec3 toTarget = (target - r.origin).Normalized();
    // Two unit vectors have a dot product of 1 only when they point the same way, so the ray leads
    // towards the target and not away from it.
    EXPECT_NEAR(Vec3::Dot(toTarget, r.direction), 1.0f, 1e-5f);
}

TEST(ViewProjection, PointsBehindTheCameraAreNotProjected) {
    Vec2 px;
    // The camera stands at z = -10 and looks towards positive z, so -11 is one unit behind it and
    // -9 one unit in front.
    EXPECT_FALSE(View(-10).WorldToPixel({0, 0, -11}, px));
    EXPECT_TRUE(View(-10).WorldToPixel({0, 0, -9}, px));
}

}  // namespace
}  // namespace engine
