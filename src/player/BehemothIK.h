#pragma once
// On the Behemoth's animated body: holds both hands on their targets in the
// animator's hand pass. The left hand's target is the gun's foregrip, which
// the aim turns after that pass, so the hands are set again once the arm is
// posed.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Animator;
}

namespace vorlan {

class BehemothIK : public engine::Component {
public:
    engine::Ref<engine::Animator> anim;  // own
    engine::ObjectRef rightIKTarget, leftIKTarget;

    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnIKPass();
};

}  // namespace vorlan
