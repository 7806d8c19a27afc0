/*
 * Turns a gun type, its record and the stored upgrade levels into starting ammunition and bullet
 * damage, and maps a gun type to the pooled names and sound of its shot. Nothing here keeps state,
 * so a result depends on the arguments alone. Both level-based sums are made in long long, pass
 * through Clamp and come out as an int of zero or more. SaturatingAdd serves running counts
 * instead and keeps negative results.
 */
#include "player/GunTable.h"

#include <algorithm>
#include <climits>

namespace vorlan::guns {

namespace {

// Stored levels come from a settings file a player can edit: sums are done
// wide and clamped so a huge level cannot wrap into a negative count.
int Clamp(long long v, long long lo) { return static_cast<int>(std::clamp<long long>(v, lo, INT_MAX)); }

// Ammunition per bought level, and the level that buys it.
struct AmmoStep {
    int perLevel;
    // Null for a gun with no ammunition upgrade, so it must be tested before it is applied to a
    // SaveData.
    int SaveData::*level;
};

AmmoStep AmmoStepOf(GunType type) {
    switch (type) {
        case GunType::Cannon: return {2, &SaveData::CannonBullets};
        case GunType::MachineGun: return {30, &SaveData::MachineGunBullets};
        case GunType::Laser: return {20, &SaveData::LaserBullets};
        case GunType::BR: return {2, &SaveData::BRBullets};
        case GunType::Spread: return {10, &SaveData::SpreadBullets};
        case GunType::Homing: return {8, &SaveData::HomingBullets};
        case GunType::SMG: return {30, &SaveData::SMGBullets};
        case GunType::Stun: return {2, &SaveData::StunBullets};
        case GunType::Shotgun: return {2, &SaveData::ShotgunBullets};
        case GunType::Pistol: break;
    }
    return {0, nullptr};
}

}  // namespace

int StartingBullets(GunType type, const Gun& record, const SaveData& levels) {
    AmmoStep step = AmmoStepOf(type);
    // The cast comes before the multiplication, so the product itself is wide. With 200 bullets in
    // the record and machine gun level 3, extra is 30 * 3 = 90 and the result 290.
    long long extra = step.level ? static_cast<long long>(step.perLevel) * (levels.*step.level) : 0;
    return Clamp(static_cast<long long>(record.bullets) + extra, 0);
}

int BulletDamage(GunType type, const Gun& record, const SaveData& levels, VorlanSize size, int mult) {
    const long long base = record.damage;
    const long long m = mult;
    long long d = 0;
    switch (type) {
        case GunType::Pistol:
            d = base + 3LL * levels.PistolDamage;
            // The pistol is the one gun whose multiplier depends on the size: base 10 at level 2
            // gives 16, and 32 for Large with a multiplier of 2.
            if (size == VorlanSize::Large) d *= m;
            break;
        case GunType::MachineGun: d = m * (base + 2LL * levels.MachineGunDamage); break;
        case GunType::Cannon: d = m * (base + 10LL * levels.CannonDamage); break;
        // The level is added before the doubling, so each one counts 2 * mult: base 20, level 3
        // and multiplier 2 give 2 * 2 * 23 = 92.
        case GunType::Laser: d = 2 * m * (base + levels.LaserDamage); break;
        case GunType::Spread: d = base + 3LL * levels.SpreadDamage; break;
        case GunType::Homing: d = base + 3LL * levels.HomingDamage; break;
        case GunType::SMG: d = base + 2LL * levels.SMGDamage; break;
        case GunType::BR:
        case GunType::Stun:
        case GunType::Shotgun: d = 0; break;  // no firing behaviour
    }
    return Clamp(d, 0);  // a negative hit would heal the enemy
}

ShotKind ShotOf(GunType type) {
    switch (type) {
        case GunType::Pistol: return {"BulletPistol", "MuzzlePistol", ShotSound::Pistol};
        case GunType::MachineGun: return {"BulletMG", "MuzzleMG", ShotSound::MachineGun};
        case GunType::Cannon: return {"BulletCannon", "MuzzleCannon", ShotSound::MachineGun};
        case GunType::Spread: return {"BulletSpread", "MuzzleSpread", ShotSound::MachineGun};
        case GunType::Homing: return {"BulletHoming", "MuzzleHoming", ShotSound::MachineGun};
        // Shares the machine gun's pooled names, so both guns draw on the same bullets and
        // flashes.
        case GunType::SMG: return {"BulletMG", "MuzzleMG", ShotSound::MachineGun};
        case GunType::Laser:
        case GunType::BR:
        case GunType::Stun:
        case GunType::Shotgun: break;
    }
    return {};
}

int SaturatingAdd(int count, long long amount) {
    // A count 5 below INT_MAX plus 10 stops at INT_MAX instead of turning negative.
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(count) + amount, INT_MIN, INT_MAX));
}

}  // namespace vorlan::guns
