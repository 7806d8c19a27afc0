#pragma once
// Enables a component (or, without one, shows an object) `time` seconds
// after start; a particle system it is given restarts at once.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class ParticleSystem;
}

namespace vorlan {

class TurnOnScriptAfterTime : public engine::Component {
public:
    engine::Ref<engine::Component> comp;  // the first component of the object named
    engine::ObjectRef otherGO;
    float time = 0;  // seconds
    engine::Ref<engine::ParticleSystem> psStart;

    void Start() override;
    void TurnOn();
};

}  // namespace vorlan
