#pragma once
// What shows the specials and the shield: the trait button that pulses when
// the shield is charged, the shield dome that follows and moves with the
// mech, the special meter's number and its bar that flashes when full, and
// the flames on a mech that burns.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {
class Animator;
class Image;
class Text;
}  // namespace engine

namespace vorlan {

class VorlanControl;

// On the trait button's image.
class ShieldButtonGrow : public engine::Component {
public:
    engine::Ref<VorlanControl> tc;  // the mech's controller (the scene's when empty)
    bool booly = false;             // inside a peak of the pulse
    int inty = 0;                   // peaks so far
    engine::Ref<engine::Animator> anim;  // in its children
    engine::Ref<engine::Image> spr;      // its image
    engine::Color startColor;

    static constexpr float kPeak = 1.2f, kRate = 2;
    static constexpr float kWaitingAlpha = 0.4f;

    void Start() override;
    void Update() override;
};

// On the shield mesh: moves with the mech's animator, and grows in each time
// it is shown.
class ShieldMesh : public engine::Component {
public:
    engine::Ref<engine::Animator> otherAnim;  // the mech's
    engine::Ref<engine::Animator> anim;       // own

    void Awake() override;
    void OnEnable() override;
    void Update() override;
};

class ShieldPos : public engine::Component {
public:
    engine::ObjectRef player;  // the mech (the scene's when empty)
    engine::Vec2 offset;

    void Update() override;
};

// On a text: the special meter as a number.
class SpecialText : public engine::Component {
public:
    engine::Ref<engine::Text> text;

    void Awake() override;
    void Update() override;
};

// On the special meter's bar: its own colour while charging, a flash
// between the full colour and white once the special is ready.
class SpecialBarPulse : public engine::Component {
public:
    engine::Color chargeColor{0.25f, 0.9f, 1, 1};
    engine::Color fullColor{1, 0.3f, 0.2f, 1};
    float flashRate = 3;  // flashes per second
    engine::ObjectRef readyGlow;  // shown while full

    void Update() override;
};

// On the mech: flames, smoke and their crackle while it burns (thrown by a
// burning enemy, or standing in lava).
class MechBurnFx : public engine::Component {
public:
    engine::ObjectRef flames;

    void Update() override;
};

}  // namespace vorlan
