/*
 * Plays one of three clips as a one-shot at half scale through the audio source on its own object.
 * Awake mutes that source, publishes the instance and schedules VolUp by name, which then raises
 * the volume to 1.
 */
#include "presentation/SoundFX.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"

namespace vorlan {

static const auto kSoundFXType = engine::RegisterType<SoundFX>("SoundFX")
                                     .Field("aS", &SoundFX::aS)
                                     .Field("progress", &SoundFX::progress)
                                     .Field("good", &SoundFX::good)
                                     .Field("bad", &SoundFX::bad)
                                     .Op("VolUp", &SoundFX::VolUp)
                                     .Op("PlayProgress", &SoundFX::PlayProgress)
                                     .Op("PlayGood", &SoundFX::PlayGood)
                                     .Op("PlayBad", &SoundFX::PlayBad);

SoundFX::~SoundFX() {
    // A newer player may already have put itself here in its Awake, so only the current holder
    // clears the pointer.
    if (_instance == this) _instance = nullptr;
}

void SoundFX::Awake() {
    aS = gameObject().GetComponent<engine::AudioSource>();
    // Silent for the scene's first frame, so a load never starts with a blip.
    if (auto* s = aS.get()) s->volume = 0;
    _instance = this;
    Invoke("VolUp", kVolUpDelay);
}

void SoundFX::VolUp() {
    if (auto* s = aS.get()) s->volume = 1;
}

void SoundFX::PlayProgress() { PlayClip(progress); }
void SoundFX::PlayGood() { PlayClip(good); }
void SoundFX::PlayBad() { PlayClip(bad); }

void SoundFX::PlayClip(const std::string& clip) {
    // Without a source on the object the request is simply dropped.
    if (auto* s = aS.get()) s->PlayOneShot(clip, kVolumeScale);
}

}  // namespace vorlan
