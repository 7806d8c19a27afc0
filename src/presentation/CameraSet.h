#pragma once
// A trigger zone in the level that switches the camera's vertical follow as
// the player walks through it.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "presentation/CameraControl.h"

namespace vorlan {

class CameraSet : public engine::Component {
public:
    engine::Ref<CameraControl> cam;  // the rig's, found when created
    bool followY = false;
    bool followOnYWhenGrounded = false;

    // Again after the level start has detached and re-attached the rig.
    static constexpr float kGetCamDelay = 0.1f;

    void Awake() override;
    void GetCam();
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace vorlan
