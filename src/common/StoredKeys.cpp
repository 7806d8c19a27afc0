#include "common/StoredKeys.h"

#include <array>

namespace vorlan {

namespace {

constexpr StoredKeyInfo Info(IntKey k, bool presence = false) {
    return {k.name, KeyType::Int, static_cast<float>(k.absent), presence};
}
constexpr StoredKeyInfo Info(FloatKey k) { return {k.name, KeyType::Float, k.absent, false}; }
constexpr StoredKeyInfo Info(StringKey k) { return {k.name, KeyType::String, 0, false}; }

constexpr int kNamedKeys = 17;

constexpr std::array<StoredKeyInfo, kNamedKeys + SaveData::kCount> kCatalogue = [] {
    std::array<StoredKeyInfo, kNamedKeys + SaveData::kCount> all{};
    // true: some reader tests presence, so absent and 0 differ.
    const std::array<StoredKeyInfo, kNamedKeys> named = {
        Info(keys::Credits),
        Info(keys::VorlanType),
        Info(keys::BehemothColor, true),
        Info(keys::PhoenixColor, true),
        Info(keys::LevelLoad),
        Info(keys::LevelsFinished),
        Info(keys::hasData, true),
        Info(keys::GameFinish),
        Info(keys::BehemothFinish),
        Info(keys::PhoenixFinish),
        Info(keys::ShownHardMode),
        Info(keys::HardMode),
        Info(keys::EarlyAdopter, true),
        Info(keys::FrameRate, true),
        Info(keys::ScreenShake, true),
        Info(keys::MasterVolume),
        Info(keys::MusicVolume),
    };
    for (int i = 0; i < kNamedKeys; ++i) all[i] = named[i];
    for (int i = 0; i < SaveData::kCount; ++i) all[kNamedKeys + i] = Info(keys::Upgrade(i));
    return all;
}();

}  // namespace

std::span<const StoredKeyInfo> AllStoredKeys() { return kCatalogue; }

}  // namespace vorlan
