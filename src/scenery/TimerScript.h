#pragma once
// A lap timer: counts game time; Lap() keeps the count and starts again.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/WorldRef.h"

namespace vorlan {

class TimerScript : public engine::Component {
public:
    std::vector<float> times;
    float currentTimer = 0;
    // The most recently created one; cleared when it goes.
    static inline engine::WorldRef<TimerScript> _instance;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Lap();
};

}  // namespace vorlan
