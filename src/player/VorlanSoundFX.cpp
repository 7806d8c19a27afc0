/*
 * Plays the mech's gun, splash and hurt sounds, choosing shots and hurt cries at random from clip
 * lists. Each play method first goes through Prepare, which fills empty clip settings once with
 * defaults for the mech's size. Shots and splashes are one-shots on a shared source, while hurt
 * sounds use a source of their own. A missing source or clip just means silence.
 */
#include "player/VorlanSoundFX.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "player/MechFxClips.h"
#include "player/MechFxMech.h"

namespace vorlan {
namespace {

// Returns null for an empty list. The pointer refers into the list, so use it before the list
// changes.
const std::string* Pick(const std::vector<std::string>& clips) {
    if (clips.empty()) return nullptr;
    // Relies on Range leaving out its upper bound: with three clips the index is 0, 1 or 2.
    return &clips[engine::Random::Range(0, static_cast<int>(clips.size()))];
}

// Clips already set on the component win over the defaults.
void FillIfEmpty(std::vector<std::string>& list, std::span<const std::string_view> defaults) {
    if (list.empty()) list.assign(defaults.begin(), defaults.end());
}

}  // namespace

void VorlanSoundFX::Start() {
    aS = GetComponent<engine::AudioSource>();
    Prepare();
}

// Shots can come in the frame the mech appears, before Start.
void VorlanSoundFX::Prepare() {
    if (prepared_) return;
    // Set once and not cleared here, so a list emptied later stays empty.
    prepared_ = true;
    if (!aS) aS = GetComponent<engine::AudioSource>();
    const MechClipSet& clips = MechClips(FindMech(gameObject()).size);
    FillIfEmpty(pistol, clips.pistol);
    FillIfEmpty(machineGun, clips.machineGun);
    FillIfEmpty(hurt, clips.hurt);
    if (waterSplash.empty()) waterSplash = clips.waterSplash;
}

engine::AudioSource* VorlanSoundFX::Source() {
    Prepare();
    return aS.get();
}

void VorlanSoundFX::FirePistol() {
    auto* s = Source();
    if (const std::string* clip = Pick(pistol); s && clip) s->PlayOneShot(*clip, pistolVolume);
}

void VorlanSoundFX::FireMachineGun() {
    auto* s = Source();
    if (const std::string* clip = Pick(machineGun); s && clip) s->PlayOneShot(*clip, machineGunVolume);
}

void VorlanSoundFX::WaterSplash() {
    auto* s = Source();
    if (s && !waterSplash.empty()) s->PlayOneShot(waterSplash, kWaterSplashVolume);
}

void VorlanSoundFX::PlayerHurt() {
    // Called directly, since Source() would return the shot source; it must precede Pick so the
    // defaults are in place.
    Prepare();
    const std::string* clip = Pick(hurt);
    if (!hurtAudioSource || !clip) return;
    hurtAudioSource->clip = *clip;
    hurtAudioSource->Play();
}

namespace {
// Initialising this constant does the registration.
const auto reg = engine::RegisterType<VorlanSoundFX>("VorlanSoundFX")
                     .Field("pistol", &VorlanSoundFX::pistol)
                     .Field("machineGun", &VorlanSoundFX::machineGun)
                     .Field("hurt", &VorlanSoundFX::hurt)
                     .Field("waterSplash", &VorlanSoundFX::waterSplash)
                     .Field("pistolVolume", &VorlanSoundFX::pistolVolume)
                     .Field("machineGunVolume", &VorlanSoundFX::machineGunVolume)
                     .Field("hurtVolume", &VorlanSoundFX::hurtVolume)
                     .Field("aS", &VorlanSoundFX::aS)
                     .Field("hurtAudioSource", &VorlanSoundFX::hurtAudioSource)
                     .Op("FirePistol", &VorlanSoundFX::FirePistol)
                     .Op("FireMachineGun", &VorlanSoundFX::FireMachineGun)
                     .Op("WaterSplash", &VorlanSoundFX::WaterSplash)
                     .Op("PlayerHurt", &VorlanSoundFX::PlayerHurt);
}  // namespace

}  // namespace vorlan
