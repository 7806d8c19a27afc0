/*
 * Runs the axe as a state machine: ThrowAxe sends it out of the hand, a timer or an enemy hit
 * starts the return, and meeting the Player layer on the way back puts it in the hand again. The
 * angle and speed fields link the steps: ThrowAxe sets them, Throw turns them into rotation and
 * impulse, the return reuses speed, and the in-hand state zeroes both. AxePickUp creates such an
 * axe from a template and fills in the handPos and throwTouch that Update reads.
 */
#include "player/Axe.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "common/GVars.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/render/Renderer.h"
#include "player/NormalState.h"
#include "player/TouchControlsVisibility.h"
#include "player/UIButtons.h"

#include "common/ObjectPooler.h"
#include "enemies/EnemyHealth.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/VorlanControl.h"

namespace vorlan {

namespace {
const bool kAxeStates = [] {
    engine::RegisterEnum<Axe::axeState>({{"inHand", 0}, {"thrown", 1}, {"returning", 2}});
    return true;
}();
const auto kReg = engine::RegisterType<Axe>("Axe")
                      .Field("handPos", &Axe::handPos)
                      .Field("myAxeState", &Axe::myAxeState)
                      .Field("damage", &Axe::damage)
                      .Field("axePS", &Axe::axePS)
                      .Field("throwSpeed", &Axe::throwSpeed)
                      .Field("throwAngle", &Axe::throwAngle)
                      .Field("throwEvery", &Axe::throwEvery)
                      .Field("throwButton", &Axe::throwButton)
                      .Field("aimWithMech", &Axe::aimWithMech)
                      .Field("throwTouch", &Axe::throwTouch)
                      .Op("Throw", &Axe::Throw)
                      .Op("ThrowAxe", &Axe::ThrowAxe);
const auto kPickUpReg = engine::RegisterType<AxePickUp>("AxePickUp")
                            .Field("axe", &AxePickUp::axe)
                            .Field("hand", &AxePickUp::hand)
                            .Field("touchButton", &AxePickUp::touchButton)
                            .Field("bob", &AxePickUp::bob)
                            .Op("Die", &AxePickUp::Die);

// The mech throws only while it is in its own control (not dying, burning,
// dashing or in a cutscene), and never while paused.
bool MechFree() {
    // No mech counts as not free, while a missing animator or dead parameter does not block the
    // throw. The button and touch throws ask this; the throwEvery timer does not.
    VorlanControl* c = VorlanControl::_instance;
    if (!c || GVars::paused || !dynamic_cast<NormalState*>(c->currentState.get())) return false;
    const engine::Animator* a = c->anim.get();
    return !(a && a->HasParameter("dead") && a->GetBool("dead"));
}

// Searches depth-first below o, which is not tested itself. A child is compared before its own
// descendants, so with duplicate names the first in that order wins; null when nothing matches.
engine::Object* FindNamed(engine::Object& o, std::string_view name) {
    for (engine::Transform* ch : o.transform().children()) {
        if (ch->gameObject().name() == name) return &ch->gameObject();
        if (engine::Object* f = FindNamed(ch->gameObject(), name)) return f;
    }
    return nullptr;
}
}  // namespace

void Axe::Start() {
    if (transform().childCount() > 0) childAxe = &transform().GetChild(0)->gameObject();
    if (VorlanControl::_instance) player = &VorlanControl::_instance->gameObject();
    rb = GetComponent<engine::Rigidbody2D>();
}

void Axe::Spin(float degrees) {
    if (engine::Object* blade = childAxe.get())
        blade->transform().SetLocalRotation(blade->transform().localRotation() * engine::Quat::Euler(0, 0, degrees));
}

void Axe::Update() {
    // The mech may not exist yet when Start runs, so the lookup is repeated until it succeeds.
    if (!player && VorlanControl::_instance) player = &VorlanControl::_instance->gameObject();
    // The trail shows while the axe is in flight.
    if (engine::Object* trail = axePS.get()) trail->SetActive(myAxeState != axeState::inHand);
    switch (myAxeState) {
        case axeState::inHand:
            angle = 0;
            speed = 0;
            if (engine::Object* hand = handPos.get()) {
                transform().SetPosition(hand->transform().position());
                transform().SetRotation(hand->transform().rotation());
                if (engine::Rigidbody2D* body = rb.get()) {
                    const engine::Vec3 p = hand->transform().position();
                    body->SetPosition({p.x, p.y});
                }
            }
            // sinceThrow_ grows only in this state, so throwEvery measures time in the hand, not
            // in flight: with 3, the axe leaves three seconds after it was caught.
            if (throwEvery > 0) {
                sinceThrow_ += engine::Time::deltaTime();
                if (sinceThrow_ >= throwEvery) ThrowAxe();
            }
            // A name with no binding counts as not pressed. If the timer above has just thrown the
            // axe, a further ThrowAxe call finds the state changed and throws nothing.
            if (!throwButton.empty() && engine::Input::Current().bindings().FindButton(throwButton) &&
                engine::Input::GetButtonDown(throwButton) && MechFree())
                ThrowAxe();
            else if (UIButtons* b = throwTouch.get(); b && b->tap && MechFree())
                ThrowAxe();
            break;
        case axeState::thrown:
            Spin(kThrownSpin);
            throwTimer -= engine::Time::deltaTime();
            if (throwTimer <= 0) myAxeState = axeState::returning;
            break;
        case axeState::returning: {
            engine::Object* mech = player.get();
            engine::Rigidbody2D* body = rb.get();
            if (!mech || !body) break;
            // d points from the mech to the axe, and c is the sine of the angle from d to the
            // axe's heading, so its sign turns the heading toward the mech. With the axe right of
            // the mech, d is (1, 0); a heading of (0, 1) gives c = 1 and a counter-clockwise turn
            // at 500, swinging it left.
            const engine::Vec3 d = (transform().position() - mech->transform().position()).Normalized();
            const engine::Vec3 right = transform().right();
            const float c = engine::Vec3::Cross(d, right).z;
            body->SetAngularVelocity(kSteer * c);
            body->SetVelocity(engine::Vec2{right.x, right.y} * (kReturnSpeed * speed));
            Spin(kReturnSpin);
            break;
        }
    }
}

void Axe::Throw() {
    // Starting from identity keeps the hand's tilt out of the throw. Callers must set angle and
    // speed first: angle 2 means 30 degrees, and speed 1.2 gives an impulse of 0.0018.
    transform().SetRotation(engine::Quat::Identity());
    const engine::Quat turn = engine::Quat::Euler(0, 0, kAngleStep * angle);
    transform().SetRotation(transform().rotation() * turn);
    if (engine::Object* blade = childAxe.get())
        blade->transform().SetLocalRotation(blade->transform().localRotation() * turn);
    if (engine::Rigidbody2D* body = rb.get()) {
        body->SetRotation(kAngleStep * angle);
        const engine::Vec3 r = transform().right();
        body->AddForce(engine::Vec2{r.x, r.y} * (speed * kImpulse), engine::ForceMode2D::Impulse);
    }
    myAxeState = axeState::thrown;
    throwTimer = kThrowTime;
}

void Axe::ThrowAxe() {
    // The timer restarts even when the axe is away and the call does nothing else.
    sinceThrow_ = 0;
    if (myAxeState != axeState::inHand) return;
    speed = throwSpeed;
    angle = aimWithMech ? MechAimSteps() : throwAngle;
    Throw();
    if (auto* whoosh = GetComponent<engine::AudioSource>()) whoosh->Play();
}

float Axe::MechAimSteps() const {
    const VorlanControl* c = VorlanControl::_instance;
    const engine::Object* muzzle = c ? c->gunEnd.get() : nullptr;
    if (!muzzle) return throwAngle;
    const engine::Vec3 r = muzzle->transform().right();
    // The steps need not be whole: an aim of 40 degrees gives about 2.67, and Throw multiplies by
    // kAngleStep to get the angle back. Straight up gives 6.
    return std::atan2(r.y, r.x) * 180 / std::numbers::pi_v<float> / kAngleStep;
}

// ---------------------------------------------------------------- pickup

void AxePickUp::Start() { startY_ = transform().position().y; }

void AxePickUp::Update() {
    if (taken_) return;
    time_ += engine::Time::deltaTime();
    engine::Vec3 p = transform().position();
    // The height comes from startY_ rather than the last position, so errors do not add up. One
    // full swing takes about 3.1 seconds.
    p.y = startY_ + bob * std::sin(2 * time_);
    transform().SetPosition(p);
}

void AxePickUp::OnTriggerEnter2D(engine::Collider2D& other) {
    // Until taken_ is set, each early return leaves the pickup as it was for a later entry. The
    // collider must belong to the mech's own object; a child tagged Player does not count.
    if (taken_ || !other.gameObject().CompareTag("Player") || !axe) return;
    VorlanControl* mech = VorlanControl::_instance;
    if (!mech || &mech->gameObject() != &other.gameObject()) return;
    engine::Object* handObject = FindNamed(mech->gameObject(), hand);
    if (!handObject) return;
    // One axe to a mech: a second pickup stays for later.
    std::vector<Axe*> axes;
    world().FindObjectsOfType(axes);
    // An axe is matched by its handPos, not its state, so one in flight still blocks a second for
    // the same hand.
    for (Axe* a : axes)
        if (a->handPos.get() == handObject) return;
    // Set before the axe is made, so another entry during the one-second wait below cannot make a
    // second one.
    taken_ = true;
    const engine::Transform& h = handObject->transform();
    engine::Object* made = world().Instantiate(*axe.tmpl, h.position(), h.rotation());
    Axe* a = made->GetComponent<Axe>();
    if (a) a->handPos = handObject;
    // The touch controls get their axe button.
    auto* controls = world().FindObjectOfType<TouchControlsVisibility>();
    engine::Transform* button = controls && !touchButton.empty() ? controls->transform().Find(touchButton) : nullptr;
    if (button) {
        TouchControlsVisibility::Bring(button->gameObject());
        if (a) a->throwTouch = button->gameObject().GetComponent<UIButtons>();
    }
    if (auto* sound = GetComponent<engine::AudioSource>()) sound->Play();
    std::vector<engine::Renderer*> looks;
    gameObject().GetComponentsInChildren(looks, true);
    // The pickup disappears at once but is destroyed a second later, which leaves its sound time
    // to play.
    for (engine::Renderer* r : looks) r->SetEnabled(false);
    if (auto* col = GetComponent<engine::Collider2D>()) col->SetEnabled(false);
    Invoke("Die", 1);
}

void AxePickUp::Die() { world().Destroy(&gameObject()); }

void Axe::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::Object& o = other.gameObject();
    // Catching needs the returning state, so the mech does not catch the axe as it leaves the
    // hand.
    if (o.layer() == engine::Layers::NameToLayer("Player") && myAxeState == axeState::returning) {
        myAxeState = axeState::inHand;
        transform().SetRotation(engine::Quat::Identity());
        if (engine::Rigidbody2D* body = rb.get()) {
            // Clears what is left of the return flight, so the axe does not drift or turn while it
            // rests in the hand.
            body->SetVelocity({0, 0});
            body->SetAngularVelocity(0);
            body->SetRotation(0);
        }
        return;
    }
    if (o.layer() != engine::Layers::NameToLayer("Enemy")) return;
    const engine::Vec3 at = transform().position();
    if (engine::Object* hit = ObjectPooler::Take("BulletHit")) {
        hit->transform().SetPosition(at);
        hit->SetActive(true);
    }
    if (auto* h = o.GetComponent<EnemyHealth>()) {
        h->ApplyDamage(damage);
        h->ApplyKnockback(at, damage);
    }
    myAxeState = axeState::returning;
}

}  // namespace vorlan
