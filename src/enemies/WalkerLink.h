#pragma once
// The rest of what enemy shots, walkers, bombers and droppers need from the
// player, beside PlayerLink. The mech's controller (and later the ship) set
// these; each reads its single instance at call time, and a missing one does
// nothing (or reads as health 0, size Normal). Like PlayerLink's, each hook
// reads as none in another world and once the component that set it is gone.
#include "platform/core/Math.h"
#include "platform/core/WorldRef.h"

namespace vorlan {

struct WalkerLink {
    // VorlanControl.Burn(knockbackMult, onlyHitL, obj).
    static inline engine::WorldHook<void (*)(float knockbackMult, bool onlyHitL, engine::Vec3 obj)>
        mechBurn;
    // VorlanControl.health.
    static inline engine::WorldHook<float (*)()> mechHealth;
    // VorlanControl.special1Timer += amount.
    static inline engine::WorldHook<void (*)(float amount)> mechAddSpecial;
    // VorlanControl.myVorlanSize as its number (Small 0, Normal 1, Large 2).
    static inline engine::WorldHook<int (*)()> mechSize;
    // SpaceShipMovement._instance.ApplyDamage, for the flying stage.
    static inline engine::WorldHook<void (*)(int damage)> shipApplyDamage;

    static void Burn(float k, bool onlyHitL, engine::Vec3 obj) {
        if (mechBurn) mechBurn(k, onlyHitL, obj);
    }
    static float Health() { return mechHealth ? mechHealth() : 0; }
    static void AddSpecial(float amount) {
        if (mechAddSpecial) mechAddSpecial(amount);
    }
    static int Size() { return mechSize ? mechSize() : 1; }
};

}  // namespace vorlan
