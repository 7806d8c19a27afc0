#pragma once
// A stalactite of the magma beast's arena. One hanging above the beast
// (`aboveBoss`) waits to be shot down and falls onto it; one dropped by the
// wall slam falls at once and breaks on the mech (150 and a burn) or the
// floor. Either breaks on the beast, hurting and stunning it.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace engine {
class AudioSource;
struct Collision2D;
class Rigidbody2D;
}  // namespace engine

namespace vorlan {

class EnemyHealth;

class Boss_Stalactite : public engine::Component {
public:
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<EnemyHealth> eh;
    bool dead = false;
    std::vector<engine::ObjectRef> childies;
    bool aboveBoss = false;
    engine::Ref<engine::AudioSource> breakSound;

    static constexpr float kHangGravity = 0, kDropGravity = 3, kShotGravity = 2;
    static constexpr int kFallenLayer = 21;
    static constexpr int kPlayerDamage = 150;
    static constexpr float kKillAfter = 2;
    static constexpr float kShakeBelow = 0.1f, kShake = 0.3f;
    static constexpr float kBlast = 10, kBlastBelow = 3, kBlastRadius = 4, kBlastUp = 1, kSpin = 3;

    void Start() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void HurtAction();
    void Kill();

private:
    engine::Routine Explode();
    bool breaking_ = false;
};

}  // namespace vorlan
