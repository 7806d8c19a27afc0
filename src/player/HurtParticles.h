#pragma once
// The mech's hurt effects, each on a child with a particle system: a burst
// of sparks on every hit, a steady shower of sparks while health is low, and
// the smoke of standing in lava. The controller sends them "ParticleStart"
// and "ParticleStop".
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <vector>

namespace engine {
class ParticleSystem;
}

namespace vorlan {

class HurtParticle : public engine::Component {
public:
    void Awake() override;
    void Start() override;
    virtual void ParticleStart();
    void ParticleStop();

protected:
    engine::ParticleSystem* System();

private:
    engine::Ref<engine::ParticleSystem> ps_;
    std::vector<engine::ParticleSystem*> all_;  // kept: every hit asks again
};

class SparkBurst : public HurtParticle {
public:
    static constexpr int kSparks = 12;
    void ParticleStart() override;
};

class VorlanSparkParticle : public HurtParticle {};
class SmokeParticle : public HurtParticle {};

}  // namespace vorlan
