#pragma once
// Enumerations shared by every subsystem. Their values are stored in data
// files and indexes (ammunition arrays, sprite lists), so they never change.
#include <string_view>

namespace vorlan {

// Also the index of the per-gun arrays; the value names are the gun names shown.
enum class GunType : int {
    Pistol = 0,
    Cannon = 1,
    MachineGun = 2,
    Laser = 3,
    BR = 4,
    Spread = 5,
    Homing = 6,
    SMG = 7,
    Stun = 8,
    Shotgun = 9,
};
inline constexpr int kGunTypeCount = 10;

// The name shown for a gun ("Pistol", "MachineGun", ...); empty for a value
// outside the enumeration.
std::string_view GunTypeName(GunType type);

enum class VorlanSize : int { Small = 0, Normal = 1, Large = 2 };

enum class FloorType : int { normal = 0, water = 1, sand = 2, hover = 3, space = 4, lava = 5 };

enum class FootstepType : int { snow = 0, concrete = 1, none = 2 };

}  // namespace vorlan
