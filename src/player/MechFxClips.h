#pragma once
// The mech's own clips (recipes in assets/sounds). The templates may list
// their own; a list left empty takes the set of the mech's size, so the
// Behemoth stomps and the Phoenix taps without every template repeating it.
#include <span>
#include <string_view>

#include "common/Enums.h"

namespace vorlan {

struct MechClipSet {
    std::span<const std::string_view> pistol;
    std::span<const std::string_view> machineGun;  // every gun but the pistol and laser
    std::span<const std::string_view> hurt;
    std::string_view waterSplash;
    std::span<const std::string_view> snowSteps;      // four each: the emitter picks
    std::span<const std::string_view> concreteSteps;  // among the first four
    std::string_view special;
};

// Large and Normal get the heavy set, Small the light one.
const MechClipSet& MechClips(VorlanSize size);

}  // namespace vorlan
