/*
 * Joins the audio system on enabling and leaves it on disabling or destruction. A filter never
 * enabled has no system pointer, so it has nothing to leave.
 */
#include "platform/audio/AudioLowPass.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Registry.h"

namespace engine {

static const auto kAudioLowPassType =
    RegisterType<AudioLowPass>("AudioLowPass").Field("cutoffFrequency", &AudioLowPass::cutoffFrequency);

AudioLowPass::~AudioLowPass() {
    if (system_) system_->Detach(*this);
}

void AudioLowPass::OnEnable() {
    if (!system_) system_ = &world().GetSubsystem<AudioSystem>();
    system_->Attach(*this);
}

void AudioLowPass::OnDisable() {
    if (system_) system_->Detach(*this);
}

}  // namespace engine
