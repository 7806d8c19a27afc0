#pragma once
// A geyser that erupts every 5 s (the first after `timeOffset`) and, for a
// moment in each eruption, shows its damaging lava column.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace engine {
class ParticleSystem;
}

namespace vorlan {

class LavaGeyserPlay : public engine::Component {
public:
    std::vector<engine::Ref<engine::ParticleSystem>> ps;  // all under it, taken at start
    float timeOffset = 0;
    engine::ObjectRef risingLava;  // the column, inactive between eruptions

    static constexpr float kPeriod = 5;
    static constexpr float kColumnAfter = 1.55f;  // from the eruption's start
    static constexpr float kColumnFor = 1.16f;

    void Start() override;
    void Burst();
    engine::Routine Collider();
};

}  // namespace vorlan
