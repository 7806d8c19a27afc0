#pragma once
// A supply crate: shot apart, it bursts into its pieces and throws 3 to 5
// health pickups from the scene's object pool. The mech walks through it
// once it has stood for 2 s.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Handle.h"

namespace engine {
class BoxCollider2D;
class ParticleSystem;
}  // namespace engine

namespace vorlan {

class EnemyHealth;

class ECrate : public engine::Component {
public:
    engine::Ref<EnemyHealth> eh;
    bool dead = false;
    std::vector<engine::ObjectRef> fractures;  // each with a Shrink
    engine::TemplateRef explosionPS;
    std::vector<engine::Ref<engine::ParticleSystem>> psToStop;

    static constexpr float kIgnoreDelay = 2;
    static constexpr float kDestroyDelay = 2;
    static constexpr int kPickupsMin = 3, kPickupsMax = 5;
    static constexpr float kTossUpMin = 25, kTossUpMax = 40;
    static constexpr float kTossSide = 7;

    void Start() override;
    void HurtAction();
    void IgnoreCollision();
    void Destroy();
};

// Shared by both crates: the mech's capsule no longer meets the crate's box.
void IgnoreMech(engine::Component& crate);
// A copy of the effect template at the crate, unturned.
void MakeEffect(engine::Component& at, const engine::TemplateRef& effect);

}  // namespace vorlan
