#pragma once
// Plane polygon geometry shared by drawing (art triangulation) and physics
// (collider pieces): area, clean-up, convex hull, convexity, self-crossing
// and ear clipping. Outlines are point lists, closed implicitly; "ccw" means
// counter-clockwise (positive area).
#include <vector>

#include "platform/core/Math.h"

namespace engine::geometry {

// Signed area, positive for counter-clockwise.
float SignedArea(const std::vector<Vec2>& poly);
// Drops repeated and collinear corners, then makes the winding counter-clockwise.
void Clean(std::vector<Vec2>& poly);
// Drops points closer than `weld` to the one before, also across the closing edge.
void Weld(std::vector<Vec2>& pts, float weld);
bool IsConvex(const std::vector<Vec2>& ccw);
// Whether two edges that are not neighbours cross.
bool SelfIntersects(const std::vector<Vec2>& poly);
// Convex hull, counter-clockwise, without collinear points.
std::vector<Vec2> ConvexHull(std::vector<Vec2> pts);

struct EarRules {
    float minCorner = 0;            // a corner is an ear only when its cross product exceeds this
    bool ignoreCoincident = false;  // points lying on the ear's own corners do not block it
};
// Ear clipping of a simple counter-clockwise polygon: appends index triples
// (offset by `base`). False when it could not finish (not simple, degenerate).
bool EarClip(const std::vector<Vec2>& ccw, int base, std::vector<int>& indices,
             EarRules rules = {});

}  // namespace engine::geometry
