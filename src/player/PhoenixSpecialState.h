#pragma once
// The Phoenix's special: the mech hangs still in the air, and after 1.1 s a
// ring of homing missiles leaves it outward; 0.7 s later it walks again.
// Nothing moves, jumps or shoots meanwhile.
#include <memory>
#include <string_view>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "player/State.h"

namespace engine {
class Rigidbody2D;
class CapsuleCollider2D;
class Animator;
}  // namespace engine

namespace vorlan {

class PhoenixSpecialState : public RoutineState, public std::enable_shared_from_this<PhoenixSpecialState> {
public:
    explicit PhoenixSpecialState(VorlanControl& character);

    void Tick() override {}
    void FixedTick() override {}
    void LateTick() override {}
    void OnStateEnter() override;
    std::string_view Name() const override { return "PhoenixSpecialState"; }

    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::CapsuleCollider2D> col;
    float moveSpeed = 0;
    int noOfMissiles = 6;
    float radiusX = 1.2f;
    float radiusY = 1.2f;
    engine::Vec3 pointPos;  // the last launch point
    engine::Ref<engine::Animator> anim;

    static constexpr float kLaunchDelay = 1.1f;
    static constexpr float kRecover = 0.7f;
    static constexpr float kLaunchPush = 4;  // impulse per unit of distance from the mech

    // The missiles launched by this special (for the run report and tests).
    int launched() const { return launched_; }

private:
    static engine::Routine Salvo(std::shared_ptr<PhoenixSpecialState> self);
    static engine::Routine Launch(std::shared_ptr<PhoenixSpecialState> self);
    int launched_ = 0;
};

}  // namespace vorlan
