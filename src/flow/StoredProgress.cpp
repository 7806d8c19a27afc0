/*
 * Loads, saves, repairs and resets the progress held in a key store. Each function works through
 * the keys on the store it is given and keeps no state of its own. The repairing functions write
 * the corrected value back, so later reads agree with what they return. Only SaveCharacter and
 * EraseProgressForNewGame call Save here.
 */
#include "flow/StoredProgress.h"

#include <algorithm>
#include <array>

#include "platform/core/Log.h"
#include "platform/core/Time.h"

namespace vorlan {

SaveData LoadCharacter(engine::PrefStore& store) {
    SaveData data;
    for (int i = 0; i < SaveData::kCount; ++i) data.Set(i, keys::Upgrade(i).Get(store));
    return data;
}

int RepairUpgradeLevels(engine::PrefStore& store) {
    int repaired = 0;
    for (int i = 0; i < SaveData::kCount; ++i) {
        const int level = keys::Upgrade(i).Get(store);
        // Both ends are valid: 0 and 5 are kept, -1 and 6 become 0.
        if (level >= 0 && level <= kTopUpgradeLevel) continue;
        // Stored back as 0, so every later reader agrees and it is said once.
        engine::log::Warn("stored \"", SaveData::Name(i), "\" = ", level, " is not an upgrade level (0..",
                          kTopUpgradeLevel, "); using 0");
        keys::Upgrade(i).Set(0, store);
        ++repaired;
    }
    return repaired;
}

void SaveCharacter(const SaveData& data, engine::PrefStore& store) {
    for (int i = 0; i < SaveData::kCount; ++i) keys::Upgrade(i).Set(data.Get(i), store);
    store.Save();
}

void ApplyFirstLaunchDefaults(engine::PrefStore& store) {
    // Presence is tested, not the value: a stored "ScreenShake" of 0 is a setting that must
    // survive, yet an absent one also reads as 0.
    if (!keys::FrameRate.Present(store)) keys::FrameRate.Set(30, store);
    if (!keys::ScreenShake.Present(store)) keys::ScreenShake.Set(1, store);
    engine::Time::SetTargetFrameRate(keys::FrameRate.Get(store));
}

namespace {

// Must match the length of the list below. A shortfall would leave empty names in the table, and
// the erase loop would write to them as keys.
constexpr int kProgressKeys = 10;
constexpr std::array<std::string_view, kProgressKeys + SaveData::kCount> kEraseKeys = [] {
    std::array<std::string_view, kProgressKeys + SaveData::kCount> all{};
    const std::array<std::string_view, kProgressKeys> progress = {
        keys::hasData,       keys::LevelsFinished, keys::GameFinish, keys::BehemothFinish,
        keys::PhoenixFinish, keys::ShownHardMode,  keys::HardMode,   keys::Credits,
        keys::BehemothColor, keys::PhoenixColor};
    for (int i = 0; i < kProgressKeys; ++i) all[i] = progress[i];
    for (int i = 0; i < SaveData::kCount; ++i) all[kProgressKeys + i] = SaveData::Name(i);
    return all;
}();

}  // namespace

std::span<const std::string_view> NewGameEraseKeys() { return kEraseKeys; }

void EraseProgressForNewGame(engine::PrefStore& store) {
    // Writes 0 and does not remove the key, so "hasData" is present afterwards and
    // HasSavedProgress answers false from it alone.
    for (std::string_view key : kEraseKeys) store.SetInt(key, 0);
    store.Save();
}

bool HasSavedProgress(engine::PrefStore& store) {
    // A present "hasData" outranks the level count: with 0 here and "LevelsFinished" at 3 the
    // answer is false. Only without the key does that 3 give true.
    if (keys::hasData.Present(store)) return keys::hasData.Get(store) == 1;
    return keys::LevelsFinished.Get(store) > 0;
}

std::string ValidateVorlanType(std::span<const std::string_view> known, engine::PrefStore& store) {
    std::string type = keys::VorlanType.Get(store);
    // Accepted even when `known` leaves it out, because it is also the fallback.
    if (type == mechs::Behemoth) return type;
    // The result depends on the caller's list. "Fenrir" passes with kLevelStartMechs, but with
    // kGarageViewMechs it is overwritten in the store.
    if (std::find(known.begin(), known.end(), type) != known.end()) return type;
    // Nothing chosen yet is no damage; a name nobody knows is.
    if (!type.empty()) engine::log::Warn("stored \"VorlanType\" \"", type, "\" names no mech; using \"Behemoth\"");
    keys::VorlanType.Set(mechs::Behemoth, store);
    return std::string(mechs::Behemoth);
}

bool RepairCredits(engine::PrefStore& store) {
    const int credits = keys::Credits.Get(store);
    if (credits >= 0) return false;
    engine::log::Warn("stored \"Credits\" = ", credits, " is below 0; using 0");
    keys::Credits.Set(0, store);
    return true;
}

int StoredSkinIndex(const IntKey& key, int size, engine::PrefStore& store) {
    const int v = key.Get(store);
    // With a size of 0 or less there is no range to check against, so the value goes back
    // unrepaired. With size 6, 5 is kept and 6 becomes 0.
    if (size <= 0 || (v >= 0 && v < size)) return v;
    engine::log::Warn("stored \"", key.name, "\" = ", v, " is not a skin (0..", size - 1, "); using 0");
    key.Set(0, store);
    return 0;
}

int RaiseLevelsFinished(int position, engine::PrefStore& store) {
    int current = keys::LevelsFinished.Get(store);
    if (position < 0 || position > 3) {
        engine::log::Warn("LevelsFinished: no level at position ", position);
        return current;
    }
    bool hard = keys::HardMode.Get(store) == 1;
    // Hard mode continues the numbering after the four normal levels, so one number orders both:
    // position 2 gives 3 in normal mode and 7 in hard mode.
    int reached = position + (hard ? 5 : 1);
    // Replaying an earlier level keeps the higher value: with 7 stored, position 0 in hard mode
    // reaches 5, nothing is written and 7 is returned.
    if (reached > current) keys::LevelsFinished.Set(reached, store);
    return std::max(current, reached);
}

}  // namespace vorlan
