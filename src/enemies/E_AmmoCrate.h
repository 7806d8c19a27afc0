#pragma once
// An ammunition crate: shot apart, it lets go of the gun pickup it holds,
// carrying the gun kind chosen for the mech being played. The mech's
// continue rebuilds it, whole, with a fresh pickup inside.
#include <vector>

#include "common/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {
class ParticleSystem;
class ShapeRenderer;
}  // namespace engine

namespace vorlan {

class EnemyHealth;

class E_AmmoCrate : public engine::Component {
public:
    engine::Ref<EnemyHealth> eh;
    bool dead = false;
    engine::TemplateRef gunPickUp;
    engine::ObjectRef gpuGO;
    engine::ComponentRefBase gpu;  // the copy's GunPickUp
    GunType bType = GunType::Pistol, fType = GunType::Pistol, pType = GunType::Pistol;
    std::vector<engine::ObjectRef> fractures;
    engine::TemplateRef explosionPS;
    std::vector<engine::Ref<engine::ParticleSystem>> psToStop;
    std::vector<engine::Vec3> fractureEulers;
    std::vector<engine::Vec3> fracturePos;
    // The plate lit in the colour of the gun inside, for the mech being played.
    engine::Ref<engine::ShapeRenderer> gunMark;

    static constexpr float kIgnoreDelay = 2;
    static constexpr float kDestroyDelay = 2;
    static constexpr float kPickupToss = 14;
    static constexpr float kPieceScale = 100;  // the pieces' art is drawn at 1/100

    void Start() override;
    void HurtAction();
    void IgnoreCollision();
    void Destroy();
    void Respawn();

private:
    void MakePickup();
    GunType KindForMech() const;
};

}  // namespace vorlan
