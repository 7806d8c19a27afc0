#pragma once
// Turns its object about z: steadily, or swinging back and forth. Enough to
// bring a still rig to life; animation clips do the real work.
#include "platform/core/Component.h"

namespace engine {

class Rotator : public Component {
public:
    float degreesPerSecond = 0;
    float swingDegrees = 0;  // amplitude of a swing about the start angle
    float swingPeriod = 2;   // seconds
    float phase = 0;         // fraction of a period

    void Start() override;
    void Update() override;

private:
    float startAngle_ = 0;
    float spun_ = 0;
};

}  // namespace engine
