#include "PolygonTools2D.h"

#include <algorithm>
#include <utility>

#include "platform/core/Geometry.h"

namespace engine::polygon {

float SignedArea(const std::vector<Vec2>& pts) {
    return geometry::SignedArea(pts);
}

void Weld(std::vector<Vec2>& pts, float weld) {
    geometry::Weld(pts, weld);
}

bool IsConvex(const std::vector<Vec2>& ccw) {
    return geometry::IsConvex(ccw);
}

std::vector<Vec2> Hull(std::vector<Vec2> pts) {
    return geometry::ConvexHull(std::move(pts));
}

bool Triangulate(const std::vector<Vec2>& ccw, std::vector<std::vector<Vec2>>& out) {
    // Collider pieces: a corner must have some area to be an ear, and a point
    // repeated on an ear's corner (an outline that touches itself) does not block it.
    std::vector<int> idx;
    if (!geometry::EarClip(ccw, 0, idx, {1e-9f, true})) return false;
    for (size_t i = 0; i + 2 < idx.size(); i += 3)
        out.push_back({ccw[idx[i]], ccw[idx[i + 1]], ccw[idx[i + 2]]});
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
