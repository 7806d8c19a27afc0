#pragma once
// The outer object of the level camera rig: follows the player mech with
// eased horizontal and vertical motion, frames it with a point of interest,
// or locks onto that point. The camera itself is a child (CameraShaker).
#include <cstdint>

#include "enemies/CameraFocus.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace vorlan {

// Focus zones and bosses reach the rig through CameraFocus (objectOfInterest,
// stuck, stickyDistance, zDistance); the rig keeps its own starting depths.
class CameraControl : public CameraFocus {
public:
    CameraControl() {
        zDistance = -10;
        stickyDistance = -20;
    }
    bool followY = false;                // the follow point tracks the player's height
    bool followOnYWhenGrounded = false;  // on ground, the follow point snaps to the floor below
    float xSpeed = 6;                    // easing rates, per second
    float ySpeed = 4;
    engine::Vec2 offset;                  // added to the player's x and the follow point's y
    engine::ObjectRef player;             // ground test and position
    engine::ObjectRef playerTransform;    // the global mech, taken when created
    engine::ObjectRef followTransform;    // invisible follow point for the height
    uint32_t floorMask = 0;               // copied from the global mech when created
    engine::Vec3 hitPoint;                // last floor point found below the player

    static constexpr float kFollowLead = 2;       // the follow point sits ahead of the mech
    static constexpr float kStartHitRadius = 0.5f;
    static constexpr float kSnapRadius = 1;
    static constexpr float kStartHitDelay = 0.02f;
    static constexpr float kInterestRate = 0.6f;  // x xSpeed
    static constexpr float kStickyRate = 2;

    void Awake() override;
    void FixedUpdate() override;

    // Puts the follow point on the floor below the player; nothing without a floor.
    void StartHit();

private:
    engine::Object* Followed() const;
    void AdoptGlobalPlayer();
    bool PutFollowOnFloor(engine::Vec2 from, float radius);
    void Blend(engine::Vec3 target, float rate);
    void FollowPlayer(engine::Object& p);
    void FollowWithInterest(engine::Object& p, engine::Object& interest);
    void FollowSticky(engine::Object& interest);
};

}  // namespace vorlan
