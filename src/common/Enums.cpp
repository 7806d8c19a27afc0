/*
 * Links enum values to text, for data files and for the gun name shown.
 */
#include "common/Enums.h"

#include <array>

#include "platform/core/FieldTraits.h"

namespace vorlan {

namespace {

// The position is the GunType value: index 3 must stay "Laser".
constexpr std::array<std::string_view, kGunTypeCount> kGunNames = {
    "Pistol", "Cannon", "MachineGun", "Laser", "BR", "Spread", "Homing", "SMG", "Stun", "Shotgun"};

// Data files name the values as the code does.
const bool registered = [] {
    // Built from kGunNames, so data files and GunTypeName cannot disagree.
    std::vector<std::pair<std::string, int>> guns;
    for (int i = 0; i < kGunTypeCount; ++i) guns.emplace_back(std::string(kGunNames[i]), i);
    engine::RegisterEnum<GunType>(std::move(guns));
    engine::RegisterEnum<VorlanSize>({{"Small", 0}, {"Normal", 1}, {"Large", 2}});
    engine::RegisterEnum<FloorType>(
        {{"normal", 0}, {"water", 1}, {"sand", 2}, {"hover", 3}, {"space", 4}, {"lava", 5}});
    engine::RegisterEnum<FootstepType>({{"snow", 0}, {"concrete", 1}, {"none", 2}});
    return true;
}();

}  // namespace

std::string_view GunTypeName(GunType type) {
    int i = static_cast<int>(type);
    // The range test guards the array: -1 or 10 gives an empty view.
    return i >= 0 && i < kGunTypeCount ? kGunNames[i] : std::string_view{};
}

}  // namespace vorlan
