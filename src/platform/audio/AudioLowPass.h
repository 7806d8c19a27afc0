#pragma once
// A low-pass filter on the listening object: while enabled, everything heard
// loses what lies above the cut-off (several: the lowest wins).
#include "platform/core/Component.h"

namespace engine {

class AudioSystem;

class AudioLowPass : public Component {
public:
    float cutoffFrequency = 22000;  // Hz; 22000 lets everything through

    AudioLowPass() = default;
    AudioLowPass(const AudioLowPass& o) : Component(o), cutoffFrequency(o.cutoffFrequency) {}
    ~AudioLowPass() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class AudioSystem;
    AudioSystem* system_ = nullptr;
};

}  // namespace engine
