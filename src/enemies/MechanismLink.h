#pragma once
// What crates, switches and lifts need from the mech beyond PlayerLink and
// WalkerLink. The mech's controller sets these; each reads its single
// instance at call time, and an unset one reports none.
#include "enemies/PlayerLink.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"

namespace engine {
class Collider2D;
}

namespace vorlan {

struct MechanismLink {
    // VorlanControl.col: the mech's capsule collider.
    static inline engine::Collider2D* (*mechCollider)() = nullptr;
    // VorlanControl.startParent: what the mech goes back under after a lift ride.
    static inline engine::Transform* (*mechStartParent)() = nullptr;
    // VorlanControl.gunColors[kind].
    static inline engine::Color (*mechGunColor)(int kind) = nullptr;

    static engine::Color GunColor(int kind) { return mechGunColor ? mechGunColor(kind) : engine::Color::White(); }

    static engine::Collider2D* Collider() { return mechCollider ? mechCollider() : nullptr; }
    // Puts the mech back under its start parent (none: the scene root).
    static void ReturnMechToStartParent() {
        engine::Transform* m = PlayerLink::Mech();
        if (!m) return;
        m->SetParent(mechStartParent ? mechStartParent() : nullptr, true);
    }
};

}  // namespace vorlan
