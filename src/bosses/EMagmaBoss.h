#pragma once
// The lava planet's last boss: a beast of molten rock standing in its pit. It
// repeats three attacks with a short idle between: a wall slam that drops six
// stalactites, a boulder thrown at the mech and an arm swipe that burns. A
// stalactite that lands on it costs it 100 and stuns it for 3 s. Its death
// plays the victory, releases the camera, slides a rock out of the way and
// puts the level's end on the mech.
#include <string>

#include "common/ReportedBoss.h"
#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace engine {
class Animator;
class AudioSource;
}  // namespace engine

namespace vorlan {

class EnemyHealth;
class IsVisible;

class EMagmaBoss : public engine::Component, public ReportedBoss {
public:
    enum class BossStates { rise = 0, wait = 1, groundPound = 2, pickUpRock = 3, swipe = 4, hitByRock = 5 };

    BossStates myState = BossStates::rise;
    engine::Ref<EnemyHealth> eh;
    bool dead = false;
    engine::TemplateRef createdStalactite;
    engine::TemplateRef boulder;
    engine::ObjectRef swipeHitbox;
    engine::ObjectRef player;
    engine::ObjectRef rockPosition;
    engine::ObjectRef fakeRock;
    engine::Ref<IsVisible> CameraStopper;
    engine::ObjectRef explosions;
    engine::ObjectRef stal1, stal2;
    engine::Ref<engine::Animator> anim;
    int rand = 2;
    engine::ObjectRef cinemaFinish;
    engine::ObjectRef otherRock;
    bool otherRockMove = false;
    std::string dieRoar;
    std::string victory;
    engine::Ref<engine::AudioSource> magmaWallHit;

    static constexpr float kIdle = 0.3f;
    static constexpr float kSlamHit = 0.85f, kDropEvery = 0.3f;
    static constexpr int kDrops = 6;
    static constexpr float kDropSpread = 2;
    static constexpr float kSlamTrauma = 0.3f;
    static constexpr float kThrowWindUp = 1, kThrowRest = 1;
    static constexpr float kThrowImpulse = 60;
    static constexpr int kBoulderDamage = 40;
    static constexpr float kSwipeTime = 1.5f;
    static constexpr int kRockHit = 100;
    static constexpr float kStun = 3;
    static constexpr float kExplodeEvery = 0.2f;
    static constexpr float kFinishAfter = 3;
    static constexpr float kRockSpeed = 3.8f;
    static inline const engine::Vec2 kRockTo{1143.6f, -62.1f};

    void Start() override;
    void Update() override;

    void HitByRock();
    void HurtAction();
    void EnableSwipeHitbox();
    void DisableSwipeHitbox();
    void RELEASEROCK();
    void CameraFinish();
    // Starts the chain of death explosions (also by its name, "Explode").
    void StartExplode();
    int GenerateRandomNumber();
    void CreateStals(int rand);

    bool Stunned() const { return stunned_; }
    // The state, for the run report: "wait", "groundPound", "pickUpRock",
    // "swipe", with ", stunned" while stunned, or "dead".
    std::string ReportedState() const override;

private:
    engine::Routine ChooseState();
    engine::Routine GroundPound();
    engine::Routine PickUpRock();
    engine::Routine Swipe();
    engine::Routine HitByRockCR();
    engine::Routine Explode();
    void StartAttack(int n);
    bool stunned_ = false;
};

}  // namespace vorlan
