#pragma once
// A lava body that rises to `topX` and sinks to `bottomX` (both are y values)
// on a fixed rhythm; the harm comes from its "Lava" layer, not from here.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vorlan {

class RisingLava : public engine::Component {
public:
    float topX = 0;
    float bottomX = 0;
    float startTime = 2.4f;
    float repeatTime = 2.4f;
    float upSpeed = 0.8f;    // smoothing time while rising
    float downSpeed = 0.8f;  // smoothing time while sinking
    bool switchy = false;    // rising towards topX
    engine::Vec3 velocity{0, 0, 0};
    bool squash = false;     // height scale follows the level: 0 at the bottom, 1 at the top

    void Start() override;
    void Update() override;
    void Switch();
};

}  // namespace vorlan
