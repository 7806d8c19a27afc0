/*
 * Checks the polygon helpers on small outlines whose answers can be worked out by hand. The shared
 * shapes each bring out one trait: winding, a dent, a crossing or a touching corner.
 * Counter-clockwise is the positive direction throughout, and triangulation is judged by adding up
 * the signed areas of its triangles.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Geometry.h"

namespace enginetest {
namespace {

using engine::Vec2;
namespace geometry = engine::geometry;
using Poly = std::vector<Vec2>;

const Poly kSquare = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
const Poly kClockwiseSquare = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
const Poly kEll = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};  // area 3
// The edges (0,0)-(1,1) and (1,0)-(0,1) cross at (0.5, 0.5), and the two lobes wind opposite ways,
// so the signed area is 0.
const Poly kBowtie = {{0, 0}, {1, 1}, {1, 0}, {0, 1}};
// Two squares meeting at one corner, walked as one outline through it.
const Poly kTouching = {{0, 0}, {1, 0}, {1, 1}, {2, 1}, {2, 2}, {1, 2}, {1, 1}, {0, 1}};

// Reads the indices three at a time and adds up signed areas, so a triangle that turns back lowers
// the sum. The flag stays true for flat triangles and for an empty list.
float TrianglesArea(const Poly& pts, const std::vector<int>& idx, bool& noneClockwise) {
    float sum = 0;
    noneClockwise = true;
    for (size_t i = 0; i + 2 < idx.size(); i += 3) {
        float a = geometry::SignedArea({pts[idx[i]], pts[idx[i + 1]], pts[idx[i + 2]]});
        noneClockwise = noneClockwise && a >= 0;
        sum += a;
    }
    return sum;
}

TEST(Geometry, AreaIsSignedByWinding) {
    struct Case {
        const char* name;
        Poly poly;
        float area;
    };
    // The ell is a 2 by 2 square less a 1 by 1 corner, hence 3. Two points enclose nothing and
    // must give 0.
    const Case cases[] = {{"ccw square", kSquare, 1},
                          {"cw square", kClockwiseSquare, -1},
                          {"ell", kEll, 3},
                          {"two points", {{0, 0}, {1, 1}}, 0}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(geometry::SignedArea(c.poly), c.area) << c.name;
}

TEST(Geometry, CleanDropsRepeatsAndStraightCornersAndWindsCounterClockwise) {
    Poly p = {{0, 0}, {0, 1},    {0, 1},
              {1, 1}, {1, 0.5f}, {1, 0}};  // clockwise, a repeat, a flat corner
    geometry::Clean(p);
    ASSERT_EQ(p.size(), 4u);
    // The outline went in with area -1, so +1 shows that its order was reversed as well as thinned
    // out.
    EXPECT_FLOAT_EQ(geometry::SignedArea(p), 1);
}

TEST(Geometry, WeldDropsNearPointsAlsoAcrossTheClosingEdge) {
    // With a reach of 0.01, the second point lies 0.001 from the first and goes. The last lies
    // about 0.0007 from the first, which is seen only by comparing the end of the list with its
    // start.
    Poly p = {{0, 0}, {0.001f, 0}, {1, 0}, {1, 1}, {0.0005f, 0.0005f}};
    geometry::Weld(p, 0.01f);
    EXPECT_EQ(p, (Poly{{0, 0}, {1, 0}, {1, 1}}));
}

TEST(Geometry, ShapeTests) {
    struct Case {
        const char* name;
        Poly poly;
        bool convex, crosses;
    };
    const Case cases[] = {{"square", kSquare, true, false},
                          {"ell", kEll, false, false},
                          {"bowtie", kBowtie, false, true},
                          {"two points", {{0, 0}, {1, 1}}, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(geometry::IsConvex(c.poly), c.convex) << c.name;
        EXPECT_EQ(geometry::SelfIntersects(c.poly), c.crosses) << c.name;
    }
}

TEST(Geometry, HullKeepsOnlyTheOuterCornersCounterClockwise) {
    // The centre point is inside and (0.5, 0) lies on the bottom edge, so neither is a corner. The
    // exact comparison also fixes where the hull starts: at (0, 0).
    Poly hull = geometry::ConvexHull({{0.5f, 0.5f}, {1, 1}, {0, 0}, {0.5f, 0}, {1, 0}, {0, 1}});
    EXPECT_EQ(hull, (Poly{{0, 0}, {1, 0}, {1, 1}, {0, 1}}));
    EXPECT_EQ(geometry::ConvexHull({{0, 0}, {1, 1}}).size(), 2u);
}

TEST(Geometry, EarClipCoversTheOutlineWithTrianglesOfItsWinding) {
    struct Case {
        const char* name;
        Poly poly;
        geometry::EarRules rules;
        bool done;
    };
    // The same touching outline appears twice: the default rules refuse it and the looser ones
    // accept it. A clockwise outline is refused too, so callers must wind theirs first.
    const Case cases[] = {{"square", kSquare, {}, true},
                          {"ell", kEll, {}, true},
                          {"touching, as art", kTouching, {}, false},
                          {"touching, as colliders", kTouching, {1e-9f, true}, true},
                          {"clockwise", kClockwiseSquare, {}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<int> idx;
        ASSERT_EQ(geometry::EarClip(c.poly, 0, idx, c.rules), c.done);
        if (!c.done) continue;
        // An outline of n points gives n - 2 triangles: 6 indices for the square, 12 for the ell
        // and 18 for the touching squares.
        EXPECT_EQ(idx.size(), (c.poly.size() - 2) * 3);
        bool noneClockwise = false;
        EXPECT_NEAR(TrianglesArea(c.poly, idx, noneClockwise), geometry::SignedArea(c.poly), 1e-5f);
        // Through a touch point the pieces still sum to the area, but one may turn back.
        if (c.poly != kTouching) {
            EXPECT_TRUE(noneClockwise);
        }
    }
    // Starts with one index already in the list and a base of 10: the 7 must stay, and the
    // square's 6 new indices must each be raised by 10, making 7 entries.
    std::vector<int> offset = {7};
    ASSERT_TRUE(geometry::EarClip(kSquare, 10, offset));
    EXPECT_EQ(offset.size(), 7u);
    EXPECT_EQ(offset[0], 7) << "indices are appended";
    for (size_t i = 1; i < offset.size(); ++i) EXPECT_GE(offset[i], 10);
}

}  // namespace
}  // namespace enginetest
