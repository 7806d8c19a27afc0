/*
 * Moves the low-pass filter's cut-off each frame toward min or max, chosen by the flag that
 * SetUnderwater writes. Awake also sets the bloom in the scene named LavaLevel.
 */
#include "presentation/UnderwaterSoundController.h"

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/render/Bloom.h"

namespace vorlan {

static const auto kUnderwaterType =
    engine::RegisterType<UnderwaterSoundController>("UnderwaterSoundController")
        .Field("underwater", &UnderwaterSoundController::underwater)
        .Field("audioLowPassFilter", &UnderwaterSoundController::audioLowPassFilter)
        .Field("min", &UnderwaterSoundController::min)
        .Field("max", &UnderwaterSoundController::max)
        .Field("speed", &UnderwaterSoundController::speed)
        .Op("SetUnderwater", &UnderwaterSoundController::SetUnderwater);

UnderwaterSoundController::~UnderwaterSoundController() {
    // A newer instance may have taken over the pointer, so only its holder clears it.
    if (_instance == this) _instance = nullptr;
}

void UnderwaterSoundController::Awake() {
    _instance = this;
    audioLowPassFilter = gameObject().GetComponent<engine::AudioLowPass>();
    if (world().activeSceneName() == "LavaLevel")
        if (auto* bloom = gameObject().GetComponent<engine::Bloom>()) bloom->intensity = kLavaBloom;
}

void UnderwaterSoundController::Update() {
    auto* filter = audioLowPassFilter.get();
    if (!filter) return;
    float target = static_cast<float>(underwater ? min : max);
    // The step shrinks as the gap closes: with deltaTime 0.02 the factor is 0.1, so the first step
    // from 22000 toward 500 lands on 19850.
    filter->cutoffFrequency =
        engine::math::Lerp(filter->cutoffFrequency, target, engine::Time::deltaTime() * speed);
}

}  // namespace vorlan
