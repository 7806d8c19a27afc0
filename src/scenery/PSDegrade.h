#pragma once
// While `degrade` is set, its particle system thins out: one particle a
// second less every second.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class ParticleSystem;
}

namespace vorlan {

class PSDegrade : public engine::Component {
public:
    engine::Ref<engine::ParticleSystem> ps;  // own, taken at start
    bool degrade = false;

    void SetDegrade(bool on) { degrade = on; }
    void Start() override;
    void Update() override;
};

}  // namespace vorlan
