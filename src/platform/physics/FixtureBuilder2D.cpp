/*
 * Turns circles, boxes, polygons and edge lines given in a collider's local space into Box2D
 * fixtures on one body. The Add methods map their points through the frame, check or repair them,
 * and end in Make, which appends each new fixture to the caller's list. Shapes that cannot be
 * built are skipped, and Report joins the reasons into the text that problem() returns. Polygons
 * are put in counter-clockwise order and cut into convex pieces before AddConvex sees them.
 */
#include "FixtureBuilder2D.h"

#include <cmath>
#include <utility>

#include "PhysicsWorld2DState.h"
#include "PolygonTools2D.h"

namespace engine {
namespace {
constexpr float kMaxCoordinate = 1e6f;
constexpr float kMinRadius = 1e-3f;
constexpr float kMinArea = 1e-5f;
// Box2D chains assert that neighbouring vertices lie more than b2_linearSlop apart, so merging at
// twice that leaves a margin.
constexpr float kWeld = 2.0f * b2_linearSlop;

bool Sane(Vec2 p) { return math::IsFinite(p) && std::fabs(p.x) < kMaxCoordinate && std::fabs(p.y) < kMaxCoordinate; }
}  // namespace

FixtureBuilder2D::FixtureBuilder2D(b2Body& body, const ShapeFrame2D& frame, const Collider2D& owner,
                                   PhysicsMaterial2D material, std::vector<b2Fixture*>& out)
    : body_(&body), frame_(frame), owner_(&owner), material_(material), out_(&out) {}

void FixtureBuilder2D::Report(const std::string& what) {
    if (!problem_.empty()) problem_ += "; ";
    problem_ += what;
}

void FixtureBuilder2D::Make(const b2Shape& shape) {
    b2FixtureDef def;
    def.shape = &shape;
    def.density = 1;
    def.friction = material_.friction;
    def.restitution = material_.bounciness;
    def.isSensor = owner_->isTrigger;
    // Physics2DQuery::Accept reads this pointer back to find the collider, so the owner must
    // outlive its fixtures.
    def.userData.pointer = reinterpret_cast<uintptr_t>(owner_);
    out_->push_back(body_->CreateFixture(&def));
}

bool FixtureBuilder2D::Place(const Vec2* points, int count, std::vector<Vec2>& out) {
    out.clear();
    for (int i = 0; i < count; ++i) {
        Vec2 p = frame_.Apply(points[i]);
        if (!Sane(p)) {
            Report("a point is not a finite number within range");
            return false;
        }
        out.push_back(p);
    }
    return true;
}

void FixtureBuilder2D::AddCircle(Vec2 centre, float radius) {
    Vec2 c = frame_.Apply(centre);
    // A Box2D circle cannot become an ellipse, so the longer frame axis sets the size: axes of
    // length 2 and 3 turn radius 0.5 into 1.5.
    float scale = std::fmax(frame_.ex.Length(), frame_.ey.Length());
    float r = radius * scale;
    if (!Sane(c) || !std::isfinite(r) || r < kMinRadius || r > kMaxCoordinate) {
        Report("circle of radius " + std::to_string(r) + " at a bad place or too small; refused");
        return;
    }
    b2CircleShape s;
    s.m_p = ToB2(c);
    s.m_radius = r;
    Make(s);
}

void FixtureBuilder2D::AddBox(Vec2 centre, Vec2 size) {
    // Negating the comparison also catches NaN, for which every greater-than test is false.
    if (!(size.x > 0 && size.y > 0) || !math::IsFinite(size)) {
        Report("box size (" + std::to_string(size.x) + ", " + std::to_string(size.y) + ") is not positive; refused");
        return;
    }
    Vec2 h = size * 0.5f;
    Vec2 pts[4] = {centre + Vec2{-h.x, -h.y}, centre + Vec2{h.x, -h.y}, centre + Vec2{h.x, h.y},
                   centre + Vec2{-h.x, h.y}};
    // A placed box is a parallelogram, convex as it stands: built straight
    // from the stack, since colliders that turn or tumble are rebuilt every
    // step. Degenerate ones take the general path, which reports them.
    b2Vec2 v[4];
    bool plain = true;
    for (int i = 0; i < 4 && plain; ++i) {
        const Vec2 p = frame_.Apply(pts[i]);
        plain = Sane(p);
        v[i] = ToB2(p);
    }
    // A side shorter than kWeld sends the box to AddPolygon, which merges such corners.
    for (int i = 0; i < 4 && plain; ++i) plain = b2Distance(v[i], v[(i + 1) % 4]) >= kWeld;
    // The cross product of a side and the diagonal gives the whole parallelogram's signed area: a
    // 2 by 1 box gives 2.
    const float area = b2Cross(v[1] - v[0], v[2] - v[0]);
    if (plain && std::fabs(area) >= kMinArea) {
        // A mirroring frame makes the corners run clockwise; swapping two opposite ones turns the
        // order 0, 1, 2, 3 into 0, 3, 2, 1.
        if (area < 0) {
            std::swap(v[1], v[3]);
        }
        b2PolygonShape shape;
        shape.Set(v, 4);
        Make(shape);
        return;
    }
    // Passes the local corners, not the placed ones, because AddPolygon applies the frame itself.
    AddPolygon(pts, 4);
}

// Expects points already in body space, since the frame is not applied again here.
void FixtureBuilder2D::AddConvex(const std::vector<Vec2>& pts) {
    std::vector<Vec2> hull = polygon::Hull(pts);
    if (hull.size() < 3 || polygon::SignedArea(hull) < kMinArea) return;  // a sliver adds nothing
    b2Vec2 v[b2_maxPolygonVertices];
    int n = static_cast<int>(std::min<size_t>(hull.size(), b2_maxPolygonVertices));
    for (int i = 0; i < n; ++i) v[i] = ToB2(hull[static_cast<size_t>(i)]);
    b2PolygonShape s;
    s.Set(v, n);
    Make(s);
}

void FixtureBuilder2D::AddPolygon(const Vec2* points, int count) {
    std::vector<Vec2> pts;
    if (count < 3) return Report("a polygon needs 3 points, got " + std::to_string(count) + "; refused");
    if (!Place(points, count, pts)) return;
    polygon::Weld(pts, kWeld);
    // Welding can leave fewer than three points; they count as zero area, so the next line refuses
    // them.
    float area = pts.size() >= 3 ? polygon::SignedArea(pts) : 0;
    if (std::fabs(area) < kMinArea) return Report("polygon has no area; refused");
    if (area < 0) std::reverse(pts.begin(), pts.end());
    std::vector<std::vector<Vec2>> pieces;
    if (polygon::IsConvex(pts)) {
        if (pts.size() <= b2_maxPolygonVertices) return AddConvex(pts);
        polygon::SplitConvex(pts, b2_maxPolygonVertices, pieces);
    } else if (polygon::Triangulate(pts, pieces)) {
        Report("concave polygon split into " + std::to_string(pieces.size()) + " triangles");
    } else {
        // Drops whatever the failed Triangulate may have left, so that only the hull is built.
        pieces.clear();
        pieces.push_back(polygon::Hull(pts));
        Report("self-crossing polygon replaced by its hull");
        if (pieces[0].size() > b2_maxPolygonVertices) {
            // The hull is copied out first because pieces is emptied and then refilled from it.
            auto hull = pieces[0];
            pieces.clear();
            polygon::SplitConvex(hull, b2_maxPolygonVertices, pieces);
        }
    }
    for (const auto& piece : pieces) AddConvex(piece);
}

void FixtureBuilder2D::AddEdges(const Vec2* points, int count, bool loop, bool oneSided) {
    std::vector<Vec2> pts;
    if (!Place(points, count, pts)) return;
    size_t before = pts.size();
    if (loop) polygon::Weld(pts, kWeld);
    else {
        // Each point is compared only with the last one kept, so an open line may still end where
        // it began. With the default slop of 0.005, points at x = 0, 0.006 and 0.012 leave 0 and
        // 0.012.
        std::vector<Vec2> kept;
        for (Vec2 p : pts)
            if (kept.empty() || Vec2::Distance(kept.back(), p) >= kWeld) kept.push_back(p);
        pts.swap(kept);
    }
    if (pts.size() < (loop ? 3u : 2u))
        return Report("an edge needs " + std::string(loop ? "3" : "2") + " distinct points; refused");
    if (pts.size() != before) Report("repeated edge points dropped");
    std::vector<b2Vec2> v(pts.size());
    for (size_t i = 0; i < pts.size(); ++i) v[i] = ToB2(pts[i]);
    int n = static_cast<int>(v.size());
    if (oneSided) {
        b2ChainShape chain;
        // An open chain needs a ghost vertex beyond each end. Extending the end segments straight
        // on gives them: a line from (0, 0) to (1, 0) gets ghosts at (-1, 0) and (2, 0).
        if (loop) chain.CreateLoop(v.data(), n);
        else chain.CreateChain(v.data(), n, v[0] + (v[0] - v[1]), v[n - 1] + (v[n - 1] - v[n - 2]));
        return Make(chain);
    }
    // A loop takes one more edge, whose end index wraps to 0: four points make four edges as a
    // loop and three as an open line.
    for (int i = 0; i + 1 < n + (loop ? 1 : 0); ++i) {
        b2EdgeShape e;
        e.SetTwoSided(v[i], v[(i + 1) % n]);
        Make(e);
    }
}

}  // namespace engine
