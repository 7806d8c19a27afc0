#pragma once
// DisableOnTouch: the mech passing its trigger switches its objects off
// (particle systems stop and fade out instead) or destroys them.
// ignorePlayer: the mech passes through this object's box.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace vorlan {

class DisableOnTouch : public engine::Component {
public:
    enum class OnDis { Disable = 0, Destroy = 1 };
    std::vector<engine::ObjectRef> objToDisable;
    OnDis myOnDis = OnDis::Disable;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

class ignorePlayer : public engine::Component {
public:
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;

private:
    void Ignore();
};

}  // namespace vorlan
