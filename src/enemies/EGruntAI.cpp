/*
 * Runs a walking robot that shoots at the mech. Each Update reads the mech's position, advances
 * the firing timer, picks a state from health, distance and ground, and turns it into velocity and
 * animator flags. Shoot, called by that timer or through RemusShoot, takes a flash and a bullet
 * from the pools. Death runs from HurtAction to Die, then by timers to Deactivate and TurnOff. The
 * dead flag is set once and stays set, while myState is worked out again every frame.
 */
#include "enemies/EGruntAI.h"

#include <cmath>
#include <numbers>

#include "enemies/EnemyBullet.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemyPools.h"
#include "enemies/PlayerLink.h"
#include "enemies/WalkerGround.h"
#include "enemies/WalkerLink.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace vorlan {

using engine::Vec2;
using engine::Vec3;

namespace {
// The lambda lets the enum's names be registered ahead of the myState field that uses them.
const auto reg = [] {
    engine::RegisterEnum<EGruntAI::States>({{"walking", 0}, {"stopped", 1}, {"dead", 2}});
    return engine::RegisterType<EGruntAI>("EGruntAI")
        .Field("gunEnd", &EGruntAI::gunEnd)
        .Field("myState", &EGruntAI::myState)
        .Field("bulletSpeed", &EGruntAI::bulletSpeed)
        .Field("bulletDamage", &EGruntAI::bulletDamage)
        .Field("walkSpeed", &EGruntAI::walkSpeed)
        .Field("timeToShoot", &EGruntAI::timeToShoot)
        .Field("repeatRate", &EGruntAI::repeatRate)
        .Field("floorMask", &EGruntAI::floorMask)
        .Field("distToFloor", &EGruntAI::distToFloor)
        .Field("direction", &EGruntAI::direction)
        .Field("regulus", &EGruntAI::regulus)
        .Field("shutDown", &EGruntAI::shutDown)
        .Field("explosion", &EGruntAI::explosion)
        .Field("shoot", &EGruntAI::shoot)
        .Op("Shoot", &EGruntAI::Shoot)
        .Op("HurtAction", &EGruntAI::HurtAction)
        .Op("Die", &EGruntAI::Die)
        .Op("Deactivate", &EGruntAI::Deactivate)
        .Op("TurnOff", &EGruntAI::TurnOff);
}();
const auto remusReg = engine::RegisterType<RemusShoot>("RemusShoot").Op("Shoot", &RemusShoot::Shoot);

constexpr Vec3 kParked{10000, 10000, 10000};
}  // namespace

void EGruntAI::Start() {
    rb = GetComponent<engine::Rigidbody2D>();
    ehealth = GetComponent<EnemyHealth>();
    anim = gameObject().GetComponentInChildren<engine::Animator>();
    aS_ = GetComponent<engine::AudioSource>();
    if (engine::Transform* m = PlayerLink::Mech()) player = &m->gameObject();
    // A muzzle set in data wins over the first child; with neither, Shoot uses the grunt's own
    // position.
    if (!gunEnd && !transform().children().empty()) gunEnd = &transform().children().front()->gameObject();
}

// Looks the mech up afresh on each call, so player goes null as soon as PlayerLink has no mech.
engine::Transform* EGruntAI::Mech() {
    engine::Transform* m = PlayerLink::Mech();
    player = m ? &m->gameObject() : nullptr;
    return m;
}

// Without an EnemyHealth this is 0, so Update picks the dead state and Shoot holds fire.
int EGruntAI::Health() const {
    const EnemyHealth* h = ehealth.get();
    return h ? h->health : 0;
}

bool EGruntAI::IsGrounded() const { return walker::IsGrounded(transform().position(), floorMask, distToFloor); }

void EGruntAI::PlayClip(const std::string& clip, float volume) {
    if (auto* a = aS_.get(); a && !clip.empty()) a->PlayOneShot(clip, volume);
}

void EGruntAI::Update() {
    const Vec3 pos = transform().position();
    // Without a mech the grunt walks its way and holds fire.
    float distSq = 1e12f;
    if (engine::Transform* m = Mech()) {
        const Vec3 d = m->position() - pos;
        // Left squared to compare with kStopDistanceSq: a mech 10 to the left and 9 below gives
        // 181, under 196, so the grunt stops.
        distSq = d.x * d.x + d.y * d.y + d.z * d.z;
        // Either -1 or 0, so the grunt never walks right: at walkSpeed 4 its velocity is -4 with
        // the mech to its left and 0 once the mech is level or past it.
        direction = m->position().x < pos.x ? -1 : 0;
    }

    if (!dead) {
        timeToShoot += engine::Time::deltaTime();
        if (timeToShoot >= repeatRate) {
            // Reset even when Shoot then holds fire, so with a repeatRate of 2 the next try comes
            // 2 seconds later.
            timeToShoot = 0;
            Shoot();
        }
    }

    const bool grounded = IsGrounded();
    // The order ranks death over distance and distance over walking. Off the ground with the mech
    // far away, no branch applies and myState keeps the stopped value set at the end of the
    // previous frame. That last step may also overwrite dead, but this test restores it before the
    // switch.
    if (Health() <= 0) myState = States::dead;
    else if (distSq < kStopDistanceSq) myState = States::stopped;
    else if (grounded) myState = States::walking;

    engine::Animator* a = anim.get();
    engine::Rigidbody2D* body = rb.get();
    switch (myState) {
        case States::dead:
            if (a) a->SetBool("isDead", true);
            break;
        case States::stopped:
            if (body) body->SetVelocity({0, body->velocity().y});
            if (a) a->SetBool("inRange", true);
            break;
        case States::walking:
            if (body) body->SetVelocity({walkSpeed * static_cast<float>(direction), body->velocity().y});
            if (a) a->SetBool("inRange", false);
            break;
    }

    // At a ledge or a wall it halts in its aiming pose.
    if (!grounded) myState = States::stopped;
}

void EGruntAI::Shoot() {
    engine::Transform* m = Mech();
    if (!m) return;
    const Vec3 pos = transform().position();
    const Vec3 mp = m->position();
    // With the mech at x 10, a grunt at 31 may still fire and one at 32 may not. The flag is
    // updated even when another condition below prevents the shot.
    isVisible = !(pos.x > mp.x + kSightAhead);
    if (!regulus || Health() <= 0 || !isVisible || WalkerLink::Health() <= 0 || !(mp.x < pos.x)) return;

    PlayClip(shoot, 0.15f);
    engine::Transform* muzzle = gunEnd ? &gunEnd->transform() : &transform();
    if (engine::Object* flash = EnemyPools::Take("MuzzlePistol")) {
        flash->transform().SetPosition(muzzle->position());
        // The flash points at the mech: 10 to the left and 10 below gives -135 degrees.
        const float deg = std::atan2(mp.y - pos.y, mp.x - pos.x) * 180 / std::numbers::pi_v<float>;
        flash->transform().SetEulerAngles({0, 0, deg});
        flash->SetActive(true);
    }
    engine::Object* shot = EnemyPools::Take("EnemyBulletRed");
    if (!shot) return;
    shot->transform().SetPosition(muzzle->position());
    // Filled in before activation, so the pooled bullet does not start with values from its last
    // use. A bulletSpeed of 5 becomes 1.5.
    if (auto* b = shot->GetComponent<EnemyBullet>()) {
        b->angle = 180;  // straight toward −x, whatever the flash aims at
        b->speed = bulletSpeed * kBulletSpeedScale;
        b->damage = bulletDamage;
    }
    shot->SetActive(true);
}

void EGruntAI::OnCollisionEnter2D(const engine::Collision2D& c) {
    // The wreck stays in place until Deactivate, and testing dead keeps it from burning the mech
    // meanwhile.
    if (dead || !c.gameObject || !c.gameObject->CompareTag("Player")) return;
    if (PlayerLink::mechApplyDamage) PlayerLink::mechApplyDamage(kContactDamage);
    WalkerLink::Burn(kContactKnockback, false, transform().position());
}

void EGruntAI::HurtAction() {
    if (Health() <= 0) Die();
}

void EGruntAI::Die() {
    // Tests dead rather than myState, because Update may already have set myState to dead when
    // health ran out, before this code had run.
    if (dead) return;
    PlayClip(shutDown, 0.12f);
    myState = States::dead;
    if (auto* a = anim.get()) a->SetBool("isDead", true);
    gameObject().SetLayer(engine::Layers::NameToLayer("EnemyIgnorePlayer"));
    if (auto* body = rb.get()) body->SetVelocity({0, body->velocity().y});
    Invoke("Deactivate", kDeactivateDelay);
    WalkerLink::AddSpecial(kSpecialGain);
    dead = true;
}

void EGruntAI::Deactivate() {
    engine::Object* boom = EnemyPools::Take("NormalExplosion");
    PlayClip(explosion, 0.8f);
    // The effect is placed before the grunt is parked, as it takes its position from the grunt.
    // With no effect free, the grunt is still parked and turned off.
    if (boom) {
        boom->transform().SetPosition(transform().position() - Vec3{0, 1, 0});
        boom->SetActive(true);
    }
    transform().SetPosition(kParked);
    Invoke("TurnOff", kTurnOffDelay);
}

void EGruntAI::TurnOff() { gameObject().SetActive(false); }

void RemusShoot::Awake() {
    if (engine::Transform* p = transform().parent()) grunt = p->gameObject().GetComponent<EGruntAI>();
}

// Retries the parent lookup if Awake found no grunt. The shot passes the same conditions as a
// timed one but leaves timeToShoot alone, so the timer keeps its own rhythm.
void RemusShoot::Shoot() {
    if (!grunt) Awake();
    if (auto* g = grunt.get()) g->Shoot();
}

}  // namespace vorlan
