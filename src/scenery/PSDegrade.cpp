/*
 * While degrade is set, Update takes the frame time off the emission rate, so a rate of 10 reaches
 * 0 after 10 s. Clearing degrade stops the fall but does not restore the old rate.
 */
#include "scenery/PSDegrade.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleSystem.h"

namespace vorlan {

static const auto kPSDegradeType = engine::RegisterType<PSDegrade>("PSDegrade")
                                       .Field("ps", &PSDegrade::ps)
                                       .Field("degrade", &PSDegrade::degrade)
                                       .Op("SetDegrade", &PSDegrade::SetDegrade);

// Replaces a ps set earlier through the registered field.
void PSDegrade::Start() { ps = gameObject().GetComponent<engine::ParticleSystem>(); }

void PSDegrade::Update() {
    // No floor here: a rate below zero simply emits nothing.
    if (engine::ParticleSystem* p = ps.get(); p && degrade) p->emissionRate -= engine::Time::deltaTime();
}

}  // namespace vorlan
