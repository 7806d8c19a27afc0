#pragma once
// The bomb a bomb dropper carries. Released, it falls and can be shot (its
// EnemyHealth is switched on then); on the floor it explodes, shakes the
// screen and parks itself out of the level. It hurts the mech only through
// its explosion effect, never by itself.
#include "platform/core/Component.h"

namespace vorlan {

class EBomb : public engine::Component {
public:
    static constexpr float kTrauma = 0.3f;
    static constexpr float kTurnOffDelay = 1;

    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void TurnOff();
};

// The screen-shake step of the bombers' explosions: below 0.5 the trauma
// rises by `amount`, otherwise it drops to `amount`.
void BomberShake(float amount);

}  // namespace vorlan
