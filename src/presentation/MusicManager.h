#pragma once
// The scene's music player, on the object named "Music": plays the scene's
// track, eases its volume toward a ceiling from the music-volume option,
// fades out while turnOff is set, and takes boss and victory tracks.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/WorldRef.h"

namespace vorlan {

class MusicManager : public engine::Component {
public:
    engine::Ref<engine::AudioSource> aS;  // own object's, taken when created
    bool turnOff = false;                 // true while fading out
    float maxVolume = 0.2f;               // replaced when created: "MusicVolume" x 0.1
    std::string startMusic;               // the scene's track
    float speed = 0.1f;                   // fade-out, volume units per second

    // The full slider (1) gives a ceiling of 0.1: music sits under the effects.
    static constexpr float kVolumeScale = 0.1f;
    static inline engine::WorldRef<MusicManager> _instance;

    MusicManager() = default;
    MusicManager(const MusicManager&) = default;
    ~MusicManager() override;

    void Awake() override;
    void Update() override;

    void FadeOut();
    // Starts newMusic from its beginning and clears turnOff; loud puts it at
    // the ceiling at once instead of easing up.
    void LoadNewMusic(const std::string& newMusic, bool loud);
    // LoadNewMusic(newMusic, true), for data and timed calls.
    void LoadNewMusicLoud(std::string newMusic) { LoadNewMusic(newMusic, true); }
};

}  // namespace vorlan
