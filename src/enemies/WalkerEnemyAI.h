#pragma once
// The plain walker: it patrols, turning back at ledges and walls, is knocked
// back by every hit and vanishes when its health runs out.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace engine {
class Rigidbody2D;
}

namespace vorlan {

class EnemyHealth;

class EnemyAI : public engine::Component {
public:
    enum class States { walking = 0, hurt = 1 };

    States myState = States::walking;
    unsigned floorMask = 0;
    float distToFloor = 1.4f;
    int direction = -1;
    float walkSpeed = 4;
    float timer = 0;  // holds off the ledge test
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<EnemyHealth> ehealth;

    static constexpr float kTurnHold = 1;       // seconds before it may turn again
    static constexpr float kHurtTime = 0.2f;
    static constexpr float kHurtHop = 2;        // upward impulse of a hit
    static constexpr float kHurtPush = 5;       // impulse back from where it walked

    void Start() override;
    void Update() override;
    void HurtAction();
    bool IsGrounded() const;

private:
    void TurnAtEdges();
    engine::Routine BackToWalking();
};

}  // namespace vorlan
