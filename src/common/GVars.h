#pragma once
// Game-wide values that many components touch every frame.

namespace vorlan {

struct GVars {
    // Screen-shake amount: shots and explosions add, the camera turns it into
    // roll and offset, the scene drains it. No upper bound.
    static inline float trauma = 0;
    // Set while the pause menu is open.
    static inline bool paused = false;
};

}  // namespace vorlan
