/*
 * Answers both questions by casting rays straight down from the given centre against the floor
 * mask, keeping no state between calls.
 */
#include "player/GroundCheck.h"

#include "platform/physics/Physics2D.h"
#include "player/NormalState.h"
#include "player/VorlanControl.h"

namespace vorlan::ground {

bool FeetOnGround(engine::Vec2 centre, uint32_t floorMask) {
    using C = VorlanControl;
    for (float offset : {-C::kGroundRaySpread, 0.0f, C::kGroundRaySpread}) {
        engine::Vec2 origin{centre.x + offset, centre.y - C::kGroundRayDrop};
        engine::RaycastHit2D hit =
            engine::Physics2D::Raycast(origin, {0, -1}, C::kGroundRayLength, floorMask);
        // A rejected hit does not end the search: a normal x of 0.8 fails here, and the next
        // offset is still tried.
        if (hit.collider && hit.normal.x < C::kMaxGroundNormalX) return true;
    }
    return false;
}

float SlopeNormalX(engine::Vec2 centre, uint32_t floorMask) {
    engine::RaycastHit2D hit = engine::Physics2D::Raycast(centre, {0, -1}, NormalState::kRampRay, floorMask);
    return hit.collider ? hit.normal.x : 0.0f;
}

}  // namespace vorlan::ground
