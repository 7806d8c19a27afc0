#pragma once
// A checkpoint trigger: when the mech passes it, the level's "Spawn" moves to
// the ground below it, so the next continue starts there.
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace vorlan {

class CheckPoint : public engine::Component {
public:
    uint32_t floorMask = 0;
    engine::ObjectRef spawn;  // the object named "Spawn"
    engine::Vec3 myPoint;     // the ground point found
    bool reached = false;     // the mech has passed it

    static constexpr float kAboveGround = 1;

    void Start() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace vorlan
