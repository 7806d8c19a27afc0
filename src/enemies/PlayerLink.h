#pragma once
// What the enemies need from the player's side. The enemies library must not
// link the player's (the player's bullets already link this one), so the
// mech's controller and, later, the space ship fill these in when their
// libraries load. Each hook belongs to the world and the component that set
// it and reads as none once either is gone; each function also reads its
// single instance at call time, so nothing here can dangle.
#include "platform/core/Transform.h"
#include "platform/core/WorldRef.h"

namespace vorlan {

struct PlayerLink {
    // The mech (VorlanControl._instance): its transform, or null.
    static inline engine::WorldHook<engine::Transform* (*)()> mech;
    // Pays credits to the mech (AddCredits stores and saves them at once).
    static inline engine::WorldHook<void (*)(int credits)> mechAddCredits;
    // Damages the mech (a negative amount heals).
    static inline engine::WorldHook<void (*)(int damage)> mechApplyDamage;
    // The space ship of the flying stage (SpaceShipMovement._instance); the ship
    // sets these once it exists (no ship in the game yet: they read as none).
    static inline engine::WorldHook<engine::Transform* (*)()> ship;
    static inline engine::WorldHook<void (*)(int credits)> shipAddCredits;

    static engine::Transform* Mech() { return mech ? mech() : nullptr; }
    static engine::Transform* Ship() { return ship ? ship() : nullptr; }
};

}  // namespace vorlan
