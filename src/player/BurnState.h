#pragma once
// Thrown by something that burns: the mech is lifted and knocked up and
// away from what burnt it, and has no control until it lands after 0.8 s or
// a second has passed. Burn marks the enemy parts whose touch does this.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "player/State.h"

namespace engine {
class Rigidbody2D;
class Animator;
}  // namespace engine

namespace vorlan {

class BurnState : public RoutineState {
public:
    explicit BurnState(VorlanControl& character);

    void Tick() override;
    void FixedTick() override {}
    void LateTick() override {}
    std::string_view Name() const override { return "BurnState"; }

    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::Animator> anim;
    float timer = 0;      // s since the burn
    float burnTimer = 0;  // s since the burn; a second ends it anywhere

    static constexpr float kLift = 0.5f;
    static constexpr float kUpImpulse = 13;
    static constexpr float kSideImpulse = 7;
    static constexpr float kSideDelay = 0.01f;
    static constexpr float kLandAfter = 0.8f;
    static constexpr float kLongest = 1;

private:
    void Back();
};

// On an enemy part whose touch burns the mech.
class Burn : public engine::Component {
public:
    float knockbackMultiplier = 1;
    bool onlyHitLeft = false;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

}  // namespace vorlan
