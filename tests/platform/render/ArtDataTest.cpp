// Damaged art data: one log line naming the file and place, then the bad
// shape or part is skipped or repaired; never a crash.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Log.h"
#include "platform/render/VectorArt.h"

namespace engine {
namespace {

// A row of the table below. The logged text is searched for as a fragment, so it need not be the
// full message.
struct BadArt {
    const char* what;
    const char* json;
    const char* logged;   // expected in the log
    // Counts parts and not shapes: a part that loses one of two shapes still counts as 1.
    size_t partsLeft;     // parts that still draw
};

// A part that loses its only shape goes with it, which leaves 0. Three rows keep their part: the
// unknown property is passed over, the crossing polygon is replaced by its hull, and the good box
// stays beside the bad circle.
const BadArt kCases[] = {
    {"not json", "{oops", "bad.json: not a JSON object", 0},
    {"no parts", R"({"materials": {}})", "no \"parts\"", 0},
    {"part without shapes", R"({"parts": {"a": {"shape": []}}})", "parts.a: a part needs a \"shapes\" list", 0},
    {"unknown shape property", R"({"parts": {"a": {"shapes": [{"type": "box", "size": [1, 1], "fill": "#fff", "glitter": 1}]}}})",
     "parts.a.shapes[0]: unknown property \"glitter\"", 1},
    {"unknown shape type", R"({"parts": {"a": {"shapes": [{"type": "star", "fill": "#fff"}]}}})", "unknown shape type \"star\"", 0},
    {"NaN as a string", R"({"parts": {"a": {"shapes": [{"type": "circle", "radius": "NaN", "fill": "#fff"}]}}})",
     "parts.a.shapes[0]: circle without a finite \"radius\"", 0},
    {"absurd coordinate", R"({"parts": {"a": {"shapes": [{"type": "polygon", "points": [[0,0],[1e30,0],[0,1]], "fill": "#fff"}]}}})",
     "points[1] is not a finite", 0},
    {"zero-size polygon", R"({"parts": {"a": {"shapes": [{"type": "polygon", "points": [[0,0],[1,1],[2,2]], "fill": "#fff"}]}}})",
     "zero-size polygon", 0},
    {"zero-size box", R"({"parts": {"a": {"shapes": [{"type": "box", "size": [0, 1], "fill": "#fff"}]}}})", "box of zero size", 0},
    {"self-intersecting polygon", R"({"parts": {"a": {"shapes": [{"type": "polygon", "points": [[0,0],[1,1],[1,0],[0,1]], "fill": "#fff"}]}}})",
     "polygon crosses itself; drawn as its convex hull", 1},
    {"bad colour", R"({"parts": {"a": {"shapes": [{"type": "box", "size": [1, 1], "fill": "#zzzzzz"}]}}})", "fill colour is not", 0},
    {"bad gradient stops", R"({"parts": {"a": {"shapes": [{"type": "box", "size": [1, 1], "fill": {"linear": ["#fff", "#000"], "stops": [0.8, 0.2]}}]}}})",
     "\"stops\" must rise", 0},
    {"one good one bad", R"({"parts": {"a": {"shapes": [{"type": "box", "size": [1, 1], "fill": "#fff"}, {"type": "circle", "fill": "#fff"}]}}})",
     "parts.a.shapes[1]", 1},
};

class BadArtData : public ::testing::TestWithParam<BadArt> {};

TEST_P(BadArtData, IsLoggedWithFileAndPlaceThenSkippedOrRepaired) {
    const BadArt& c = GetParam();
    LogCapture log;
    auto art = VectorArt::Parse(c.json, "bad.json", "bad");
    // Even text that is not JSON gives an art object, only one without parts, so the checks below
    // can read it.
    ASSERT_NE(art, nullptr);
    EXPECT_TRUE(log.Contains(c.logged)) << c.what << "\n" << log.Text();
    EXPECT_TRUE(log.Contains("bad.json")) << c.what;
    EXPECT_EQ(art->parts.size(), c.partsLeft) << c.what;
    for (const ArtPart& p : art->parts) {
        EXPECT_FALSE(p.mesh.fill.empty() && p.mesh.additive.empty());
        // The cast turns a negative index into a huge number, so this one comparison catches
        // indices off either end of the vertices.
        for (int i : p.mesh.fill) EXPECT_LT(static_cast<size_t>(i), p.mesh.vertexCount());
    }
}

// Each row becomes a test of its own, so one that fails does not keep the others from running.
INSTANTIATE_TEST_SUITE_P(Cases, BadArtData, ::testing::ValuesIn(kCases));

TEST(ArtData, ARepairedCrossingPolygonCoversItsHull) {
    LogCapture log;
    auto art = VectorArt::Parse(
        R"({"parts": {"a": {"shapes": [{"type": "polygon", "points": [[0,0],[2,2],[2,0],[0,2]], "fill": "#fff"}]}}})",
        "bow.json", "bow");
    ASSERT_EQ(art->parts.size(), 1u);
    const ArtMesh& m = art->parts[0].mesh;
    float area = 0;
    // Three indices make a triangle, and half the absolute cross product of two edges is its area
    // whichever way it winds.
    for (size_t i = 0; i + 2 < m.fill.size(); i += 3) {
        Vec2 a = m.positions[m.fill[i]], b = m.positions[m.fill[i + 1]], c = m.positions[m.fill[i + 2]];
        area += std::fabs(Vec2::Cross(b - a, c - a)) * 0.5f;
    }
    // The points span a 2 by 2 square, so the hull covers 4. The crossed outline itself would
    // cover only two triangles of area 1 each.
    EXPECT_NEAR(area, 4.0f, 1e-4f);
}

TEST(ArtData, AConcavePolygonIsTriangulatedInsideItsOutline) {
    // An L shape: area 3, and no triangle may cover the missing corner.
    auto art = VectorArt::Parse(
        R"({"parts": {"l": {"shapes": [{"type": "polygon", "points": [[0,0],[2,0],[2,1],[1,1],[1,2],[0,2]], "fill": "#fff"}]}}})",
        "l.json", "l");
    ASSERT_EQ(art->parts.size(), 1u);
    const ArtMesh& m = art->parts[0].mesh;
    float area = 0;
    for (size_t i = 0; i + 2 < m.fill.size(); i += 3) {
        Vec2 a = m.positions[m.fill[i]], b = m.positions[m.fill[i + 1]], c = m.positions[m.fill[i + 2]];
        area += std::fabs(Vec2::Cross(b - a, c - a)) * 0.5f;
        Vec2 centroid = (a + b + c) / 3;
        // The total area alone could still come out right with one triangle over the notch and a
        // gap elsewhere, so each centroid is checked too.
        EXPECT_FALSE(centroid.x > 1 && centroid.y > 1);
    }
    EXPECT_NEAR(area, 3.0f, 1e-4f);
}

TEST(ArtData, GradientColoursFollowTheirStops) {
    auto art = VectorArt::Parse(
        R"({"parts": {"sky": {"shapes": [{"type": "box", "size": [2, 2],
            "fill": {"linear": ["#000000", "#ff0000", "#ffffff"], "from": [0, -1], "to": [0, 1]}}]}}})",
        "sky.json", "sky");
    ASSERT_EQ(art->parts.size(), 1u);
    const ArtMesh& m = art->parts[0].mesh;
    // Three colours without stops are spread evenly, which puts red at y = 0, halfway from -1 to
    // 1. The box has corners only at y = -1 and 1, so the flag is needed: with no vertex at y = 0
    // the loop would check nothing and still pass.
    bool sawMiddleStop = false;
    for (size_t i = 0; i < m.positions.size(); ++i)
        if (std::fabs(m.positions[i].y) < 1e-4f) {
            sawMiddleStop = true;
            EXPECT_NEAR(m.colors[i].r, 1, 1e-3f);
            EXPECT_NEAR(m.colors[i].g, 0, 1e-3f);
        }
    EXPECT_TRUE(sawMiddleStop);  // the mesh was cut along the middle stop
}

// A world on another data folder (a test's own, or a second world) reads the
// art of that folder: what was read from the last one, or found missing
// there, is not taken for it.
TEST(ArtData, ArtIsReadFromTheFolderTheWorldNowUses) {
    namespace fs = std::filesystem;
    // The process id keeps test runs that go on at the same time out of each other's folders.
    const fs::path base = fs::temp_directory_path() / ("vorlan_artroots_" + std::to_string(getpid()));
    for (const char* d : {"a/art", "b/art"}) fs::create_directories(base / d);
    std::ofstream(base / "b/art/RootProbe.json") << R"({"parts": {"here": {"shapes": [{"type": "box", "size": [1, 1], "fill": "#fff"}]}}})";
    // This art has no file in either folder, so it can be found later only if changing the root
    // keeps registered art.
    VectorArt::Register(VectorArt::Parse(R"({"parts": {"made": {"shapes": [{"type": "box", "size": [1, 1], "fill": "#fff"}]}}})",
                                         "code", "RootProbeMade"));
    {
        LogCapture log;
        VectorArt::SetAssetRoot((base / "a").string());
        // The result is used without a null check: for a missing file Load is expected to return
        // art that lacks the part.
        EXPECT_EQ(VectorArt::Load("RootProbe")->FindPart("here"), nullptr);  // not in the first folder
    }
    // The miss in folder a must not be remembered, since folder b does hold the file.
    VectorArt::SetAssetRoot((base / "b").string());
    EXPECT_NE(VectorArt::Load("RootProbe")->FindPart("here"), nullptr);
    EXPECT_NE(VectorArt::Load("RootProbeMade")->FindPart("made"), nullptr) << "art made in code stays";
    // Back to the first folder to check the opposite direction: art already read from b must not
    // answer for a.
    VectorArt::SetAssetRoot((base / "a").string());
    {
        LogCapture log;
        EXPECT_EQ(VectorArt::Load("RootProbe")->FindPart("here"), nullptr) << "the other folder's art is not this one's";
    }
    std::error_code ec;
    // With an error_code, a failed clean-up is not thrown as an exception and does not fail the
    // test.
    fs::remove_all(base, ec);
}

}  // namespace
}  // namespace engine
