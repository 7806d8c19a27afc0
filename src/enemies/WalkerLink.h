#pragma once
// The rest of what enemy shots, walkers, bombers and droppers need from the
// player, beside PlayerLink. The mech's controller (and later the ship) set
// these; each reads its single instance at call time, and a missing one does
// nothing (or reads as health 0, size Normal).
#include "platform/core/Math.h"

namespace vorlan {

struct WalkerLink {
    // VorlanControl.Burn(knockbackMult, onlyHitL, obj).
    static inline void (*mechBurn)(float knockbackMult, bool onlyHitL, engine::Vec3 obj) = nullptr;
    // VorlanControl.health.
    static inline float (*mechHealth)() = nullptr;
    // VorlanControl.special1Timer += amount.
    static inline void (*mechAddSpecial)(float amount) = nullptr;
    // VorlanControl.myVorlanSize as its number (Small 0, Normal 1, Large 2).
    static inline int (*mechSize)() = nullptr;
    // SpaceShipMovement._instance.ApplyDamage, for the flying stage.
    static inline void (*shipApplyDamage)(int damage) = nullptr;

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
