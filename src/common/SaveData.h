#pragma once
// The twenty upgrade levels bought in the garage. The position of a field in
// kFields is its ordinal, which the garage uses as its track index; each
// field is stored under the key of exactly its own name.
#include <array>
#include <string_view>

namespace vorlan {

struct SaveData {
    int HealthUpgrade = 0;
    int PistolDamage = 0;
    int CannonDamage = 0;
    int CannonBullets = 0;
    int MachineGunDamage = 0;
    int MachineGunBullets = 0;
    int LaserDamage = 0;
    int LaserBullets = 0;
    int BRDamage = 0;
    int BRBullets = 0;
    int SpreadDamage = 0;
    int SpreadBullets = 0;
    int HomingDamage = 0;
    int HomingBullets = 0;
    int SMGDamage = 0;
    int SMGBullets = 0;
    int StunDamage = 0;
    int StunBullets = 0;
    int ShotgunDamage = 0;
    int ShotgunBullets = 0;

    static constexpr int kCount = 20;
    static constexpr std::array<int SaveData::*, kCount> kFields = {
        &SaveData::HealthUpgrade,    &SaveData::PistolDamage,      &SaveData::CannonDamage,
        &SaveData::CannonBullets,    &SaveData::MachineGunDamage,  &SaveData::MachineGunBullets,
        &SaveData::LaserDamage,      &SaveData::LaserBullets,      &SaveData::BRDamage,
        &SaveData::BRBullets,        &SaveData::SpreadDamage,      &SaveData::SpreadBullets,
        &SaveData::HomingDamage,     &SaveData::HomingBullets,     &SaveData::SMGDamage,
        &SaveData::SMGBullets,       &SaveData::StunDamage,        &SaveData::StunBullets,
        &SaveData::ShotgunDamage,    &SaveData::ShotgunBullets};
    static constexpr std::array<std::string_view, kCount> kNames = {
        "HealthUpgrade",    "PistolDamage",      "CannonDamage", "CannonBullets",
        "MachineGunDamage", "MachineGunBullets", "LaserDamage",  "LaserBullets",
        "BRDamage",         "BRBullets",         "SpreadDamage", "SpreadBullets",
        "HomingDamage",     "HomingBullets",     "SMGDamage",    "SMGBullets",
        "StunDamage",       "StunBullets",       "ShotgunDamage", "ShotgunBullets"};

    static constexpr bool IsOrdinal(int ordinal) { return ordinal >= 0 && ordinal < kCount; }
    // The field's name, which is also its stored key; empty outside 0..19.
    static constexpr std::string_view Name(int ordinal) {
        return IsOrdinal(ordinal) ? kNames[ordinal] : std::string_view{};
    }
    // By ordinal; 0 outside 0..19.
    constexpr int Get(int ordinal) const { return IsOrdinal(ordinal) ? this->*kFields[ordinal] : 0; }
    // By ordinal; false (and nothing changes) outside 0..19.
    constexpr bool Set(int ordinal, int level) {
        if (!IsOrdinal(ordinal)) return false;
        this->*kFields[ordinal] = level;
        return true;
    }

    constexpr bool operator==(const SaveData&) const = default;
};

}  // namespace vorlan
