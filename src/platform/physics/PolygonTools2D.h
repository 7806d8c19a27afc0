#pragma once
// Polygon helpers that keep Box2D's polygon limits: convex, at most 8 points,
// with area. Everything works on counter-clockwise outlines; the geometry
// itself is shared with drawing (platform/core/Geometry.h).
#include <vector>

#include "platform/core/Math.h"

namespace engine::polygon {

float SignedArea(const std::vector<Vec2>& pts);
// Drops repeated points (closer than `weld`), also across the closing edge.
void Weld(std::vector<Vec2>& pts, float weld);
bool IsConvex(const std::vector<Vec2>& ccw);
// Convex hull, counter-clockwise, without collinear points.
std::vector<Vec2> Hull(std::vector<Vec2> pts);
// Ear clipping of a simple counter-clockwise polygon; false if it is not simple.
bool Triangulate(const std::vector<Vec2>& ccw, std::vector<std::vector<Vec2>>& out);
// Cuts a convex outline into fans of at most maxPoints points.
void SplitConvex(const std::vector<Vec2>& ccw, int maxPoints, std::vector<std::vector<Vec2>>& out);

}  // namespace engine::polygon
