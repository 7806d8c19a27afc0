#pragma once
// The camera's view of the scene's player mech. The mech's controller lives
// in a library above this one, so it announces itself here when created
// (the newest mech wins, as with its own _instance) instead of the camera
// reaching up to it.
#include <cstdint>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"
#include "platform/core/WorldRef.h"

namespace vorlan {

struct CameraPlayer {
    using GroundTest = bool (*)(engine::Object& mech);

    // The global mech; none until a controller registers.
    static inline engine::WorldRef<engine::Object> mech;
    // Its layers that count as floor, copied by a camera when created.
    static inline uint32_t floorMask = 0;
    // Its own ground test; without one the mech never counts as grounded.
    static inline engine::WorldHook<GroundTest> isGrounded;

    static void Register(engine::Object& m, uint32_t mask, GroundTest test) {
        mech = &m;
        floorMask = mask;
        isGrounded = test;  // the world's, like the mech
    }
    static bool Grounded(engine::Object& m) { return isGrounded && isGrounded(m); }
};

}  // namespace vorlan
