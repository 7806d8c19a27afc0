/*
 * Polygon routines built largely on the sign of one cross product, which is positive for a left
 * turn. Clean puts an outline into the counter-clockwise order that IsConvex and EarClip expect.
 * Indices wrap with a modulo, so the closing edge is handled like the others.
 */
#include "Geometry.h"

#include <algorithm>
#include <cmath>

namespace engine::geometry {

namespace {
// Twice the signed area of the triangle o, a, b: (0,0), (2,0), (0,2) gives 4.
float Cross3(Vec2 o, Vec2 a, Vec2 b) {
    return Vec2::Cross(a - o, b - o);
}

// Each segment's ends must lie strictly on opposite sides of the other, so touching ends and
// collinear overlaps do not count as crossing.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = Cross3(c, d, a), d2 = Cross3(c, d, b), d3 = Cross3(a, b, c), d4 = Cross3(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

// Expects a counter-clockwise triangle; points on its border count as inside.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross3(a, b, p) >= 0 && Cross3(b, c, p) >= 0 && Cross3(c, a, p) >= 0;
}
}  // namespace

float SignedArea(const std::vector<Vec2>& poly) {
    float s = 0;
    for (size_t i = 0, n = poly.size(); i < n; ++i) s += Vec2::Cross(poly[i], poly[(i + 1) % n]);
    return s * 0.5f;
}

void Clean(std::vector<Vec2>& poly) {
    const float eps = 1e-7f;
    bool changed = true;
    while (changed && poly.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < poly.size() && poly.size() >= 3; ++i) {
            size_t n = poly.size();
            Vec2 prev = poly[(i + n - 1) % n], cur = poly[i], next = poly[(i + 1) % n];
            // The first test is on a squared length, so corners merge below roughly 0.0003 units.
            if ((cur - prev).SqrLength() < eps || std::fabs(Cross3(prev, cur, next)) < eps) {
                poly.erase(poly.begin() + static_cast<long>(i));
                changed = true;
                // Removing a corner changes its neighbours' angles, so the scan starts over. A
                // fully collinear outline ends with two points, so callers must check the size.
                break;
            }
        }
    }
    if (poly.size() >= 3 && SignedArea(poly) < 0) std::reverse(poly.begin(), poly.end());
}

// Compares with the last point kept, not the last one read: at weld 1, points at 0, 0.6 and 1.2 on
// a line leave 0 and 1.2.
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
        if (Cross3(ccw[i], ccw[(i + 1) % n], ccw[(i + 2) % n]) < -1e-7f) return false;
    return true;
}

bool SelfIntersects(const std::vector<Vec2>& poly) {
    size_t n = poly.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 2; j < n; ++j) {
            if (i == 0 && j == n - 1) continue;  // neighbours through the closing edge
            if (SegmentsCross(poly[i], poly[(i + 1) % n], poly[j], poly[(j + 1) % n])) return true;
        }
    return false;
}

// Builds the lower chain left to right, then the upper chain back, dropping points that do not
// make a left turn. Fewer than three points come back merely sorted.
std::vector<Vec2> ConvexHull(std::vector<Vec2> pts) {
    std::sort(pts.begin(), pts.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    if (pts.size() < 3) return pts;
    std::vector<Vec2> h(pts.size() * 2);
    size_t k = 0;
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross3(h[k - 2], h[k - 1], pts[i]) <= 0) --k;
        h[k++] = pts[i];
    }
    // The limit t keeps the upper chain from removing points of the finished lower one.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross3(h[k - 2], h[k - 1], pts[i - 1]) <= 0) --k;
        h[k++] = pts[i - 1];
    }
    // The way back ends on the starting point, so that repeat is cut off.
    h.resize(k - 1);
    return h;
}

// Fewer than three points succeed and add nothing. On failure the triples already appended stay in
// `indices`, so the caller must discard them if it wants none.
bool EarClip(const std::vector<Vec2>& ccw, int base, std::vector<int>& indices, EarRules rules) {
    std::vector<int> idx(ccw.size());
    for (size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
    // Each pass clips one ear or gives up, so this ends.
    while (idx.size() > 3) {
        bool clipped = false;
        size_t n = idx.size();
        for (size_t i = 0; i < n; ++i) {
            int ia = idx[(i + n - 1) % n], ib = idx[i], ic = idx[(i + 1) % n];
            Vec2 a = ccw[ia], b = ccw[ib], c = ccw[ic];
            if (Cross3(a, b, c) <= rules.minCorner) continue;  // reflex or flat corner
            bool empty = true;
            for (int j : idx) {
                if (j == ia || j == ib || j == ic) continue;
                Vec2 p = ccw[j];
                // InTriangle counts the border as inside, so without this rule a second point at
                // the same place as a corner would block the ear.
                if (rules.ignoreCoincident && (p == a || p == b || p == c)) continue;
                if (InTriangle(p, a, b, c)) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            indices.insert(indices.end(), {base + ia, base + ib, base + ic});
            // Only the index list shrinks; the points stay put, so the emitted indices remain
            // valid.
            idx.erase(idx.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) return false;
    }
    if (idx.size() == 3)
        indices.insert(indices.end(), {base + idx[0], base + idx[1], base + idx[2]});
    return true;
}

}  // namespace engine::geometry
