#pragma once
// The main camera, a child of the rig: each frame it sits on the rig and,
// with the shake option on, rolls and slides at random by the trauma
// (roll with its square, offset linearly).
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace vorlan {

class CameraShaker : public engine::Component {
public:
    float maxAngle = 0;   // degrees, from data
    float maxOffset = 0;  // world units, from data
    float angleMult = 20;
    engine::ObjectRef myParent;  // the rig, taken when created

    void Awake() override;
    void Update() override;
};

}  // namespace vorlan
