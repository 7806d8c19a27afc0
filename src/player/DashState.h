#pragma once
// A flat burst along the dash axis: no fall, no shooting, no hover.
#include <string_view>

#include "platform/core/Handle.h"
#include "player/State.h"

namespace engine {
class Rigidbody2D;
class CapsuleCollider2D;
}  // namespace engine

namespace vorlan {

class DashState : public RoutineState {
public:
    explicit DashState(VorlanControl& character) : RoutineState(character) {}

    void Tick() override;
    void FixedTick() override {}
    void LateTick() override {}
    void OnStateEnter() override;
    std::string_view Name() const override { return "DashState"; }

    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::CapsuleCollider2D> col;
    float dashX = 0;
    float moveSpeed = 0;
    float dashTime = 0;
    float dashReset = 0;
    float dashTimer = 0;

    static constexpr float kSpeedFactor = 1.8f;
};

}  // namespace vorlan
