#pragma once
// Footstep sounds and puffs. The walk and land clips raise "Footstep" on the
// mech's root (arg 1 near foot, 0 far foot, 2 landing); FootstepEvents there
// hands each step to the sound emitter at the feet and to the puffs.
#include <string>
#include <vector>

#include "common/Enums.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Handle.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace vorlan {

// On the mech, at its feet.
class EmitSnowSound : public engine::Component {
public:
    engine::Ref<engine::AudioSource> aS;
    std::vector<std::string> snowClips;      // at least four
    std::vector<std::string> concreteClips;  // at least four
    bool changed = false;
    bool keepFalse = false;
    FootstepType ft = FootstepType::snow;
    bool inVoex = false;
    engine::ObjectRef sandEmitter;  // its transform places the puff
    engine::TemplateRef sandStep;  // a sand puff

    static constexpr int kClipChoices = 4;  // only the first four of a list are used

    void Start() override;
    void Emit();
    void Change(bool a);
};

// On the mech: one puff under a foot per step.
class EmitSnowstep : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> psL;  // near foot
    engine::Ref<engine::ParticleSystem> psR;  // far foot
    bool emit = false;

    void EMITL();
    void EMITR();
};

// On a level object: touching it tells the footstep emitter about concrete.
class ChangeFootSoundFX : public engine::Component {
public:
    bool toConcrete = false;

    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void Touched(engine::Object& other);
};

// On the mech's root, next to its animator: the clips' "Footstep" events.
class FootstepEvents : public engine::Component {
public:
    static constexpr int kFarFoot = 0, kNearFoot = 1, kLanding = 2;

    void Start() override;
    void Footstep(int foot);

private:
    void Find();
    bool found_ = false;
    engine::Ref<EmitSnowSound> sound_;
    engine::Ref<EmitSnowstep> puffs_;
};

}  // namespace vorlan
