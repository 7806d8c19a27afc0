/*
 * Keeps one master volume for the whole process, clamped to 0..1, so 1.7 becomes 1. Setting it
 * works without a world or a started audio system; the value is then just remembered.
 */
#include "platform/audio/AudioListener.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Registry.h"

namespace engine {
namespace {
float gVolume = 1.0f;
}

static const auto kAudioListenerType = RegisterType<AudioListener>("AudioListener");

void AudioListener::SetVolume(float v) {
    if (!std::isfinite(v)) return;
    gVolume = std::clamp(v, 0.0f, 1.0f);
    // Heard at once, not only from the next frame.
    if (World* w = World::Current())
        if (auto* sys = w->FindSubsystem<AudioSystem>(); sys && sys->initialized())
            sys->device().SetListenerGain(gVolume);
}

float AudioListener::volume() { return gVolume; }

}  // namespace engine
