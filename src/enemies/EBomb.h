#pragma once
// The bomb a bomb dropper carries. Released, it falls and can be shot (its
// EnemyHealth is switched on then); on the floor it explodes, shakes the
// screen and parks itself out of the level. A bomb that lands on the mech
// explodes there and deals `damage`: a blast beside the mech on the floor
// stays harmless, so dodging is what counts.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vorlan {

class EBomb : public engine::Component {
public:
    int damage = 150;  // a direct hit on the mech

    static constexpr float kTrauma = 0.3f;
    static constexpr float kTurnOffDelay = 1;

    void OnEnable() override { spent_ = false; }
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void TurnOff();

private:
    // Effect at `at`, the bomb parked out of the level; false without an effect.
    bool Explode(engine::Vec2 at);
    bool spent_ = false;  // one blast per drop, even with two contacts in a step
};

// The screen-shake step of the bombers' explosions: below 0.5 the trauma
// rises by `amount`, otherwise it drops to `amount`.
void BomberShake(float amount);

}  // namespace vorlan
