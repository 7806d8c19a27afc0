#pragma once
// What each gun kind is: its default record, the ammunition it starts a
// level with, the damage of one bullet, and the pooled objects and sound of
// one shot. Plain functions of the records and the stored upgrade levels, so
// the shooting step and the garage read the same numbers.
#include <array>
#include <string_view>

#include "common/Enums.h"
#include "common/Gun.h"
#include "common/SaveData.h"

namespace vorlan::guns {

// The controller's records before the mech template overrides them.
inline constexpr Gun kPistol{10, 0.6f, 1000, 2, 30, false, false};
inline constexpr Gun kCannon{20, 0.6f, 10, 0, 2, false, true};
inline constexpr Gun kMachineGun{5, 0.06f, 200, 5, 35, false, false};
inline constexpr Gun kLaser{20, 0.6f, 5, 0, 2, false, false};
inline constexpr Gun kBR{8, 0.6f, 50, 0.2f, 2, false, false};
inline constexpr Gun kSpread{8, 0.6f, 50, 0.2f, 2, false, false};
inline constexpr Gun kHoming{8, 0.6f, 40, 0, 28, true, false};
// The SMG's speed is 30, not 2: it shares the machine gun's bullet body, on which 2
// would leave the muzzle at 1.3 m/s.
inline constexpr Gun kSMG{4, 0.05f, 200, 6, 30, false, false};
inline constexpr Gun kStun{30, 0.6f, 5, 0, 2, false, true};
inline constexpr Gun kShotgun{30, 1, 30, 0, 2, false, false};

// Indexed by GunType.
using GunRecords = std::array<Gun, kGunTypeCount>;
inline constexpr GunRecords kDefaultRecords{kPistol, kCannon, kMachineGun, kLaser, kBR,
                                            kSpread, kHoming, kSMG, kStun, kShotgun};

inline constexpr int Index(GunType t) { return static_cast<int>(t); }
inline constexpr bool Valid(GunType t) { return Index(t) >= 0 && Index(t) < kGunTypeCount; }

// Ammunition at level start: the record's bullets plus the gun's step per
// bought level. The pistol's count is never spent.
int StartingBullets(GunType type, const Gun& record, const SaveData& levels);

// One bullet's damage (one laser tick's for the laser). `mult` is the
// Behemoth's special multiplier; the Phoenix's guns never take it.
int BulletDamage(GunType type, const Gun& record, const SaveData& levels, VorlanSize size, int mult);

enum class ShotSound { None, Pistol, MachineGun };

struct ShotKind {
    std::string_view bullet;  // pooled template name; empty: nothing pooled
    std::string_view muzzle;  // pooled flash; empty: none
    ShotSound sound = ShotSound::None;
};

// The pooled names and sound of one shot of `type`; all empty for guns that
// do not fire (BR, Stun, Shotgun) and for the laser, whose beam is its own.
ShotKind ShotOf(GunType type);

// Adds `amount` to a count without wrapping past the int range.
int SaturatingAdd(int count, long long amount);

}  // namespace vorlan::guns
