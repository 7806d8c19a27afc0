#pragma once
// Switches that open hatches. A floor hatch's button (H_Hatch_Button) needs
// its health used up: the hatch opens ("hit"), the floor it held
// (`otherCollider`) goes away and the button blows 0.7 s later. A wall
// hatch's button (V_Hatch_Button) opens its hatch on the first hit of any
// strength.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Animator;
}

namespace vorlan {

class EnemyHealth;

class H_Hatch_Button : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;  // the grandparent's
    engine::ObjectRef otherCollider;
    engine::Ref<EnemyHealth> eh;
    bool hit = false;

    static constexpr float kKillDelay = 0.7f;
    static constexpr float kDieDelay = 1;
    static constexpr float kSpecial = 0.1f;
    static constexpr float kTrauma = 0.2f;
    static constexpr engine::Vec3 kAway{10000, 10000, 10000};

    void Start() override;
    void HurtAction();
    void Kill();
    void Die();
};

class V_Hatch_Button : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;  // the grandparent's first child's
    bool hit = false;

    void Start() override;
    void HurtAction();
};

}  // namespace vorlan
