#pragma once
// The scene's interface-sound player: clicks, confirmations and refusals
// from any component through SoundFX::_instance. Each sound is a one-shot,
// so several in one frame all play.
#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/WorldRef.h"

namespace vorlan {

class SoundFX : public engine::Component {
public:
    engine::Ref<engine::AudioSource> aS;  // own object's, taken when created
    std::string progress;                 // menu steps forward
    std::string good;                     // opening, going back, choices, upgrades
    std::string bad;                      // warnings, cancels, locked things

    static constexpr float kVolumeScale = 0.5f;
    static constexpr float kVolUpDelay = 0.01f;
    // The most recently created one.
    static inline engine::WorldRef<SoundFX> _instance;

    SoundFX() = default;
    SoundFX(const SoundFX&) = default;
    ~SoundFX() override;

    void Awake() override;
    void VolUp();
    void PlayProgress();
    void PlayGood();
    void PlayBad();

private:
    void PlayClip(const std::string& clip);
};

}  // namespace vorlan
