#pragma once
// A gun pickup: dropped by gun carriers, or lying in a level. It shows the
// kind it gives the current mech and, touched, puts that kind into the
// active slot or refills it, bursts in the gun's colour and goes a second
// later.
#include <string>
#include <vector>

#include "common/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Handle.h"

namespace engine {
class ShapeRenderer;
class Collider2D;
}  // namespace engine

namespace vorlan {

class VorlanControl;

class GunPickUp : public engine::Component {
public:
    engine::Ref<engine::ShapeRenderer> mySprite;      // the crate
    engine::Ref<engine::ShapeRenderer> bulletSprite;  // the gun icon, the first child
    GunType bGunType = GunType::Pistol;  // given to a large mech
    GunType fGunType = GunType::Pistol;  // to a normal one
    GunType pGunType = GunType::Pistol;  // to a small one
    std::vector<std::string> gunImages;  // per GunType: a part of the icon's own art
    engine::Ref<VorlanControl> player;
    engine::TemplateRef PS;  // collection effect
    engine::ObjectRef ps;    // the effect made from it

    static constexpr float kOverrideDelay = 0.05f;
    static constexpr float kDieDelay = 1;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Die();

private:
    GunType ShownKind() const;
    void Dress();
    bool taken_ = false;  // two mech colliders entering in one step take it once
};

}  // namespace vorlan
