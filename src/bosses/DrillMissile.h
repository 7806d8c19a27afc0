#pragma once
// The drill's homing missile: it flies straight at the mech, nose first, and
// blows up on reaching it; the mech can shoot it down on the way.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {
class Rigidbody2D;
}

namespace vorlan {

class EnemyHealth;

class DrillMissile : public engine::Component {
public:
    engine::ObjectRef player;
    float followSpeed = 6;
    engine::Ref<engine::Rigidbody2D> rb;
    std::string smallExplosion, smallExplosion2;
    int bulletDamage = 150;
    engine::Ref<EnemyHealth> eh;
    bool dead = false;

    static constexpr float kReachSq = 4;
    static constexpr float kTurnOffAfter = 2;
    static constexpr float kHitTrauma = 0.3f, kShotTrauma = 0.1f;
    static constexpr float kSpecial = 0.1f;
    static constexpr float kShotDownDrop = 1;  // the wreck's blast shows under it
    static inline const engine::Vec3 kFarAway{10000, 10000, 10000};

    void Start() override;
    void Update() override;
    void HurtAction();
    void TurnOff();

private:
    void PlayClip(const std::string& clip);
    void PutAway();
};

}  // namespace vorlan
