/*
 * Start queues TurnOn by its registered name, so the string given to Invoke and the one in the
 * registration must stay the same.
 */
#include "scenery/TurnOnScriptAfterTime.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/render/ParticleSystem.h"

namespace vorlan {

static const auto kTurnOnScriptAfterTimeType = engine::RegisterType<TurnOnScriptAfterTime>("TurnOnScriptAfterTime")
                                                   .Field("comp", &TurnOnScriptAfterTime::comp)
                                                   .Field("otherGO", &TurnOnScriptAfterTime::otherGO)
                                                   .Field("time", &TurnOnScriptAfterTime::time)
                                                   .Field("psStart", &TurnOnScriptAfterTime::psStart)
                                                   .Op("TurnOn", &TurnOnScriptAfterTime::TurnOn);

void TurnOnScriptAfterTime::Start() {
    Invoke("TurnOn", time);
    // An unset psStart is allowed and skips the restart. Clear comes before Play so that particles
    // left from earlier don't mix with the new run.
    if (engine::ParticleSystem* ps = psStart.get()) {
        ps->Clear();
        ps->Play();
    }
}

// comp takes precedence: when it resolves, otherGO is left alone. With neither set, the call does
// nothing.
void TurnOnScriptAfterTime::TurnOn() {
    if (engine::Component* c = comp.getBase()) c->SetEnabled(true);
    else if (engine::Object* o = otherGO.get()) o->SetActive(true);
}

}  // namespace vorlan
