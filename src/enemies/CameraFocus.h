#pragma once
// The part of the camera's follow state that focus zones write. The camera
// controller derives from this, so zones find it by type without the
// enemies depending on the presentation code.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace vorlan {

class CameraFocus : public engine::Component {
public:
    engine::ObjectRef objectOfInterest;  // held in view while set
    bool stuck = false;                  // the camera stays on the point of interest
    float stickyDistance = -15;          // z distance while stuck
    float zDistance = -15;               // z distance while following the mech
};

}  // namespace vorlan
