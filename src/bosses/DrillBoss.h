#pragma once
// The lava planet's first boss: a drill whose body is six segments, each
// turning in 60° steps about the drill's upright axis and carrying one gun
// pod. A pod is open to fire only while it faces the mech; it fires one
// homing missile and turns away again. Five pods destroyed blow the drill up.
#include <string>

#include "common/ReportedBoss.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/core/FieldTraits.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace vorlan {

class EnemyHealth;
class IsVisible;

class DrillBoss : public engine::Component, public ReportedBoss {
public:
    int dieds = 0;
    engine::Ref<IsVisible> CameraStopper;
    bool dead = false;
    engine::ObjectRef explosions;  // its children go off one by one
    engine::Ref<engine::ParticleSystem> lavaSplash;

    static constexpr int kSegments = 6;
    static constexpr int kFasterAfter = 3, kDeadAfter = 5;
    static constexpr float kExplodeEvery = 0.2f;
    static constexpr float kFasterMultiplier = 0.5f;
    static constexpr float kShake = 0.4f;

    void OnEnable() override;

    void DiedsUp();
    void PlayerDied();
    void TurnOnAnims();
    void ScreenShake();

    // "fighting" (with the open pods: "fighting, open: 2 5"), "exploding" or
    // "fallen", for the run report.
    std::string ReportedState() const override;

private:
    engine::Routine StartPods();
    engine::Routine Explode();
    bool fallen_ = false;
};

class Lava_Mid_Piece : public engine::Component {
public:
    float rand = 0;
    engine::Ref<engine::Animator> anim;
    float multiplier = 1;
    engine::Vec2 rands{0.3f, 0.8f};
    engine::Ref<DrillBoss> drillBoss;
    engine::Ref<EnemyHealth> eh;
    bool dead = false;
    engine::ObjectRef gunEnd;
    engine::TemplateRef missile;

    static constexpr float kStep = 60;
    static constexpr float kFrontTime = 2, kShootAfter = 1;
    static constexpr float kDieAfter = 2;
    static constexpr float kShotScale = 1.4f, kScaleEase = 6;
    static constexpr float kSpecial = 0.1f;
    static constexpr float kShakeBelow = 0.3f, kShake = 0.2f;

    void Update() override;

    void Startt();
    void Turn();
    void Shoot();
    void Die();
    void EndTurn();
    void HurtAction();

    // The segment's turn about the drill's axis, in [0, 360).
    float SegmentAngle() const { return angle_; }
    bool FacingFront() const;

private:
    void SetSegmentAngle(float deg);
    void ShowParts(bool on);
    void Front();
    float Draw() const;
    float angle_ = 0;
};

}  // namespace vorlan
