#pragma once
// The garage's eight upgrade tracks. A track's index is the SaveData ordinal
// of its damage field (of "HealthUpgrade" for health); gun tracks also raise
// the ammunition field that follows it.
#include <optional>
#include <string>

#include "common/SaveData.h"

namespace vorlan {

struct UpgradeTrack {
    int index;          // SaveData ordinal of the damage (or health) field
    int ammoOrdinal;    // -1 for health and pistol
    const char* name;   // "Pistol", "Machine Gun", ...
    int base, step;     // main value: base + step * n
    int ammoBase, ammoStep;
};

// The track at `index`, or nothing for any other ordinal (stun, shotgun, BR...).
std::optional<UpgradeTrack> FindUpgradeTrack(int index);
inline bool IsUpgradeTrack(int index) { return FindUpgradeTrack(index).has_value(); }

// The level a track stands at (its damage field, or health).
int TrackLevel(const SaveData& data, int index);

// One purchase on a valid track: the ammunition field first, then the main
// one. Returns false (nothing changes) for an invalid index.
bool RaiseTrack(SaveData& data, int index);

// The dialog's title: "Cannon Damage : 35 > 45\nCannon Ammo : 6 > 8". Empty
// for an invalid index.
std::string UpgradeDialogTitle(const SaveData& data, int index);

// "This will cost 500 credits."
std::string UpgradeCostLine(int cost);

}  // namespace vorlan
