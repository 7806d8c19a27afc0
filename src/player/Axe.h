#pragma once
// A melee blade that can be thrown and comes back: in the hand it rides its
// hand point; thrown it spins away for a second, then steers back to the
// mech, hurting the enemies it meets, until the mech catches it.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Handle.h"

namespace engine {
class Rigidbody2D;
}

namespace vorlan {

class UIButtons;

class Axe : public engine::Component {
public:
    enum class axeState : int { inHand = 0, thrown = 1, returning = 2 };

    engine::ObjectRef player;   // the mech
    engine::ObjectRef handPos;  // where the axe rests
    axeState myAxeState = axeState::inHand;
    engine::ObjectRef childAxe;  // the blade
    float angle = 0;
    float speed = 0;
    int damage = 0;
    engine::Ref<engine::Rigidbody2D> rb;
    float throwTimer = 0;
    engine::ObjectRef axePS;  // its trail, no behaviour

    // Our binding's values for a throw (nothing else sets angle and speed).
    float throwSpeed = 1.2f;
    float throwAngle = 0;
    float throwEvery = 0;      // s between throws from the hand by itself; 0: never
    std::string throwButton;   // a named button that throws it from the hand; "": none
    bool aimWithMech = false;  // thrown along the mech's aim rather than throwAngle
    engine::Ref<UIButtons> throwTouch;  // the on-screen button that throws it

    static constexpr float kThrownSpin = -20, kReturnSpin = -14;  // degrees per frame
    static constexpr float kThrowTime = 1;
    static constexpr float kImpulse = 0.0015f, kReturnSpeed = 14, kSteer = 500;
    static constexpr float kAngleStep = 15;

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

    void Throw();
    // The binding: a throw with throwSpeed and throwAngle (or the mech's aim).
    void ThrowAxe();
    // The 15° steps of the mech's aim, facing included (0 right, 12 left).
    float MechAimSteps() const;

private:
    void Spin(float degrees);
    float sinceThrow_ = 0;
};

// A floating axe in a level: the mech that walks into it gets an axe of
// `axe` resting on its object named `hand`, once; thrown with `throwButton`.
class AxePickUp : public engine::Component {
public:
    engine::TemplateRef axe;
    std::string hand = "AxeHand";
    std::string touchButton = "AxeButton";  // on the touch controls, shown once the mech has the axe
    float bob = 0.25f;  // how far it floats up and down

    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Die();

private:
    float startY_ = 0;
    float time_ = 0;
    bool taken_ = false;
};

}  // namespace vorlan
