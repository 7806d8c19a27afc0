/*
 * Plays and stops a particle system together with the systems below it. The list of systems is
 * gathered anew on each call, so children added or removed in between are taken into account.
 * Start stops the whole effect, which then waits for ParticleStart.
 */
#include "player/HurtParticles.h"

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/render/ParticleSystem.h"

namespace vorlan {

void HurtParticle::Awake() { ps_ = GetComponent<engine::ParticleSystem>(); }

void HurtParticle::Start() { ParticleStop(); }

engine::ParticleSystem* HurtParticle::System() {
    if (!ps_) ps_ = GetComponent<engine::ParticleSystem>();  // asked before its own Awake
    return ps_.get();
}

// With the systems below it, as one effect.
void HurtParticle::ParticleStart() {
    all_.clear();
    gameObject().GetComponentsInChildren(all_);
    for (engine::ParticleSystem* ps : all_) ps->Play();
}

void HurtParticle::ParticleStop() {
    System();
    all_.clear();
    gameObject().GetComponentsInChildren(all_, true);
    for (engine::ParticleSystem* ps : all_) ps->Stop();
}

void SparkBurst::ParticleStart() {
    HurtParticle::ParticleStart();
    // The extra sparks go to this object's own system only, after the whole effect has been told
    // to play.
    if (engine::ParticleSystem* ps = System()) ps->Emit(kSparks);
}

// ParticleStart is virtual, so a call through this member pointer on a SparkBurst runs its
// override.
static const auto kHurtReg = engine::RegisterType<HurtParticle>("HurtParticle")
                                 .Op("ParticleStart", &HurtParticle::ParticleStart)
                                 .Op("ParticleStop", &HurtParticle::ParticleStop);
static const auto kSparkBurstReg = engine::RegisterType<SparkBurst>("SparkBurst").Base<HurtParticle>();
static const auto kSparksReg = engine::RegisterType<VorlanSparkParticle>("VorlanSparkParticle").Base<HurtParticle>();
static const auto kSmokeReg = engine::RegisterType<SmokeParticle>("SmokeParticle").Base<HurtParticle>();

}  // namespace vorlan
