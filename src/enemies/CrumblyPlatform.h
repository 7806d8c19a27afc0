#pragma once
// A ledge or floe that crumbles once the mech steps on it: its animation
// ("steppedOn") shakes it, then calls CrumbleTurnOffCollider to drop the
// floor (`objToTurnOff`) and, when the pieces have fallen, the whole platform.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Animator;
}

namespace vorlan {

class CrumblyPlatform : public engine::Component {
public:
    bool touched = false;
    engine::Ref<engine::Animator> anim;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

class CrumbleTurnOffCollider : public engine::Component {
public:
    engine::ObjectRef objToTurnOff;

    void TurnOffCollider();
    // Deactivates the platform: the parent of this component's object.
    void TurnOff();
};

}  // namespace vorlan
