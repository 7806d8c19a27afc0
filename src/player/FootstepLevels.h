#pragma once
// Which footstep kind each scene's ground makes. The level start hands its
// scene's kind to the placed mech; scene data may set another.
#include <string_view>

#include "common/Enums.h"

namespace vorlan {

// Unknown scenes take snow, the controller's own default.
FootstepType FootstepTypeForScene(std::string_view sceneName);

}  // namespace vorlan
