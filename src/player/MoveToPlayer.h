#pragma once
// A health or hover pickup. After a second of moving only under physics (as
// when thrown out of a crate) it flies to the mech, faster and faster; touched,
// it heals the mech or tops up its hover fuel, plays one shared pickup sound
// and parks itself out of the level.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Collider2D;
}

namespace vorlan {

class MoveToPlayer : public engine::Component {
public:
    engine::ObjectRef player;  // the mech
    float speed = 0;
    float maxSpeed = 50;
    bool canFollow = false;
    int healthUp = 60;
    float hoverUp = 0;
    // How near the mech must be before the flight starts; 0: from anywhere.
    // Pickups laid out in a level wait for the mech instead of crossing it.
    float followRange = 0;

    static constexpr float kFollowDelay = 1;
    static constexpr float kInactiveDelay = 1.5f;
    static constexpr float kSoundVolume = 0.44f;
    static constexpr float kSoundLife = 4;
    static constexpr const char* kSoundObject = "HEALTH";

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void TurnOffRigid();
    void SetInactive();

private:
    bool taken_ = false;  // two mech colliders entering in one step take it once
    bool near_ = false;   // once within followRange it keeps coming
    bool wasDynamic_ = false;  // its body was dynamic before the flight took it over
};

}  // namespace vorlan
