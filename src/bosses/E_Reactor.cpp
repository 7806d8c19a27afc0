/*
 * Runs the reactor boss as a chain of routines. OnEnable schedules the first ChangeState, which
 * starts either Laser or Missile, and each of these finishes through Return, which draws the next
 * attack. Both routines stop the chain when they begin without health. HurtAction ends the fight:
 * it stops whatever is running and starts Explode, which hands over to Burst. The laser's two
 * raycasts and the angle of both beams share playerLastPosition, so that field must not change
 * between aiming and firing.
 */
#include "bosses/E_Reactor.h"

#include <algorithm>
#include <cmath>

#include "enemies/EnemyHealth.h"
#include "enemies/IsVisible.h"
#include "enemies/PlayerLink.h"
#include "enemies/TurretCommon.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace vorlan {

using engine::Vec2;
using engine::Vec3;

namespace {
const bool kEnums = [] {
    engine::RegisterEnum<E_Reactor::ShootType>({{"wait", 0}, {"missile", 1}, {"laser", 2}});
    engine::RegisterEnum<E_Reactor::LaserState>({{"None", 0}, {"Aiming", 1}, {"Firing", 2}});
    return true;
}();

const auto reg = engine::RegisterType<E_Reactor>("E_Reactor")
                     .Field("mainGunEnd", &E_Reactor::mainGunEnd)
                     .Field("smallGunEnd", &E_Reactor::smallGunEnd)
                     .Field("pieces", &E_Reactor::pieces)
                     .Field("CameraStopper", &E_Reactor::CameraStopper)
                     .Field("missile", &E_Reactor::missile)
                     .Field("missileSpeed", &E_Reactor::missileSpeed)
                     .Field("aS", &E_Reactor::aS)
                     .Field("laserCharge", &E_Reactor::laserCharge)
                     .Field("laserShoot", &E_Reactor::laserShoot)
                     .Field("missileShoot", &E_Reactor::missileShoot)
                     .Field("smallExplosion", &E_Reactor::smallExplosion)
                     .Field("largeExplosion", &E_Reactor::largeExplosion)
                     .Field("myShootType", &E_Reactor::myShootType)
                     .Field("laserState", &E_Reactor::laserState)
                     .Field("laserLayer", &E_Reactor::laserLayer)
                     .Field("laser", &E_Reactor::laser)
                     .Field("redLaser", &E_Reactor::redLaser)
                     .Op("HurtAction", &E_Reactor::HurtAction)
                     .Op("ChangeState", &E_Reactor::ChangeState)
                     .Op("Return", &E_Reactor::Return)
                     .Op("GetPlayer", &E_Reactor::GetPlayer)
                     .Op("PlayerDied", &E_Reactor::PlayerDied);

void Show(const engine::ObjectRef& r, bool on) {
    if (engine::Object* o = r.get()) o->SetActive(on);
}

// A beam's first child carries its length as its x scale.
void SetLength(const engine::ObjectRef& beam, float x) {
    // The child's y and z scale are read and kept, so only the length changes; a beam without
    // children is left alone.
    engine::Object* o = beam.get();
    if (!o || o->transform().childCount() == 0) return;
    engine::Transform* len = o->transform().GetChild(0);
    Vec3 s = len->localScale();
    s.x = x;
    len->SetLocalScale(s);
}
}  // namespace

// Child order matters here and in Burst: the third child holds the explosions, while the first two
// are the parts Burst hides. An animator already assigned is kept when this object has none of its
// own.
void E_Reactor::Awake() {
    (void)kEnums;
    enemyHealth = GetComponent<EnemyHealth>();
    box = GetComponent<engine::BoxCollider2D>();
    if (transform().childCount() > 2) explosions = &transform().GetChild(2)->gameObject();
    if (auto* a = GetComponent<engine::Animator>()) anim = a;
}

// A missing health component counts as zero, so such a reactor never schedules an attack.
int E_Reactor::Health() const {
    const EnemyHealth* h = enemyHealth.get();
    return h ? h->health : 0;
}

// The order of the tests matters: dead stays true after the burst, so broken_ has to be asked
// first. A laser attack shows through laserState, because Laser leaves myShootType at wait. The
// pause after the last missile still reports "missile", since only the next ChangeState resets it.
std::string E_Reactor::ReportedState() const {
    if (broken_) return "broken";
    if (dead) return "exploding";
    if (laserState == LaserState::Aiming) return "aiming";
    if (laserState == LaserState::Firing) return "firing";
    if (myShootType == ShootType::missile) return "missile";
    return "waiting";
}

void E_Reactor::OnEnable() {
    laserState = LaserState::None;
    Show(laser, false);
    Show(redLaser, false);
    if (Health() > 0) Invoke("ChangeState", kFirstAttack);
}

// Timed calls outlive a switch-off: a reactor switched off by its arena's
// continue must not keep the first attack it had pending.
void E_Reactor::OnDisable() { CancelInvoke("ChangeState"); }

void E_Reactor::Update() {
    // With health gone the beams are hidden on every frame, even if a laser routine has just shown
    // one.
    if (Health() > 0) return;
    Show(laser, false);
    Show(redLaser, false);
}

// Each attack routine calls this through Return as its last step, so the old attack is over when
// the new one starts.
void E_Reactor::ChangeState() {
    myShootType = ShootType::wait;
    if (engine::Random::Range(1, 3) == 2) {
        StartRoutine(Laser());
    } else {
        StartRoutine(Missile());
    }
}

void E_Reactor::Return() {
    ChangeState();
    // Laser raises the pitch to 1.2 for its shot. Both attacks wait 0.1 seconds before their first
    // sound, so that sound already plays at normal pitch.
    if (engine::AudioSource* a = aS.get()) a->pitch = 1;
}

void E_Reactor::GetPlayer() {
    // Without a mech the last known position stays in place, and the beams keep pointing there.
    if (engine::Transform* m = PlayerLink::Mech()) playerLastPosition = m->position();
}

void E_Reactor::Sound(const std::string& clip, float volume) {
    if (engine::AudioSource* a = aS.get(); a && !clip.empty()) a->PlayOneShot(clip, volume);
}

void E_Reactor::PlayAnim(const char* state) {
    if (engine::Animator* a = anim.get()) a->Play(state);
}

engine::Routine E_Reactor::Missile() {
    co_await engine::WaitSeconds(0.1f);
    // Without health the chain of attacks ends here: drawing again at once
    // could start a laser that ends at once, without bound.
    if (Health() <= 0) co_return;
    myShootType = ShootType::missile;
    for (int i = 0; i < 3; ++i) {
        PlayAnim("Reactor_SmallFire");
        Sound(missileShoot, 0.6f);
        Fire();
        // Shots leave at 0.1, 0.6 and 1.1 seconds; the longer wait after the third puts the next
        // draw at 3.1 seconds.
        co_await engine::WaitSeconds(i < 2 ? 0.5f : 2.0f);
    }
    Return();
}

void E_Reactor::Fire() {
    engine::Object* end = smallGunEnd.get();
    if (!missile || !end) return;
    engine::Object* m = world().Instantiate(missile, end->transform().position(), engine::Quat::Identity());
    if (!m) return;
    // The x range is wholly negative, so missiles always go left. At the default speed of 6 the
    // impulse runs from -36 to -6 across and from 0.6 to 1.8 upward.
    if (auto* body = m->GetComponent<engine::Rigidbody2D>())
        body->AddForce(Vec2{engine::Random::Range(-6.0f, -1.0f), engine::Random::Range(0.1f, 0.3f)} * missileSpeed,
                       engine::ForceMode2D::Impulse);
    world().Destroy(m, kMissileLife);
}

void E_Reactor::TurnBeams() {
    engine::Object* end = mainGunEnd.get();
    if (!end) return;
    const Vec3 from = end->transform().position();
    // For a mech 3 units left of and 3 below the gun end, atan2(-3, -3) gives -135 degrees. Both
    // beams get the same angle, so the shot covers the red line.
    const float deg = std::atan2(playerLastPosition.y - from.y, playerLastPosition.x - from.x) * engine::kRad2Deg;
    for (const engine::ObjectRef* beam : {&laser, &redLaser})
        if (engine::Object* b = beam->get()) b->transform().SetEulerAngles({0, 0, deg});
}

engine::Routine E_Reactor::Laser() {
    Show(laser, false);
    Show(redLaser, false);
    GetPlayer();
    // Leaving without calling Return is what ends the chain of attacks.
    if (Health() <= 0) co_return;
    co_await engine::WaitSeconds(0.1f);

    // Aim: the line goes where the mech stands now, and the shot will follow it.
    GetPlayer();
    laserState = LaserState::Aiming;
    PlayAnim("Reactor_ChargeLaser");
    Sound(laserCharge, 0.6f);
    auto cast = [this] {
        engine::RaycastHit2D hit;
        if (engine::Object* end = mainGunEnd.get()) {
            const Vec3 from = end->transform().position();
            const Vec2 d{playerLastPosition.x - from.x, playerLastPosition.y - from.y};
            // A mech exactly at the gun end gives no direction to cast along, so the result stays
            // an empty hit.
            if (d.x != 0 || d.y != 0)
                hit = engine::Physics2D::Raycast({from.x, from.y}, d, engine::kInfiniteCast, laserLayer);
        }
        return hit;
    };
    engine::RaycastHit2D hit = cast();
    TurnBeams();
    Show(redLaser, true);
    // The warning line gets a fixed length when the ray meets ground; only the real beam is
    // measured.
    if (hit && hit.collider->gameObject().layer() == kGroundLayer) SetLength(redLaser, kRedLineScale);
    co_await engine::WaitSeconds(1);

    laserState = LaserState::Firing;
    if (engine::AudioSource* a = aS.get()) a->pitch = 1.2f;
    Sound(laserShoot, 1.4f);
    TurnBeams();
    Show(redLaser, false);
    Show(laser, true);
    hit = cast();
    // The beam reaches what it meets now: the wall behind a mech that stepped away.
    if (hit && hit.collider->gameObject().layer() == kGroundLayer) SetLength(laser, hit.distance * kBeamScale);
    // Damage is tested once, as the shot starts. A mech that enters the beam during the 1.5
    // seconds it stays visible is not hurt by this routine.
    if (hit && hit.collider->gameObject().CompareTag("Player") && PlayerLink::mechApplyDamage)
        PlayerLink::mechApplyDamage(kLaserDamage);
    PlayAnim("Reactor_ShootLaser");
    co_await engine::WaitSeconds(1.5f);

    Show(laser, false);
    Show(redLaser, false);
    laserState = LaserState::None;
    co_await engine::WaitSeconds(1);
    Return();
}

void E_Reactor::HurtAction() {
    // The dead flag lets the death sequence start only once, however often this is called
    // afterwards.
    if (dead || Health() > 0) return;
    dead = true;
    myShootType = ShootType::wait;
    laserState = LaserState::None;
    Show(laser, false);
    Show(redLaser, false);
    CancelInvoke("ChangeState");
    // This must come before Explode is started, or it would stop that routine too. The
    // CancelInvoke above covers a reactor killed before its first attack.
    StopAllRoutines();
    StartRoutine(Explode());
}

// Each pass switches on the first inactive child, and the chain ends when none is left. Five
// children go off from 0.2 to 1.0 seconds, with the burst at 1.2. A child that switched itself off
// early would be picked again and prolong the chain.
engine::Routine E_Reactor::Explode() {
    for (;;) {
        co_await engine::WaitSeconds(kExplosionEvery);
        engine::Object* next = nullptr;
        if (engine::Object* ex = explosions.get())
            for (engine::Transform* c : ex->transform().children())
                if (!c->gameObject().activeSelf()) {
                    next = &c->gameObject();
                    break;
                }
        if (!next) break;
        Sound(smallExplosion, 0.6f);
        next->SetActive(true);
    }
    Burst();
}

void E_Reactor::Burst() {
    if (IsVisible* zone = CameraStopper.get()) zone->UnTrigger();
    // Only the first two children are hidden, so the explosions under the third stay visible.
    for (int i = 0; i < 2 && i < static_cast<int>(transform().childCount()); ++i)
        transform().GetChild(i)->gameObject().SetActive(false);
    Sound(largeExplosion, 1);
    if (engine::BoxCollider2D* b = box.get()) b->SetEnabled(false);
    broken_ = true;
    const Vec3 centre = transform().position() + Vec3{0, 1, 0};
    for (const engine::ObjectRef& ref : pieces) {
        engine::Object* p = ref.get();
        auto* body = p ? p->GetComponent<engine::Rigidbody2D>() : nullptr;
        if (!body) continue;
        // Held in place until now; from here on they fall like any wreck.
        body->bodyType = engine::RigidbodyType2D::Dynamic;
        body->gravityScale = 1;
        // A blast from just above the core, pushed more upward as the lift
        // below it suggests, weaker with distance and nothing past its radius.
        const Vec3 at = p->transform().position();
        const float dist = Vec3::Distance(at, centre);
        if (dist < kBurstRadius) {
            // The push is measured from 3 units below the centre: a piece level with the centre
            // and 3 to its side flies off at 45 degrees. Depth is dropped before normalizing, so
            // it takes nothing from the push in the plane.
            Vec3 dir = at - (centre - Vec3{0, kBurstUp, 0});
            dir.z = 0;
            dir = dir.Normalized();
            // At distance 5 this gives 120 * (1 - 5 / 20) = 90.
            const float strength = kBurstForce * (1 - dist / kBurstRadius);
            body->AddForce(Vec2{dir.x, dir.y} * strength, engine::ForceMode2D::Impulse);
        }
        // Pieces beyond the blast radius still fall and get this random spin.
        body->AddTorque(engine::Random::Range(-1.0f, 1.0f) * kBurstTorque, engine::ForceMode2D::Impulse);
    }
}

}  // namespace vorlan
