#pragma once
// Sets a 2D water surface up for the mech that is playing, each time it is
// enabled: ambient waves off while the ripple is refreshed and the density
// chosen (the Behemoth sinks and walks the bed, the others float), then on
// again with a freshly built mesh.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class WaterRipple2D;
class WaterMesh2D;
class WaterSimulation2D;
}  // namespace engine

namespace vorlan {

class WaterStart : public engine::Component {
public:
    engine::Ref<engine::WaterRipple2D> ripple;
    engine::Ref<engine::WaterMesh2D> waterTool;
    engine::Ref<engine::WaterSimulation2D> simulation;

    static constexpr float kStepDelay = 0.1f;        // before "Foo", then before "Bar"
    static constexpr float kLargeMechDensity = 0.1f;
    static constexpr float kOtherMechDensity = 1.5f;

    void OnEnable() override;
    void Foo();
    void Bar();
};

}  // namespace vorlan
