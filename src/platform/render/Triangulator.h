#pragma once
// Polygon clean-up and triangulation, done once when art is loaded, through
// the shared geometry (platform/core/Geometry.h).
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class Triangulator {
public:
    // Signed area, positive for counter-clockwise.
    static float Area(const std::vector<Vec2>& poly);
    // Drops repeated and collinear points; makes the winding counter-clockwise.
    static void Clean(std::vector<Vec2>& poly);
    static bool SelfIntersects(const std::vector<Vec2>& poly);
    static std::vector<Vec2> ConvexHull(std::vector<Vec2> pts);
    // Ear clipping of a simple counter-clockwise polygon; appends indices
    // (offset by `base`). False when it could not finish (degenerate input).
    static bool EarClip(const std::vector<Vec2>& poly, int base, std::vector<int>& indices);
};

}  // namespace engine
