#pragma once
// The sand shark of Voex, fought twice. It lives under the sand and repeats
// three moves, never the same twice running: a swim across the arena, a
// surfacing salvo of three missiles (then a head-butt if the mech stands
// close), and a leap out of the ground that an eruption gives away. Its body
// hurts only by touch (Burn parts); its missiles cost 20 each.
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
class Collider2D;
class Rigidbody2D;
}  // namespace engine

namespace vorlan {

class EnemyHealth;
class IsVisible;

class ESandShark : public engine::Component, public ReportedBoss {
public:
    // 0 to 2 double as the moves drawn at random; headbutt is never drawn.
    enum class State { swim = 0, shootMissile = 1, launch = 2, headbutt = 3 };

    bool firstTime = true;
    engine::Ref<EnemyHealth> eh;
    State myState = State::swim;
    int rand = 0;
    engine::ObjectRef restSpot, rightSpot, eruptPS;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::ObjectRef player;
    engine::Ref<engine::Animator> anim;
    bool dead = false;
    float swimSpeed = 9;
    engine::TemplateRef missile;
    engine::ObjectRef gunEnd;
    float missileSpeed = 1;
    engine::Ref<IsVisible> CameraStopper;
    engine::Ref<engine::Collider2D> floor;
    float maxX = 725, maxXTwo = 1060;
    int firstHealth = 600, secondHealth = 800;
    std::string victory;
    engine::ObjectRef CinemaEnd;
    engine::ObjectRef model;  // the animated rig; the hull's collider follows its leaps and lunges

    // Where each fight starts, and the heights of its surfacing and eruption.
    static constexpr engine::Vec3 kFirstStart{751.5f, -1.2f, 0}, kSecondStart{1065.5f, -59.2f, 0};
    static constexpr float kSurfaceFirst = -8, kSurfaceSecond = -55;
    static constexpr float kEruptFirst = -2, kEruptSecond = -50;
    static constexpr float kDiveSpeed = 3, kRiseSpeed = 6;
    static constexpr float kAheadOfPlayer = 22, kHeadbuttRange = 5;
    static constexpr float kDeathTrauma = 0.3f, kDestroyDelay = 2.2f, kCinemaDelay = 2;

    void OnEnable() override;
    void FixedUpdate() override;

    void HurtAction();
    void GoBackDown();
    void ChooseState();
    int GenerateRandomNumber();
    void Return();
    void ASDF();
    void Destroy();
    // One missile from `gunEnd`, thrown up and to the left.
    void FireMissile();

    int Health() const;
    std::string ReportedState() const override;

    engine::Routine Swim();
    engine::Routine ShootMissile();
    engine::Routine Launch();
    engine::Routine Headbutt();

private:
    void Velocity(engine::Vec2 v);
    void Gravity(float g);
    void Play(const char* state);
    void Place(engine::Vec3 at);
};

// The shark's missile: it noses along its flight and explodes on the floor,
// on the mech (20) or when shot.
class SandSharkMissile : public engine::Component {
public:
    engine::Ref<engine::AudioSource> aS;
    engine::Ref<engine::Rigidbody2D> rb;
    bool dead = false;
    int damage = 20;
    engine::Vec3 hitPoint;

    static constexpr float kTrauma = 0.1f, kDestroyDelay = 2;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;

    void HurtAction();
    void Explode();
    void Destroy();

private:
    bool started_ = false;
};

}  // namespace vorlan
