/*
 * Holds two fixed sets of clip names, a heavy and a light one, and picks between them by mech
 * size. The sets hold views of the arrays above them, not copies. Arrays and sets have static
 * storage, so the returned reference and its spans stay valid after the call.
 */
#include "player/MechFxClips.h"

namespace vorlan {
namespace {

// The pistol and hurt lists serve both sets, so a change here is heard on every mech size.
constexpr std::string_view kPistol[] = {"pistol", "mech_pistol_1", "mech_pistol_2"};
constexpr std::string_view kHurt[] = {"mech_hurt_0", "mech_hurt_1", "mech_hurt_2"};

constexpr std::string_view kHeavyGuns[] = {"mech_mg_heavy_0", "mech_mg_heavy_1", "mech_mg_heavy_2"};
constexpr std::string_view kHeavySnow[] = {"mech_step_snow_heavy_0", "mech_step_snow_heavy_1",
                                           "mech_step_snow_heavy_2", "mech_step_snow_heavy_3"};
constexpr std::string_view kHeavyConcrete[] = {
    "mech_step_concrete_heavy_0", "mech_step_concrete_heavy_1", "mech_step_concrete_heavy_2",
    "mech_step_concrete_heavy_3"};

constexpr std::string_view kLightGuns[] = {"mech_mg_light_0", "mech_mg_light_1", "mech_mg_light_2"};
// The light steps grew out of the first footstep recipes, which stay variant 0.
constexpr std::string_view kLightSnow[] = {"footstep_snow", "mech_step_snow_light_1",
                                           "mech_step_snow_light_2", "mech_step_snow_light_3"};
constexpr std::string_view kLightConcrete[] = {"footstep_concrete", "mech_step_concrete_light_1",
                                               "mech_step_concrete_light_2",
                                               "mech_step_concrete_light_3"};

// Filled by position in the field order of MechClipSet. Several neighbouring fields have the same
// type, so swapped snow and concrete lists would still compile.
const MechClipSet kHeavy{kPistol,        kHeavyGuns, kHurt, "mech_water_splash", kHeavySnow,
                         kHeavyConcrete, "mech_special_behemoth"};
const MechClipSet kLight{kPistol,        kLightGuns, kHurt, "mech_water_splash", kLightSnow,
                         kLightConcrete, "mech_special_phoenix"};

}  // namespace

const MechClipSet& MechClips(VorlanSize size) { return size == VorlanSize::Small ? kLight : kHeavy; }

}  // namespace vorlan
