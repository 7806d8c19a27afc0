#pragma once
// A blast door: shot apart, its panels (`childies`) fly off and the top of
// its frame (`topCollider`) stays behind as a ledge.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class AudioSource;
class BoxCollider2D;
}  // namespace engine

namespace vorlan {

class EnemyHealth;

class EDoor : public engine::Component {
public:
    engine::Ref<EnemyHealth> eh;
    bool dead = false;
    engine::Ref<engine::AudioSource> aS;
    std::vector<engine::ObjectRef> childies;
    engine::Ref<engine::BoxCollider2D> topCollider;

    static constexpr float kSpecial = 0.3f;
    static constexpr float kTrauma = 0.3f;
    static constexpr float kDestroyDelay = 2;
    static constexpr int kForceMin = 30, kForceMax = 49;
    static constexpr float kRadius = 8;
    static constexpr float kUpwardMin = 1, kUpwardMax = 4;
    static constexpr float kSpin = 3;

    void Start() override;
    void HurtAction();
    void Destroy();
};

}  // namespace vorlan
