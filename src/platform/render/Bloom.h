#pragma once
// The bloom post-effect of the camera on the same object: bright geometry
// (additive shapes, lights, glowing particles and lines, emissive shapes) is
// blurred at low resolution and added over the frame. Disable to switch off.
#include "platform/core/Component.h"

namespace engine {

class Bloom : public Component {
public:
    float intensity = 1;
    // Below 0 the bloom is held back entirely (a full-screen cover in front of
    // the scene must not glow through); 0 and above it shows.
    float layerDepthBias = 0;
    bool active() const { return enabled() && intensity > 0 && layerDepthBias >= 0; }
};

// The global strength that volumetric light beams (Light2D with volumetric on) are drawn at.
struct LightBeams {
    static inline float intensity = 1;
};

}  // namespace engine
