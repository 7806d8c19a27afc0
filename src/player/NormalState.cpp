/*
 * Drives the mech through walking, jumping, hovering and slopes until a special or a dash puts
 * another state in its place. OnStateEnter takes the body, animator and buttons from the
 * controller, so it has to run before the ticks. Tick turns input into the state's fields and then
 * acts on them in a fixed order: jump, special, dash. FixedTick sets the walking speed and then
 * corrects it for the slope. Hover fuel, grounding and the current state belong to the controller,
 * and this state reads and writes them there.
 */
#include "player/NormalState.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "player/DashState.h"
#include "player/GroundCheck.h"
#include "player/PCControl.h"
#include "player/TouchControlsVisibility.h"
#include "player/Specials.h"
#include "player/UIButtons.h"
#include "player/VorlanControl.h"

namespace vorlan {

using engine::Vec2;

namespace {

// Clears the touch jump-release pulse on the state that raised it, even if
// that state has been replaced meanwhile.
engine::Routine ClearJumpUp(std::shared_ptr<NormalState> s) {
    // The pointer is held by value in the routine, so the write after the wait still finds a live
    // state.
    co_await engine::WaitSeconds(controls::kJumpUpPulse);
    s->jumpUp = false;
}

void SetActive(const engine::ObjectRef& o, bool on) {
    if (engine::Object* obj = o.get()) obj->SetActive(on);
}

}  // namespace

NormalState::NormalState(VorlanControl& c) : RoutineState(c) {
    tsfx = c.tsfx;
    jump = jumpUp = jumpCheck = false;
}

// Copies what the frame needs from the controller. canDash is a copy too: StartDash counts this
// one down and leaves the controller's value alone.
void NormalState::OnStateEnter() {
    VorlanControl& c = *character;
    rb = c.rb;
    col = c.col;
    transform = &c.transform();
    canDash = c.canDash;
    bGunType = c.bCurrentGun;
    fGunType = c.fCurrentGun;
    pGunType = c.pCurrentGun;
    myVorlanSize = c.myVorlanSize;
    behemothLaser = c.behemothLaser;
    behemothShield = c.behemothShield;
    behemothShieldGun = c.behemothShieldGun;
    lr = c.lineRenderer;
    enemyMask = c.enemyMask;
    cam = engine::Camera::main();
    anim = c.anim;
    shootButton = c.shootButton;
    traitButton = c.traitButton;
    specialButton = c.specialButton;
    if (myVorlanSize != VorlanSize::Large) {
        // Only the Behemoth carries a shield.
        if (UIButtons* t = traitButton.get()) TouchControlsVisibility::KeepHidden(t->gameObject());
    } else {
        // The shield starts lowered on each entry; Tick raises it again while behemothDamageMult
        // is 2.
        SetActive(behemothShield, false);
        SetActive(behemothShieldGun, false);
    }
}

// Aim and guns are copied again each frame because the controller can change them while this state
// runs.
void NormalState::Tick() {
    VorlanControl& c = *character;
    gunEnd = c.gunEnd;
    startY = c.startY;
    mouseY = c.mouseY;
    angle = c.angle;
    bGunType = c.bCurrentGun;
    fGunType = c.fCurrentGun;
    pGunType = c.pCurrentGun;

    if (engine::LineRenderer* line = lr.get()) {
        // The beam width swings between 0.8 and 1.2, about three times a second (20 / 2π).
        float w = 1 + 0.2f * std::sin(20 * engine::Time::time());
        line->startWidth = line->endWidth = w;
    }

    if (c.finishCrossed) {
        // Over the finish line: the mech stands, whatever is pressed.
        moveX = dashX = 0;
        // Clearing jump also drops a touch request still waiting for the ground. Jump() runs all
        // the same, so fuel and the grounded flags stay current.
        jump = jumpUp = hover = shoot = shootDown = shootUp = trait = special1 = false;
    } else if (controls::ReadControls(*this, c)) {
        if (engine::Component* host = mono.get()) {
            // The state is owned by the controller's shared pointer; the
            // routine keeps it alive until the pulse is cleared.
            if (c.currentState.get() == this)
                host->StartRoutine(ClearJumpUp(std::static_pointer_cast<NormalState>(c.currentState)));
        }
    }

    Jump();
    // A special that hands over to its own state ends this state's frame: no
    // dash may replace it in the same frame.
    if (specials::Special(*this, c)) return;
    StartDash();
    // Compares the address only: after a dash this state may be gone, while c is a local reference
    // to the controller and stays usable.
    if (c.currentState.get() != this) return;

    if (c.behemothDamageMult == 2) specials::ShowShield(c, true);
}

// Serves a pending jump first, then the Small mech's hover, then fuel and the animator's ground
// flags. Without a body nothing here happens, and the request stays set.
void NormalState::Jump() {
    VorlanControl& c = *character;
    engine::Rigidbody2D* body = rb.get();
    engine::Animator* a = anim.get();
    if (!body) return;
    const float dt = engine::Time::deltaTime();

    if (jump) {
        // Replaces the whole constraint set, so a frozen position cannot swallow the impulse.
        body->constraints = engine::RigidbodyConstraints2D::FreezeRotation;
        if (c.IsGrounded()) {
            // Vertical speed is zeroed so that each ground jump starts alike; a leftover fall of
            // -3 would otherwise eat into the impulse.
            body->SetVelocity({body->velocity().x, 0});
            body->AddForce({0, c.jumpSpeed}, engine::ForceMode2D::Impulse);
            jump = false;
            if (a) a->SetBool("hasJumped", true);
            if (engine::ParticleSystem* dust = c.jumpPS.get()) {
                Vec2 from = body->position();
                engine::RaycastHit2D hit = engine::Physics2D::Raycast(from, {0, -1}, kJumpDustRay, c.floorMask);
                if (hit.collider)
                    dust->transform().SetPosition({hit.point.x, hit.point.y, dust->transform().position().z});
                dust->Play();
            }
        } else if (c.myFloorType == FloorType::sand) {
            // In quicksand the mech can jump while sinking.
            body->AddForce({0, c.jumpSpeed}, engine::ForceMode2D::Impulse);
            jump = false;
            if (a) a->SetBool("hasJumped", true);
        }
        // Otherwise the request waits for the ground (touch keeps it set).
    }

    if (myVorlanSize == VorlanSize::Small) {
        bool goHover = false;
        if (hover) {
            // Hover begins only once the mech stops rising. After that canHover stays set, so the
            // hover force may lift it again without ending the hover.
            if (body->velocity().y <= 0) {
                canHover = true;
                for (auto& ps : c.thrusterPS)
                    if (ps) ps->Play();
            }
            goHover = c.hoverTimer > 0 && !c.IsGrounded();
        }
        // Also undoes a canHover set just above: with jump held on the ground the speed is 0, but
        // goHover is false, so gravity stays on.
        if (!goHover) {
            canHover = false;
            body->gravityScale = c.gravityScale;
            if (a) {
                a->SetBool("isHovering", false);
                a->SetFloat("yVel", body->velocity().y);
            }
            for (auto& ps : c.thrusterPS)
                if (ps) ps->Stop();
        }
        if (canHover) {
            // At 0.4 per second a full tank of 1 lasts 2.5 seconds. With gravity off, only the
            // stick or keys push the mech up or down.
            c.hoverTimer -= kHoverBurn * dt;
            body->gravityScale = 0;
            Vec2 force = c.PCControl ? Vec2{0, engine::Input::GetAxisRaw("Vertical") * kHoverForceKeys}
                                     : Vec2{0, c.moveStickPos.Normalized().y * kHoverForceTouch};
            body->AddForce(force);
            if (a) {
                a->SetBool("isHovering", true);
                a->SetBool("hasJumped", false);
            }
        }
    }
    // Pickups add fuel without a limit and the burn can pass zero: 0.9 plus a pickup of 0.5 is cut
    // from 1.4 to 1.
    c.hoverTimer = std::clamp(c.hoverTimer, 0.0f, 1.0f);

    const bool grounded = c.IsGrounded();
    if (myVorlanSize == VorlanSize::Large) {
        // Large refills anywhere, in 10 seconds from empty; Small refills only on the ground, in 2
        // seconds.
        c.hoverTimer = std::min(1.0f, c.hoverTimer + kShieldRefill * dt);
    } else if (myVorlanSize == VorlanSize::Small && grounded) {
        c.hoverTimer = std::min(1.0f, c.hoverTimer + kHoverRefill * dt);
    }

    if (grounded) {
        if (a) a->SetBool("isGrounded", true);
        inAirTimer = 0;
        // Waits for downward speed, since just after the impulse the mech can still count as
        // grounded while it rises.
        if (body->velocity().y < 0 && a) a->SetBool("hasJumped", false);
    } else {
        inAirTimer += dt;
        // The grace hides short gaps over bumps: at 60 frames a second the flag drops on the
        // fourth airborne frame (0.067 s).
        if (inAirTimer > kAirGrace && a) a->SetBool("isGrounded", false);
    }
}

void NormalState::Special() { specials::Special(*this, *character); }

void NormalState::StartDash() {
    const float dt = engine::Time::deltaTime();
    // The cool-down must reach exactly 0. From 0.01, a 0.016 s frame leaves -0.006, which fails
    // the test below; the next frame sets 0 and a dash may start.
    if (canDash > 0) canDash -= dt;
    else canDash = 0;
    if (dashX != 0 && canDash == 0) {
        auto dash = std::make_shared<DashState>(*character);
        dash->monoParser(mono.get());
        character->SetState(dash);  // this state may be released here: touch nothing after
    }
}

// Move overwrites the horizontal speed and RampCheck adds to it, so the slope push would be lost
// in the other order.
void NormalState::FixedTick() {
    Move();
    RampCheck();
}

void NormalState::Move() {
    VorlanControl& c = *character;
    engine::Rigidbody2D* body = rb.get();
    if (!body) return;
    float vx = 0;
    if (moveX > 0) vx = moveX * c.moveSpeed;
    else if (moveX < 0) vx = moveX * c.moveSpeed * kBackwardsFactor;  // walking backwards is slower
    // Vertical speed is kept, so falls and jumps carry on. With a moveSpeed of 10, full right
    // gives 10 and full left -5.5.
    body->SetVelocity({vx, body->velocity().y});
    if (engine::Animator* a = anim.get()) {
        a->SetBool("isWalking", moveX != 0);
        if (moveX != 0) a->SetFloat("dir", moveX > 0 ? kWalkDirRight : kWalkDirLeft);
    }
}

void NormalState::RampCheck() {
    VorlanControl& c = *character;
    engine::Rigidbody2D* body = rb.get();
    if (!body || !transform) return;
    engine::Vec3 p = transform->position();
    // n is the sideways part of the floor's normal: positive where the floor falls away to the
    // right, and treated as flat up to 0.1 either way.
    float n = ground::SlopeNormalX({p.x, p.y}, c.floorMask);
    if (std::fabs(n) <= kRampMinNormal) return;
    Vec2 v = body->velocity();
    v.x += -kRampPush * n;
    body->SetVelocity(v);
    // Keeps the mech on the slope walking down and lifts it walking up.
    float d = n * std::fabs(v.x) * engine::Time::deltaTime();
    if (v.x - n > 0) p.y -= d;
    else p.y += d;
    transform->SetPosition(p);
}

void NormalState::LateTick() { Shoot(); }

void NormalState::Shoot() {
    // Firing, ammunition and the laser come with the guns.
}

}  // namespace vorlan
