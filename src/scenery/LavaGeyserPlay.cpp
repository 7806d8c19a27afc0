/*
 * Start gathers the particle systems and sets a repeating timer; each Burst restarts them and
 * launches the Collider routine, which shows and later hides risingLava. The column goes at 1.55 +
 * 1.16 = 2.71 s, before the next burst at 5 s, so two runs do not overlap.
 */
#include "scenery/LavaGeyserPlay.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/render/ParticleSystem.h"

namespace vorlan {

static const auto kLavaGeyserPlayType = engine::RegisterType<LavaGeyserPlay>("LavaGeyserPlay")
                                            .Field("timeOffset", &LavaGeyserPlay::timeOffset)
                                            .Field("risingLava", &LavaGeyserPlay::risingLava)
                                            .Op("Burst", &LavaGeyserPlay::Burst)
                                            .RoutineOp("Collider", &LavaGeyserPlay::Collider);

void LavaGeyserPlay::Start() {
    std::vector<engine::ParticleSystem*> found;
    gameObject().GetComponentsInChildren(found, true);
    ps.assign(found.begin(), found.end());
    InvokeRepeating("Burst", timeOffset, kPeriod);
}

void LavaGeyserPlay::Burst() {
    for (const auto& r : ps) {
        if (engine::ParticleSystem* p = r.get()) {
            // Drops particles left from the last eruption before starting anew.
            p->Clear();
            p->Play();
        }
    }
    // Started by its registered name; the waits happen inside the routine.
    Call("Collider");
}

engine::Routine LavaGeyserPlay::Collider() {
    co_await engine::WaitSeconds(kColumnAfter);
    if (engine::Object* c = risingLava.get()) c->SetActive(true);
    co_await engine::WaitSeconds(kColumnFor);
    // The reference is resolved again because the object may have gone during the wait.
    if (engine::Object* c = risingLava.get()) c->SetActive(false);
}

}  // namespace vorlan
