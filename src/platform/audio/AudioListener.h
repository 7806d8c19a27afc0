#pragma once
// The ears of the scene. Sound is not positional, so the component only marks
// the listening object; the master volume is global, as every scene shares it.
#include "platform/core/Component.h"

namespace engine {

class AudioListener : public Component {
public:
    // 0..1 over everything heard; NaN is ignored.
    static void SetVolume(float volume);
    static float volume();
};

}  // namespace engine
