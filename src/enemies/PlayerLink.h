#pragma once
// What the enemies need from the player's side. The enemies library must not
// link the player's (the player's bullets already link this one), so the
// mech's controller and, later, the space ship fill these in when their
// libraries load. Each function reads its single instance at call time and
// reports none while it does not exist, so nothing here can dangle.
#include "platform/core/Transform.h"

namespace vorlan {

struct PlayerLink {
    // The mech (VorlanControl._instance): its transform, or null.
    static inline engine::Transform* (*mech)() = nullptr;
    // Pays credits to the mech (AddCredits stores and saves them at once).
    static inline void (*mechAddCredits)(int credits) = nullptr;
    // Damages the mech (a negative amount heals).
    static inline void (*mechApplyDamage)(int damage) = nullptr;
    // The space ship of the flying stage (SpaceShipMovement._instance): still to come.
    static inline engine::Transform* (*ship)() = nullptr;
    static inline void (*shipAddCredits)(int credits) = nullptr;

    static engine::Transform* Mech() { return mech ? mech() : nullptr; }
    static engine::Transform* Ship() { return ship ? ship() : nullptr; }
};

}  // namespace vorlan
