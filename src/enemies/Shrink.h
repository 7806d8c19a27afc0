#pragma once
// Shrinks a broken piece away: once started, each frame the scale blends
// toward zero by 2 x frame time, for 2 s.
#include "platform/core/Component.h"

namespace vorlan {

class Shrink : public engine::Component {
public:
    bool shrinking = false;
    float timer = 0;  // seconds since Shrinky()

    static constexpr float kRate = 2;
    static constexpr float kDuration = 2;

    void Update() override;
    void Shrinky();
    // A rebuilt crate's piece stays whole.
    void StopShrinking();
};

}  // namespace vorlan
