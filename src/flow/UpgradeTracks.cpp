/*
 * Holds the table of garage upgrade tracks and derives from it what a purchase raises and what the
 * dialog shows. RaiseTrack and UpgradeDialogTitle both find the track first, then work on the
 * levels in the SaveData they are given. The store is not touched, so a raised level lives only in
 * that record until it is saved.
 */
#include "flow/UpgradeTracks.h"

namespace vorlan {

namespace {
// Health is not a gun, so its line reads "Health : ", not "Health Damage : ".
constexpr UpgradeTrack kTracks[] = {
    {0, -1, "Health", 1000, 200, 0, 0},
    {1, -1, "Pistol", 12, 3, 0, 0},
    {2, 3, "Cannon", 35, 10, 6, 2},
    {4, 5, "Machine Gun", 5, 2, 180, 30},
    {6, 7, "Laser", 4, 2, 100, 20},
    {10, 11, "Spread", 12, 3, 40, 10},
    {12, 13, "Homing", 12, 3, 25, 8},
    {14, 15, "SMG", 4, 2, 200, 30},
};
}  // namespace

// Matches main fields only: 2 finds the cannon, while its ammunition ordinal 3 finds nothing.
std::optional<UpgradeTrack> FindUpgradeTrack(int index) {
    for (const UpgradeTrack& t : kTracks)
        if (t.index == index) return t;
    return std::nullopt;
}

int TrackLevel(const SaveData& data, int index) { return data.Get(index); }

// Checks the index but neither the level nor the price; those decisions belong to the caller.
bool RaiseTrack(SaveData& data, int index) {
    auto t = FindUpgradeTrack(index);
    if (!t) return false;
    if (t->ammoOrdinal >= 0) data.Set(t->ammoOrdinal, data.Get(t->ammoOrdinal) + 1);
    data.Set(t->index, data.Get(t->index) + 1);
    return true;
}

std::string UpgradeDialogTitle(const SaveData& data, int index) {
    auto t = FindUpgradeTrack(index);
    if (!t) return {};
    const int n = data.Get(t->index);
    std::string s = t->name;
    s += t->index == 0 ? " : " : " Damage : ";
    // A cannon at level 2 shows 35 + 10 * 2 = 55 and the next step, "55 > 65".
    s += std::to_string(t->base + t->step * n) + " > " + std::to_string(t->base + t->step * (n + 1));
    if (t->ammoOrdinal >= 0) {
        // Ammunition has its own stored level, which may differ from the damage level. A cannon
        // with ammunition level 1 shows "8 > 10".
        const int m = data.Get(t->ammoOrdinal);
        s += std::string("\n") + t->name + " Ammo : " + std::to_string(t->ammoBase + t->ammoStep * m) +
             " > " + std::to_string(t->ammoBase + t->ammoStep * (m + 1));
    }
    return s;
}

std::string UpgradeCostLine(int cost) { return "This will cost " + std::to_string(cost) + " credits."; }

}  // namespace vorlan
