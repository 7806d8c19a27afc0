#pragma once
// The default state: walking, jumping, the Phoenix's hover, ramps, the
// animator flags, and the hand-over to shooting, specials and dashing.
#include <string_view>

#include "common/Enums.h"
#include "platform/core/Handle.h"
#include "player/State.h"

namespace engine {
class Transform;
class Rigidbody2D;
class CapsuleCollider2D;
class Camera;
class LineRenderer;
class Animator;
}  // namespace engine

namespace vorlan {

class UIButtons;
class VorlanSoundFX;

class NormalState : public RoutineState {
public:
    explicit NormalState(VorlanControl& character);

    void Tick() override;
    void FixedTick() override;
    void LateTick() override;
    void OnStateEnter() override;
    std::string_view Name() const override { return "NormalState"; }

    void Jump();
    void Special();
    void StartDash();
    void Move();
    void RampCheck();
    void Shoot();

    engine::Transform* transform = nullptr;  // the mech's own; lives as long as the state
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::CapsuleCollider2D> col;
    float moveX = 0;  // -1..1
    float dashX = 0;  // -1, 0 or 1
    bool jump = false;    // requested; stays set until a jump happens
    bool jumpUp = false;  // jump released (touch: a 0.05 s pulse)
    bool shoot = false, shootUp = false, shootDown = false;
    bool hover = false;
    bool trait = false;
    bool special1 = false;
    bool canHover = false;
    float canDash = 0;  // remaining dash cool-down
    GunType bGunType = GunType::Pistol, fGunType = GunType::Pistol, pGunType = GunType::Pistol;
    VorlanSize myVorlanSize = VorlanSize::Normal;
    engine::Ref<VorlanSoundFX> tsfx;
    engine::ObjectRef gunEnd;
    float fireRate = 0;
    float startY = 0, mouseY = 0, angle = 0;
    engine::Ref<engine::Camera> cam;
    engine::Ref<engine::LineRenderer> lr;
    uint32_t enemyMask = 0;
    engine::ObjectRef behemothLaser, behemothShield, behemothShieldGun;
    engine::Ref<UIButtons> shootButton, traitButton, specialButton;
    float special1SineTimer = 0;
    engine::Ref<engine::Animator> anim;
    float inAirTimer = 0;
    bool jumpCheck = false;  // touch: this stick-up gesture already asked for its jump

    static constexpr float kBackwardsFactor = 0.55f;
    static constexpr float kWalkDirRight = 1.2f, kWalkDirLeft = -1.4f;
    static constexpr float kRampRay = 3;
    static constexpr float kRampMinNormal = 0.1f;
    static constexpr float kRampPush = 0.5f;
    static constexpr float kJumpDustRay = 10;
    static constexpr float kAirGrace = 0.06f;  // in the air this long before "isGrounded" drops
    static constexpr float kHoverBurn = 0.4f;  // fuel per second
    static constexpr float kHoverRefill = 0.5f;
    static constexpr float kShieldRefill = 0.1f;
    static constexpr float kHoverForceKeys = 8, kHoverForceTouch = 5;
};

}  // namespace vorlan
