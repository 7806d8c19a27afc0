/*
 * Prepares outlines for Box2D: measuring, welding, hulls, and cutting into convex pieces. The turn
 * at a corner, from Cross, is the main test: positive is a left turn, so the convexity, ear and
 * containment checks expect counter-clockwise input, which a positive SignedArea shows.
 */
#include "PolygonTools2D.h"

#include <algorithm>

namespace engine::polygon {
namespace {
float Cross(Vec2 o, Vec2 a, Vec2 b) { return Vec2::Cross(a - o, b - o); }

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(a, b, p) >= 0 && Cross(b, c, p) >= 0 && Cross(c, a, p) >= 0;
}

// A corner is an ear if it turns left by more than a sliver and no other point lies in its
// triangle. Points equal to a corner are skipped, as the edge-inclusive InTriangle would count
// them as inside.
bool IsEar(const std::vector<Vec2>& v, const std::vector<int>& idx, size_t i) {
    size_t n = idx.size();
    Vec2 a = v[idx[(i + n - 1) % n]], b = v[idx[i]], c = v[idx[(i + 1) % n]];
    if (Cross(a, b, c) <= 1e-9f) return false;
    for (size_t k = 0; k < n; ++k) {
        if (k == i || k == (i + 1) % n || k == (i + n - 1) % n) continue;
        Vec2 p = v[idx[k]];
        if (p == a || p == b || p == c) continue;
        if (InTriangle(p, a, b, c)) return false;
    }
    return true;
}
}  // namespace

float SignedArea(const std::vector<Vec2>& pts) {
    float a = 0;
    for (size_t i = 0, n = pts.size(); i < n; ++i) a += Vec2::Cross(pts[i], pts[(i + 1) % n]);
    return a * 0.5f;
}

void Weld(std::vector<Vec2>& pts, float weld) {
    std::vector<Vec2> out;
    out.reserve(pts.size());
    for (Vec2 p : pts)
        if (out.empty() || Vec2::Distance(out.back(), p) >= weld) out.push_back(p);
    while (out.size() > 1 && Vec2::Distance(out.front(), out.back()) < weld) out.pop_back();
    pts.swap(out);
}

bool IsConvex(const std::vector<Vec2>& ccw) {
    size_t n = ccw.size();
    if (n < 3) return false;
    for (size_t i = 0; i < n; ++i)
        if (Cross(ccw[i], ccw[(i + 1) % n], ccw[(i + 2) % n]) < -1e-7f) return false;
    return true;
}

std::vector<Vec2> Hull(std::vector<Vec2> pts) {
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (pts.size() < 3) return pts;
    std::vector<Vec2> h(pts.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    // The second pass walks back for the upper chain; t stops it from popping the finished lower
    // one. It ends on the starting point again, hence the resize to k - 1.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
        h[k++] = pts[i - 1];
    }
    h.resize(k - 1);
    return h;
}

// Needs at least three points. Each round clips one ear, so n points give n - 2 triangles; on
// false, out keeps those already cut.
bool Triangulate(const std::vector<Vec2>& ccw, std::vector<std::vector<Vec2>>& out) {
    std::vector<int> idx(ccw.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
    while (idx.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < idx.size(); ++i) {
            if (!IsEar(ccw, idx, i)) continue;
            size_t n = idx.size();
            out.push_back({ccw[idx[(i + n - 1) % n]], ccw[idx[i]], ccw[idx[(i + 1) % n]]});
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) return false;
    }
    out.push_back({ccw[idx[0]], ccw[idx[1]], ccw[idx[2]]});
    return true;
}

// Needs maxPoints above 2, since a step of 0 would never move i on. With 10 points and a limit of
// 8, step is 6: the pieces are 0..7 and 0, 7, 8, 9, sharing the edge from 0 to 7.
void SplitConvex(const std::vector<Vec2>& ccw, int maxPoints, std::vector<std::vector<Vec2>>& out) {
    size_t n = ccw.size(), step = static_cast<size_t>(maxPoints - 2);
    for (size_t i = 1; i + 1 < n; i += step) {
        std::vector<Vec2> piece{ccw[0]};
        for (size_t k = i; k <= std::min(i + step, n - 1); ++k) piece.push_back(ccw[k]);
        out.push_back(std::move(piece));
    }
}

}  // namespace engine::polygon
