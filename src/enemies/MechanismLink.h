#pragma once
// What crates, switches and lifts need from the mech beyond PlayerLink and
// WalkerLink. The mech's controller sets these; each reads its single
// instance at call time, and an unset one (or one whose mech is gone, or set
// in another world) reports none.
#include "enemies/PlayerLink.h"
#include "platform/core/Math.h"
#include "platform/core/Transform.h"
#include "platform/core/WorldRef.h"

namespace engine {
class Collider2D;
}

namespace vorlan {

struct MechanismLink {
    // VorlanControl.col: the mech's capsule collider.
    static inline engine::WorldHook<engine::Collider2D* (*)()> mechCollider;
    // VorlanControl.startParent: what the mech goes back under after a lift ride.
    static inline engine::WorldHook<engine::Transform* (*)()> mechStartParent;
    // VorlanControl.gunColors[kind].
    static inline engine::WorldHook<engine::Color (*)(int kind)> mechGunColor;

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
