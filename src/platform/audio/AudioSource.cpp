/*
 * Plays a clip by name for an object in the scene. Play uses one voice owned by the source, while
 * PlayOneShot hands the sound to the system's shared pool under the source's id, so several can
 * overlap. The source attaches to the AudioSystem on first need, and most controls do nothing
 * until that system is initialised.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Registry.h"

namespace engine {

static const auto kAudioSourceType = RegisterType<AudioSource>("AudioSource")
                                         .Field("clip", &AudioSource::clip)
                                         .Field("volume", &AudioSource::volume)
                                         .Field("pitch", &AudioSource::pitch)
                                         .Field("loop", &AudioSource::loop)
                                         .Field("playOnAwake", &AudioSource::playOnAwake)
                                         .Op("Play", &AudioSource::Play)
                                         .Op("Stop", &AudioSource::Stop)
                                         .Op("Pause", &AudioSource::Pause)
                                         .Op("UnPause", &AudioSource::UnPause)
                                         .Op("PlayOneShot", &AudioSource::PlayOneShotClip);

// A clone takes the settings, never the voice.
AudioSource::AudioSource(const AudioSource& o)
    : Component(o), clip(o.clip), volume(o.volume), pitch(o.pitch), loop(o.loop),
      playOnAwake(o.playOnAwake) {}

// The voice goes back before detaching; a source that never attached has nothing to return.
AudioSource::~AudioSource() {
    if (!system_) return;
    ReleaseVoice();
    system_->Detach(*this);
}

// Attaches once and remembers the system, so later calls only return it.
AudioSystem& AudioSource::System() {
    if (!system_) {
        system_ = &world().GetSubsystem<AudioSystem>();
        system_->Attach(*this);
    }
    return *system_;
}

// Clamping alone would let NaN through to the device, so a volume that is not finite counts as
// silence; for pitch the fallback is the normal 1.
float AudioSource::ClampedVolume() const {
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
}

float AudioSource::ClampedPitch() const {
    return std::isfinite(pitch) ? std::clamp(pitch, 0.01f, 3.0f) : 1.0f;
}

void AudioSource::Play() {
    if (!isActiveAndEnabled()) return;  // an inactive source is silent
    AudioSystem& sys = System();
    // Music still being rendered, or an effect the worker is still making,
    // starts once it arrives rather than being made here.
    if (sys.clips().root() != sys.world().assetRoot()) sys.clips().SetRoot(sys.world().assetRoot());
    // Asks first whether the clip is still being made, because calling Buffer here would not wait
    // for the worker.
    const bool making = !sys.buffers_.count(clip) && sys.clips().Pending(clip);
    uint32_t buffer = making ? 0 : sys.Buffer(clip);
    AudioDevice& dev = sys.device();
    pendingPlay_ = !buffer && sys.clips().Pending(clip);
    if (pendingPlay_) sys.waitingSources_ = true;
    if (!buffer) {
        // The previous sound ends even when the new clip is not ready or cannot be had.
        dev.Stop(voice_);
        return;
    }
    // Created on the first real play and reused afterwards, so a new Play cuts the old sound.
    if (!voice_) voice_ = dev.CreateVoice();
    dev.Play(voice_, buffer, ClampedVolume(), ClampedPitch(), loop);
}

bool AudioSource::Live() const { return system_ && system_->initialized(); }

void AudioSource::Stop() {
    // Cleared before the Live check, so a clip that arrives later does not start a stopped source.
    pendingPlay_ = false;
    if (!Live()) return;
    system_->device().Stop(voice_);
    system_->pool().StopOwner(id());
}

void AudioSource::Pause() {
    // Only the source's own voice pauses; its one-shots play on.
    if (Live()) system_->device().Pause(voice_);
}

void AudioSource::UnPause() {
    if (Live() && isActiveAndEnabled()) system_->device().Resume(voice_);
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    if (!isActiveAndEnabled()) return;
    AudioSystem& sys = System();
    uint32_t buffer = sys.Buffer(clipName);
    // A one-shot without a buffer is dropped, not queued as in Play.
    if (!buffer) return;
    float scale = std::isfinite(volumeScale) ? std::max(volumeScale, 0.0f) : 0.0f;
    // Volume 0.5 with scale 0.8 plays at 0.4. The scale is also passed by itself, next to the
    // product.
    sys.pool().Play(buffer, ClampedVolume() * scale, ClampedPitch(), id(), scale);
}

bool AudioSource::isPlaying() const {
    return Live() && system_->device().State(voice_) == VoiceState::Playing;
}

float AudioSource::time() const {
    if (!Live() || system_->device().State(voice_) == VoiceState::Stopped) return 0;
    return system_->device().Offset(voice_);
}

float AudioSource::clipLength() const {
    if (clip.empty()) return 0;
    // The cast is needed because asking for the length may attach the source, which changes it.
    auto c = const_cast<AudioSource*>(this)->System().Clip(clip);
    return c ? c->length() : 0.0f;
}

void AudioSource::OnEnable() {
    System();
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::OnDisable() { Stop(); }

// Carries changes to the public fields over to a voice that is already playing; assigning a field
// alone does not reach the device.
void AudioSource::Sync() {
    if (!voice_ || !Live()) return;
    AudioDevice& dev = system_->device();
    dev.SetGain(voice_, ClampedVolume());
    dev.SetPitch(voice_, ClampedPitch());
    dev.SetLoop(voice_, loop);
}

void AudioSource::ReleaseVoice() {
    // Without a live system the id refers to nothing, so it is only forgotten.
    if (!Live()) {
        voice_ = 0;
        return;
    }
    system_->pool().StopOwner(id());
    system_->device().DeleteVoice(voice_);
    voice_ = 0;
}

}  // namespace engine
