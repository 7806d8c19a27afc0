// The water surface's springs and mesh: columns laid out from the width, a
// splash that dips the surface and runs out to both sides before settling,
// ambient waves from the material, and a width that holds no surface.
#include <gtest/gtest.h>

#include <cmath>

#include "RenderTestWorld.h"
#include "platform/core/Log.h"
#include "platform/render/WaterMesh2D.h"
#include "platform/render/WaterRipple2D.h"

namespace engine {
namespace {
using test::RenderWorld;

// Holds one world and pointers to the pond made last. The pointers are null until Make runs, and
// calling Make again leaves the earlier ponds in the world.
struct Surface : ::testing::Test {
    RenderWorld rw;
    WaterMesh2D* mesh = nullptr;
    WaterRipple2D* ripple = nullptr;

    void Make(float width, const char* name = "Pond") {
        Object* o = rw.world.CreateObject(name);
        // Inactive while it is put together, so width and height are set before the components go
        // active; otherwise they would start from their default size.
        o->SetActive(false);
        ripple = o->AddComponent<WaterRipple2D>();
        mesh = o->AddComponent<WaterMesh2D>();
        mesh->width = width;
        mesh->height = 2;
        o->SetActive(true);
    }
    // Height of a column above the resting surface. The mesh is centred on its object, so with
    // height 2 the surface rests at 1 and this gives 0.
    float Top(int column) { return mesh->SurfaceY(column) - mesh->height * 0.5f; }
};

TEST_F(Surface, ColumnsSpanTheWidthAtItsResolutionWithOneSpringEach) {
    struct Case {
        float width, resolution;
        int columns;
    };
    // One column more than there are gaps: 8 * 4 = 32 gaps give 33, and 2.5 * 2 = 5 give 6. The
    // last width has less than one gap (0.4) and still gets the two columns a strip needs.
    for (Case c : {Case{8, 4, 33}, Case{2.5f, 2, 6}, Case{0.1f, 4, 2}}) {
        Make(c.width);
        mesh->resolution = c.resolution;
        // Make has already activated the pond at the default resolution, so the new one needs a
        // rebuild, which the ripple's springs must follow too.
        mesh->RebuildMesh();
        EXPECT_EQ(mesh->columnCount(), c.columns) << c.width;
        EXPECT_EQ(ripple->columnCount(), c.columns) << c.width;
        EXPECT_NEAR(mesh->columnSpacing() * static_cast<float>(c.columns - 1), c.width, 1e-4f);
    }
}

TEST_F(Surface, ASplashDipsTheSurfaceRunsOutToBothSidesAndSettles) {
    Make(8);
    rw.Step(5);
    ripple->Splash({0, -10, 0.5f});  // a body going in at the middle
    int mid = mesh->columnCount() / 2;
    rw.Step(3);
    EXPECT_LT(Top(mid), -0.02f) << "dips where the body went in";
    float left = 0, right = 0;
    // The wave passes the two columns at some moment in these frames, as a crest or a trough, so
    // the largest size of either sign is kept.
    for (int i = 0; i < 40; ++i) {
        rw.Step();
        left = std::max(left, std::fabs(ripple->Displacement(mid - 10)));
        right = std::max(right, std::fabs(ripple->Displacement(mid + 10)));
    }
    EXPECT_GT(left, 0.01f);
    EXPECT_NEAR(left, right, 1e-4f) << "evenly, from the middle";
    // Eight seconds at 60 frames a second for the springs to come to rest.
    rw.Step(60 * 8);
    EXPECT_LT(ripple->Unrest(), 1e-3f);
    EXPECT_NEAR(Top(mid), 0, 1e-3f);
}

TEST_F(Surface, ASplashIsCappedAndTheSurfaceNeverLeavesItsLimit) {
    Make(8);
    // All twenty land before a frame runs, so their pushes pile up on the same springs.
    for (int i = 0; i < 20; ++i) ripple->Splash({0, -1000, 0.3f});
    float deepest = 0;
    for (int i = 0; i < 60; ++i) {
        rw.Step();
        for (int c = 0; c < ripple->columnCount(); ++c) deepest = std::max(deepest, std::fabs(ripple->Displacement(c)));
        // Checked on its own because std::max would pass over a NaN and leave `deepest` looking
        // normal.
        ASSERT_TRUE(std::isfinite(ripple->Unrest()));
    }
    EXPECT_LE(deepest, ripple->maxDisplacement);
    // Guards against a limit that is kept only because nothing moved.
    EXPECT_GT(deepest, 0.1f);
}

TEST_F(Surface, AmbientWavesSwayTheSurfaceOnlyWhileSwitchedOn) {
    Make(8);
    ripple->SetAmbientWaves(true);
    ripple->SetAmbientWaveShaderParameters();
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 60; ++i) {
        rw.Step();
        lo = std::min(lo, Top(10)), hi = std::max(hi, Top(10));
    }
    // A full swing runs from -amplitude to +amplitude, so the range may reach twice the amplitude
    // but no more; one second has to show over half of that.
    EXPECT_GT(hi - lo, ripple->waveAmplitude);
    EXPECT_LE(hi - lo, 2 * ripple->waveAmplitude + 1e-4f);
    ripple->SetAmbientWaves(false);
    // The default of -1 tells a parameter that was set to 0 from one that is absent.
    EXPECT_EQ(mesh->activeMaterial().GetFloat("_WaveAmplitude", -1), 0);
    rw.Step(10);
    EXPECT_NEAR(Top(10), 0, 1e-5f);
    EXPECT_EQ(ripple->Unrest(), 0) << "the waves are a look: the springs stay at rest";
}

TEST_F(Surface, TheMeshIsDrawnAcrossItsWidthWithTheSurfaceOnTop) {
    Make(8);
    rw.Step();
    const DrawRecord* r = rw.screen.Find("Pond");
    ASSERT_NE(r, nullptr);
    // Four vertices for each column.
    EXPECT_EQ(r->vertexCount, mesh->columnCount() * 4);
    EXPECT_GT(r->bounds.w, r->bounds.h * 2);  // 8 wide, 2 deep
}

TEST_F(Surface, AWidthThatHoldsNoSurfaceIsReportedOnceNamingItAndDrawsNothing) {
    // Capturing starts before Make, since activating the pond may already report the width. The
    // rebuild, refresh, splash and frames that follow must add no second report.
    LogCapture log;
    Make(0, "Flat Pond");
    mesh->RebuildMesh();
    ripple->RefreshShaderParameters();
    ripple->Splash({0, -5, 1});
    rw.Step(10);
    EXPECT_EQ(log.Problems(), 1) << log.Text();
    EXPECT_TRUE(log.Contains("\"Flat Pond\""));
    EXPECT_EQ(mesh->columnCount(), 0);
    EXPECT_EQ(ripple->columnCount(), 0);
    EXPECT_EQ(rw.screen.Find("Flat Pond"), nullptr);
    // Only the field changes: the next frame has to notice it and rebuild both mesh and springs
    // without a call to RebuildMesh.
    mesh->width = 3;  // mended: drawn again
    rw.Step();
    EXPECT_NE(rw.screen.Find("Flat Pond"), nullptr);
    EXPECT_GT(ripple->columnCount(), 0);
}

}  // namespace
}  // namespace engine
