#pragma once
// A lap timer: counts game time; Lap() keeps the count and starts again.
#include <vector>

#include "platform/core/Component.h"

namespace vorlan {

class TimerScript : public engine::Component {
public:
    std::vector<float> times;
    float currentTimer = 0;
    // The most recently created one; cleared when it goes.
    static inline TimerScript* _instance = nullptr;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Lap();
};

}  // namespace vorlan
