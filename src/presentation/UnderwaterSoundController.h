#pragma once
// On the listening camera: muffles everything heard while the mech is under
// water by easing the low-pass cut-off toward `min`, and back toward `max`.
#include "platform/audio/AudioLowPass.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/WorldRef.h"

namespace vorlan {

class UnderwaterSoundController : public engine::Component {
public:
    bool underwater = false;
    engine::Ref<engine::AudioLowPass> audioLowPassFilter;  // own object's, taken when created
    int min = 500;    // Hz under water: voices and booms only
    int max = 22000;  // Hz in the open: the filter lets everything through
    float speed = 5;  // blend factor per second

    // The lava level's glow is strong enough already.
    static constexpr float kLavaBloom = 0.2f;
    static inline engine::WorldRef<UnderwaterSoundController> _instance;

    UnderwaterSoundController() = default;
    UnderwaterSoundController(const UnderwaterSoundController&) = default;
    ~UnderwaterSoundController() override;

    void Awake() override;
    void Update() override;
    // The mech calls these as it enters and leaves water.
    void SetUnderwater(bool value) { underwater = value; }
};

}  // namespace vorlan
