#pragma once
// A button set in a door: each hit that leaves it standing makes the door
// flinch ("Hit"); the lethal one blows the button and sends the door flying
// up until it is out of the level.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Animator;
}

namespace vorlan {

class EnemyHealth;

class DoorButton : public engine::Component {
public:
    engine::Ref<EnemyHealth> eh;
    engine::Ref<engine::Animator> anim;  // the door's, on the parent
    bool dead = false;

    static constexpr float kSpecial = 0.1f;
    static constexpr float kTrauma = 0.2f;
    static constexpr float kRiseSpeed = 7;
    static constexpr float kGoneAboveY = 50;

    void Start() override;
    void Update() override;
    void HurtAction();
};

}  // namespace vorlan
