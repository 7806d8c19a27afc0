/*
 * Plays one track at a time and steers its volume frame by frame, with turnOff choosing between
 * fading to silence and easing toward maxVolume. FadeOut sets that flag; LoadNewMusic clears it
 * and swaps the clip.
 */
#include "presentation/MusicManager.h"

#include "common/StoredKeys.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace vorlan {

static const auto kMusicManagerType = engine::RegisterType<MusicManager>("MusicManager")
                                          .Field("aS", &MusicManager::aS)
                                          .Field("turnOff", &MusicManager::turnOff)
                                          .Field("maxVolume", &MusicManager::maxVolume)
                                          .Field("startMusic", &MusicManager::startMusic)
                                          .Field("speed", &MusicManager::speed)
                                          .Op("FadeOut", &MusicManager::FadeOut)
                                          .Op("LoadNewMusic", &MusicManager::LoadNewMusicLoud);

MusicManager::~MusicManager() {
    if (_instance == this) _instance = nullptr;
}

void MusicManager::Awake() {
    _instance = this;
    aS = gameObject().GetComponent<engine::AudioSource>();
    // Starts at whatever volume the source was given; Update eases it up.
    if (auto* s = aS.get()) {
        s->clip = startMusic;
        s->Play();
    }
    // This class reads the option only here, so a changed setting needs maxVolume rewritten to be
    // heard.
    maxVolume = keys::MusicVolume.Get() * kVolumeScale;
}

void MusicManager::Update() {
    auto* s = aS.get();
    if (!s) return;
    if (turnOff) {
        // The fade is linear: from 0.1 at speed 0.1 it takes about a second.
        if (s->volume > 0)
            s->volume -= engine::Time::deltaTime() * speed;
        else
            s->volume = 0;
    } else {
        // Blends by the physics step, so each frame closes the same share of the gap.
        s->volume = engine::math::Lerp(s->volume, maxVolume, 2 * engine::Time::fixedDeltaTime());
    }
}

void MusicManager::FadeOut() { turnOff = true; }

void MusicManager::LoadNewMusic(const std::string& newMusic, bool loud) {
    // Left set, this would make Update fade the new track out as well.
    turnOff = false;
    auto* s = aS.get();
    if (!s) return;
    s->clip = newMusic;
    // Otherwise the new track starts at the volume the old one had reached, and Update eases it on
    // from there.
    if (loud) s->volume = maxVolume;
    s->Play();
}

}  // namespace vorlan
