/*
 * Passes polygon work straight to the shared functions in geometry, keeping no state of its own.
 * EarClip relies on a simple counter-clockwise outline, so Clean belongs before it when the
 * winding is unknown.
 */
#include "Triangulator.h"

#include <utility>

#include "platform/core/Geometry.h"

namespace engine {

float Triangulator::Area(const std::vector<Vec2>& poly) {
    return geometry::SignedArea(poly);
}

void Triangulator::Clean(std::vector<Vec2>& poly) {
    geometry::Clean(poly);
}

bool Triangulator::SelfIntersects(const std::vector<Vec2>& poly) {
    return geometry::SelfIntersects(poly);
}

std::vector<Vec2> Triangulator::ConvexHull(std::vector<Vec2> pts) {
    return geometry::ConvexHull(std::move(pts));
}

bool Triangulator::EarClip(const std::vector<Vec2>& poly, int base, std::vector<int>& indices) {
    return geometry::EarClip(poly, base, indices);
}

}  // namespace engine
