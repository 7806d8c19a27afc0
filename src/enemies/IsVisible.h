#pragma once
// A camera focus zone: while the mech stands in its trigger the camera holds
// on this object (an arena); bosses release it with UnTrigger when their
// fight ends.
#include "enemies/CameraFocus.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace vorlan {

class IsVisible : public engine::Component {
public:
    engine::Ref<CameraFocus> cam;
    float newZDist = 0;  // non-zero: set the camera's z distance when the mech leaves
    float zDist = 0;
    bool stickToMe = false;
    bool chooseZDist = false;
    float chooseZValue = -15;

    void Update() override;
    void OnTriggerStay2D(engine::Collider2D& other) override;
    void OnTriggerExit2D(engine::Collider2D& other) override;
    void UnTrigger();
};

}  // namespace vorlan
