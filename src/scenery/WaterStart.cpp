/*
 * Readies a water surface in a chain of delayed steps. OnEnable finds the components on its own
 * object and queues Foo, which queues Bar, so the mesh is rebuilt about 0.2 seconds after
 * enabling. Foo and Bar are reached by their registered names, and a water object that lacks one
 * of the components just skips the work for it.
 */
#include "scenery/WaterStart.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/physics/WaterSimulation2D.h"
#include "platform/render/WaterMesh2D.h"
#include "platform/render/WaterRipple2D.h"
#include "player/VorlanControl.h"

namespace vorlan {

static const auto kWaterStartType = engine::RegisterType<WaterStart>("WaterStart")
                                        .Field("ripple", &WaterStart::ripple)
                                        .Field("waterTool", &WaterStart::waterTool)
                                        .Field("simulation", &WaterStart::simulation)
                                        .Op("Foo", &WaterStart::Foo)
                                        .Op("Bar", &WaterStart::Bar);

// The lookups overwrite whatever the registered fields held, so references set in scene data don't
// survive enabling.
void WaterStart::OnEnable() {
    ripple = gameObject().GetComponent<engine::WaterRipple2D>();
    waterTool = gameObject().GetComponent<engine::WaterMesh2D>();
    simulation = gameObject().GetComponent<engine::WaterSimulation2D>();
    Invoke("Foo", kStepDelay);
}

void WaterStart::Foo() {
    if (engine::WaterRipple2D* r = ripple.get()) {
        r->RefreshShaderParameters();
        r->SetAmbientWaves(false);
    }
    if (engine::WaterSimulation2D* s = simulation.get()) {
        // With no mech present the density falls back to kOtherMechDensity, 1.5 rather than 0.1.
        const VorlanControl* mech = VorlanControl::_instance;
        s->waterDensity = mech && mech->myVorlanSize == VorlanSize::Large ? kLargeMechDensity : kOtherMechDensity;
    }
    Invoke("Bar", kStepDelay);
}

void WaterStart::Bar() {
    engine::WaterRipple2D* r = ripple.get();
    if (r) {
        r->SetAmbientWaves(true);
        r->RefreshShaderParameters();
    }
    if (engine::WaterMesh2D* m = waterTool.get()) m->RebuildMesh();
    if (r) r->SetAmbientWaveShaderParameters();
}

}  // namespace vorlan
