#pragma once
// Plays clips on its object. Play restarts the source's clip, cutting what it
// played; PlayOneShot overlaps anything (shared voices, at volumeScale times
// the source's volume). Everything stops when the object is deactivated, the
// component disabled or destroyed. Sound is not positional.
#include <cstdint>
#include <string>

#include "platform/core/Component.h"

namespace engine {

class AudioSystem;

class AudioSource : public Component {
public:
    std::string clip;
    float volume = 1;  // 0..1
    float pitch = 1;   // playback speed, also raises the pitch
    bool loop = false;
    bool playOnAwake = true;  // plays each time the source becomes active

    AudioSource() = default;
    AudioSource(const AudioSource& o);
    ~AudioSource() override;

    // Music still being rendered starts once it arrives (a frame or two).
    void Play();
    void Stop();  // the clip and this source's one-shots
    void Pause();
    void UnPause();
    void PlayOneShot(const std::string& clipName, float volumeScale = 1);
    void PlayOneShotClip(std::string clipName) { PlayOneShot(clipName, 1); }

    bool isPlaying() const;  // the source's own clip, not one-shots
    float time() const;      // seconds into the clip
    float clipLength() const;  // seconds of `clip`, 0 if it has none

    void OnEnable() override;
    void OnDisable() override;

    float ClampedVolume() const;
    float ClampedPitch() const;

private:
    friend class AudioSystem;
    AudioSystem& System();
    bool Live() const;  // a device is open
    void Sync();
    void ReleaseVoice();

    AudioSystem* system_ = nullptr;
    uint32_t voice_ = 0;
    bool pendingPlay_ = false;  // asked to play music still being rendered
};

}  // namespace engine
