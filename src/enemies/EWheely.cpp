/*
 * Rolls an enemy along the floor and ends it in one of two ways. Explode, reached by the fuse or
 * by touch, can hurt the mech; Die, reached through HurtAction once health is gone, leads to
 * Deactivate, which only shows and sounds a blast. Both ways park the object far off and switch it
 * off later through TurnOff. The steps are chained by timers that name the next method, while
 * goneOff keeps the fuse from being lit twice and dead keeps Die from running twice.
 */
#include "enemies/EWheely.h"

#include "common/GVars.h"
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

using engine::Vec3;

namespace {
// The Op names are the same strings that the Invoke and CancelInvoke calls below use, so a renamed
// method needs both changed.
const auto reg = [] {
    engine::RegisterEnum<EnemyWheely::States>({{"walking", 0}, {"stopped", 1}, {"dead", 2}});
    return engine::RegisterType<EnemyWheely>("EnemyWheely")
        .Field("myState", &EnemyWheely::myState)
        .Field("bulletDamage", &EnemyWheely::bulletDamage)
        .Field("walkSpeed", &EnemyWheely::walkSpeed)
        .Field("bigExplosion", &EnemyWheely::bigExplosion)
        .Field("smallExplosion", &EnemyWheely::smallExplosion)
        .Field("beepbeep", &EnemyWheely::beepbeep)
        .Field("slopeForce", &EnemyWheely::slopeForce)
        .Field("slopeForceRayLength", &EnemyWheely::slopeForceRayLength)
        .Field("floorMask", &EnemyWheely::floorMask)
        .Field("distToFloor", &EnemyWheely::distToFloor)
        .Field("direction", &EnemyWheely::direction)
        .Op("Explode", &EnemyWheely::Explode)
        .Op("HurtAction", &EnemyWheely::HurtAction)
        .Op("Die", &EnemyWheely::Die)
        .Op("Deactivate", &EnemyWheely::Deactivate)
        .Op("TurnOff", &EnemyWheely::TurnOff);
}();

// A spent wheel waits here, still active, so its own audio source is not switched off just as the
// blast sound starts.
constexpr Vec3 kParked{10000, 10000, 10000};

// Squared, to compare with the squared limits without a root. With no mech the result is far above
// both limits, so neither the fuse nor the blast damage is set off.
float DistSqToMech(Vec3 pos) {
    engine::Transform* m = PlayerLink::Mech();
    if (!m) return 1e12f;
    const Vec3 d = m->position() - pos;
    return d.x * d.x + d.y * d.y + d.z * d.z;
}
}  // namespace

void EnemyWheely::Start() {
    rb = GetComponent<engine::Rigidbody2D>();
    ehealth = GetComponent<EnemyHealth>();
    anim = gameObject().GetComponentInChildren<engine::Animator>();
    if (engine::Transform* m = PlayerLink::Mech()) player = &m->gameObject();
    aS = GetComponent<engine::AudioSource>();
}

int EnemyWheely::Health() const {
    const EnemyHealth* h = ehealth.get();
    return h ? h->health : 0;
}

bool EnemyWheely::IsGrounded() const { return walker::IsGrounded(transform().position(), floorMask, distToFloor); }
bool EnemyWheely::OnSlope() const { return walker::OnSlope(transform().position(), floorMask, slopeForceRayLength); }

void EnemyWheely::PlayClip(const std::string& clip, float volume) {
    if (auto* a = aS.get(); a && !clip.empty()) a->PlayOneShot(clip, volume);
}

void EnemyWheely::Update() {
    const float dt = engine::Time::deltaTime();
    // goneOff lets this run once; without it walkSpeed would shrink again every frame. A speed of
    // 4 becomes 3.2.
    if (!dead && !goneOff && DistSqToMech(transform().position()) < kFuseDistanceSq) {
        goneOff = true;
        walkSpeed *= kFuseSlowdown;
        PlayClip(beepbeep, 0.5f);
        Invoke("Explode", kFuseDelay);
    }

    engine::Rigidbody2D* body = rb.get();
    // Scaling the impulse by dt makes it a steady downward force, adding up to slopeForce per
    // second at any frame rate. It presses the wheel onto slopes and back to the floor.
    if (body && (OnSlope() || !IsGrounded())) body->AddForce({0, -slopeForce * dt}, engine::ForceMode2D::Impulse);

    engine::Animator* a = anim.get();
    // This sets only the state and the animation; the layer, the reward and the timer belong to
    // Die. Returning here also stops the rolling speed from being set again.
    if (Health() <= 0) {
        myState = States::dead;
        if (a) a->SetBool("dead", true);
        return;
    }
    switch (myState) {
        case States::dead:
            if (a) a->SetBool("dead", true);
            break;
        case States::walking:
            if (body) {
                const float d = static_cast<float>(direction);
                // With walkSpeed 4, direction -1 gives -4 and direction 1 gives 6. The vertical
                // speed is kept so that falling and the slope push still work.
                const float vx = direction < 0 ? walkSpeed * d : (walkSpeed + kPlusXBoost) * d;
                body->SetVelocity({vx, body->velocity().y});
            }
            if (a) a->SetBool("inRange", false);
            break;
        case States::stopped:
            break;
    }
}

void EnemyWheely::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (!c.gameObject || !c.gameObject->CompareTag("Player")) return;
    goneOff = true;
    // The fuse may already be running, so its timer is dropped before the shorter one starts; both
    // would otherwise call Explode.
    CancelInvoke("Explode");
    Invoke("Explode", kTouchDelay);
}

void EnemyWheely::Explode() {
    engine::Object* boom = EnemyPools::Take("NormalExplosion");
    // Without a pooled effect nothing below happens, neither damage nor parking.
    if (!boom) return;
    PlayClip(smallExplosion, 1);
    const Vec3 pos = transform().position();
    if (DistSqToMech(pos) < kBlastDistanceSq) {
        if (PlayerLink::mechApplyDamage) PlayerLink::mechApplyDamage(bulletDamage);
        WalkerLink::Burn(1, true, pos);
    }
    boom->transform().SetPosition(pos - Vec3{0, 2, 0});
    boom->SetActive(true);
    transform().SetPosition(kParked);
    Invoke("TurnOff", kTurnOffDelay);
    GVars::trauma += kTrauma;
}

void EnemyWheely::HurtAction() {
    // EnemyHealth lowers health before it sends this message, so the hit is already counted.
    if (Health() <= 0) Die();
}

void EnemyWheely::Die() {
    // EnemyHealth goes on sending HurtAction for hits after death. Without this check each would
    // queue another Deactivate and add the special gain again.
    if (dead) return;
    myState = States::dead;
    if (auto* a = anim.get()) a->SetBool("dead", true);
    gameObject().SetLayer(engine::Layers::NameToLayer("EnemyIgnorePlayer"));
    if (auto* body = rb.get()) body->SetVelocity({0, body->velocity().y});
    Invoke("Deactivate", kDeactivateDelay);
    WalkerLink::AddSpecial(kSpecialGain);
    dead = true;
}

void EnemyWheely::Deactivate() {
    engine::Object* boom = EnemyPools::Take("NormalExplosion");
    PlayClip(bigExplosion, 1);
    // Unlike in Explode, a missing effect here does not stop the sound, the parking or the
    // switch-off.
    if (boom) {
        boom->transform().SetPosition(transform().position() - Vec3{0, 2, 0});
        boom->SetActive(true);
    }
    transform().SetPosition(kParked);
    Invoke("TurnOff", kTurnOffDelay);
}

void EnemyWheely::TurnOff() { gameObject().SetActive(false); }

}  // namespace vorlan
