/*
 * Probes the ground round a walker with physics rays from its position and keeps no state between
 * calls.
 */
#include "enemies/WalkerGround.h"

#include "platform/physics/Physics2D.h"

namespace vorlan::walker {

using engine::Physics2D;
using engine::Vec2;

bool IsGrounded(engine::Vec3 pos, uint32_t floorMask, float dist) {
    const Vec2 p{pos.x, pos.y};
    const Vec2 down{0, -1};
    if (!Physics2D::Raycast(p, down, dist, floorMask)) return false;
    // With the centre at x = 2 the side rays start at 2.4 and 1.6, so a ledge fails the test
    // before the centre passes it.
    if (!Physics2D::Raycast(p + Vec2{kFootSpread, 0}, down, dist, floorMask)) return false;
    if (!Physics2D::Raycast(p - Vec2{kFootSpread, 0}, down, dist, floorMask)) return false;
    // Both sides count whatever way the walker faces.
    if (Physics2D::Raycast(p, {1, 0}, dist, floorMask)) return false;
    return !Physics2D::Raycast(p, {-1, 0}, dist, floorMask);
}

bool OnSlope(engine::Vec3 pos, uint32_t floorMask, float rayLength) {
    engine::RaycastHit2D hit = Physics2D::Raycast({pos.x, pos.y}, {0, -1}, rayLength, floorMask);
    return !(hit.normal.x == 0 && hit.normal.y == 1);
}

}  // namespace vorlan::walker
