#pragma once
// What the sound, footstep and display components read of the mech they sit
// on. The only place here that knows the controller's fields.
#include "common/Enums.h"

namespace engine {
class Object;
}

namespace vorlan {

struct MechFacts {
    bool found = false;  // no controller under the root: the defaults below
    VorlanSize size = VorlanSize::Large;
    FootstepType footstepType = FootstepType::snow;
};

// The controller found under the root of `part`'s object.
MechFacts FindMech(engine::Object& part);

// The current mech's special charge (0 without one).
float CurrentSpecialCharge();

}  // namespace vorlan
