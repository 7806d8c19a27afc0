/*
 * Update adds frame time to currentTimer, Lap moves the count into times, and Awake makes the
 * component reachable through _instance.
 */
#include "scenery/TimerScript.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace vorlan {

static const auto kTimerScriptType = engine::RegisterType<TimerScript>("TimerScript")
                                         .Field("times", &TimerScript::times)
                                         .Field("currentTimer", &TimerScript::currentTimer)
                                         .Op("Lap", &TimerScript::Lap);

void TimerScript::Awake() { _instance = this; }

void TimerScript::OnDestroy() {
    // A newer timer may have taken the slot, and its entry must stay.
    if (_instance == this) _instance = nullptr;
}

void TimerScript::Update() { currentTimer += engine::Time::deltaTime(); }

void TimerScript::Lap() {
    // Stored before the reset, or the lap would be recorded as 0.
    times.push_back(currentTimer);
    currentTimer = 0;
}

}  // namespace vorlan
