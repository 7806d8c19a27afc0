#pragma once
// The mech's own sound player (on its root): gun shots and the water splash
// as one-shots on its own source, hurt sounds on a source of their own so a
// new one cuts off the last.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class AudioSource;
}

namespace vorlan {

class VorlanSoundFX : public engine::Component {
public:
    std::vector<std::string> pistol;
    std::vector<std::string> machineGun;
    std::vector<std::string> hurt;
    std::string waterSplash;
    float pistolVolume = 0.5f;
    float machineGunVolume = 0.5f;
    float hurtVolume = 0.5f;  // kept for the editor; hurt sounds play at the source's volume
    engine::Ref<engine::AudioSource> aS;
    engine::Ref<engine::AudioSource> hurtAudioSource;

    static constexpr float kWaterSplashVolume = 0.4f;

    void Start() override;

    void FirePistol();
    void FireMachineGun();
    void WaterSplash();
    void PlayerHurt();

private:
    void Prepare();  // the own source and the mech's default clips, once
    engine::AudioSource* Source();
    bool prepared_ = false;
};

}  // namespace vorlan
