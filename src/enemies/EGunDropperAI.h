#pragma once
// A flier on a wavy path that carries a gun pickup for the current mech; the
// first hit, whatever its damage, knocks it down and lets the pickup go.
#include "common/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {
class Rigidbody2D;
}

namespace vorlan {

class EGunDropperAI : public engine::Component {
public:
    float MoveSpeed = 5;
    float frequency = 20;
    float magnitude = 0.5f;
    engine::Vec3 axis;
    unsigned floor = 0;
    engine::Vec3 pos;  // the centre of the path
    bool hit = false;
    engine::Ref<engine::Rigidbody2D> rb;
    GunType bType = GunType::Pistol, fType = GunType::Pistol, pType = GunType::Pistol;
    engine::TemplateRef gunPickUp;        // the pickup's template
    engine::ObjectRef gunPickUpObject;    // this dropper's own copy of it
    engine::ComponentRefBase gpu;         // the copy's GunPickUp

    static constexpr float kHitPush = 5;
    static constexpr float kFallGravity = 2;
    static constexpr float kPickupToss = 6;

    void Start() override;
    void Update() override;
    void HurtAction();
};

}  // namespace vorlan
