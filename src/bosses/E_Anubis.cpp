/*
 * Flies the boss by a force towards a target point while routines carry out its attacks: each sets
 * the target and the strength of the pull, waits, strikes and ends in Return, which draws another
 * attack. FixedUpdate does the flying and the turning of the laser, so routines only switch things
 * on and off. At zero health HurtAction stops all this, turns the camera on the boss and lets
 * Update set off small blasts. BlowUp, passed up from a child object by AnubisDeathPassUp, then
 * ends the fight and removes the boss.
 */
#include "bosses/E_Anubis.h"

#include <cmath>

#include "enemies/CameraFocus.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemyPools.h"
#include "enemies/IsVisible.h"
#include "enemies/PlayerLink.h"
#include "enemies/WalkerLink.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Renderer.h"
#include "presentation/MusicManager.h"

namespace vorlan {

using engine::Vec2;
using engine::Vec3;

namespace {
const auto reg = engine::RegisterType<E_Anubis>("E_Anubis")
                     .Field("laserLayer", &E_Anubis::laserLayer)
                     .Field("CinemaTestFinish", &E_Anubis::CinemaTestFinish)
                     .Field("gunEnd", &E_Anubis::gunEnd)
                     .Field("rand", &E_Anubis::rand)
                     .Field("normalForce", &E_Anubis::normalForce)
                     .Field("swoopForce", &E_Anubis::swoopForce)
                     .Field("flyForce", &E_Anubis::flyForce)
                     .Field("bulletSpeed", &E_Anubis::bulletSpeed)
                     .Field("bulletDamage", &E_Anubis::bulletDamage)
                     .Field("missilePrefab", &E_Anubis::missilePrefab)
                     .Field("laser", &E_Anubis::laser)
                     .Field("victory", &E_Anubis::victory)
                     .Field("otherIsVisible", &E_Anubis::otherIsVisible)
                     .Field("pos_TopRight", &E_Anubis::pos_TopRight)
                     .Field("pos_Right", &E_Anubis::pos_Right)
                     .Field("pos_Middle", &E_Anubis::pos_Middle)
                     .Field("pos_BottomRight", &E_Anubis::pos_BottomRight)
                     .Field("pos_BottomLeft", &E_Anubis::pos_BottomLeft)
                     .Field("aS", &E_Anubis::aS)
                     .Field("laserCharge", &E_Anubis::laserCharge)
                     .Field("laserShoot", &E_Anubis::laserShoot)
                     .Field("bulletShoot", &E_Anubis::bulletShoot)
                     .Field("dying", &E_Anubis::dying)
                     .Field("smallExplosion", &E_Anubis::smallExplosion)
                     .Field("largeExplosion", &E_Anubis::largeExplosion)
                     .Field("missileShoot", &E_Anubis::missileShoot)
                     .Op("HurtAction", &E_Anubis::HurtAction)
                     .Op("BlowUp", &E_Anubis::BlowUp)
                     .Op("PlayDyingSound", &E_Anubis::PlayDyingSound)
                     .Op("MoveCinemaToPlayer", &E_Anubis::MoveCinemaToPlayer)
                     .Op("ChooseState", &E_Anubis::ChooseState)
                     .Op("Return", &E_Anubis::Return)
                     .Op("Shoot", &E_Anubis::Shoot);
const auto regPass = engine::RegisterType<AnubisDeathPassUp>("AnubisDeathPassUp")
                         .Op("Kill", &AnubisDeathPassUp::Kill)
                         .Op("PlayDeathSound", &AnubisDeathPassUp::PlayDeathSound);

// A heal larger than any mech's health: the mech clamps it to full.
constexpr int kHealAll = 1 << 24;

// The shortest signed turn between two angles, from -180 to 180. From 350 to 10 the plain
// difference is -340, which becomes 20; from 10 to 350 it is 340, which becomes -20.
float DeltaAngle(float from, float to) {
    float d = std::fmod(to - from, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// Sets the body as well as the transform, so that physics does not carry on from the old position.
// The body has no z.
void Place(engine::Object& o, Vec3 at) {
    o.transform().SetPosition(at);
    if (auto* body = o.GetComponent<engine::Rigidbody2D>()) body->SetPosition({at.x, at.y});
}
}  // namespace

void E_Anubis::Awake() { _instance = this; }

// Without a health component this is 0, which HurtAction takes for dead.
int E_Anubis::Health() const {
    const EnemyHealth* h = eh.get();
    return h ? h->health : 0;
}

std::string E_Anubis::ReportedState() const {
    // Asked first, because dead stays true after the final explosion and would hide it.
    if (blownUp_) return "blown up";
    if (dead) return "dying";
    switch (rand) {
        case 0: return "shoot";
        case 1: return "missiles";
        case 2: return "laser";
        default: return "swoop";
    }
}

void E_Anubis::Start() {
    if (engine::Transform* m = PlayerLink::Mech()) player = &m->gameObject();
    eh = GetComponent<EnemyHealth>();
    rb = GetComponent<engine::Rigidbody2D>();
    if (!aS) aS = GetComponent<engine::AudioSource>();
    if (auto* a = gameObject().GetComponentInChildren<engine::Animator>()) anim = a;
    // The laser's first child is the beam itself; LaserRotate stretches it, while the parent gives
    // origin and direction.
    if (engine::Object* l = laser.get(); l && l->transform().childCount() > 0)
        laserChild = &l->transform().GetChild(0)->gameObject();
    // Overrides any flyForce loaded from the scene; only normalForce and swoopForce matter as
    // settings.
    flyForce = normalForce;
    if (missilePrefab)
        for (int i = 0; i < 3; ++i) {
            // Made once and kept inactive; Missiles places and wakes these same objects each time.
            // A failed copy is skipped, so the list can hold fewer than three.
            engine::Object* m = world().Instantiate(missilePrefab, transform().position(), engine::Quat::Identity());
            if (!m) continue;
            // Launched, it pushes away from the boss that fired it.
            m->SendMessage("FiredBy", engine::Value(&gameObject()));
            m->SetActive(false);
            missiles.emplace_back(m);
        }
}

void E_Anubis::OnEnable() {
    ChooseState();
    transform().SetLocalPosition({17, 6, 0});
    if (engine::Rigidbody2D* body = rb.get()) {
        // The starting place is given relative to the parent, but the body wants world
        // coordinates, so the position is read back.
        const Vec3 p = transform().position();
        body->SetPosition({p.x, p.y});
    }
}

int E_Anubis::GenerateRandomNumber() {
    // Draws from 0 to 3 until the attack differs from the last one: after the laser (2) only 0, 1
    // or 3 can follow.
    int n = engine::Random::Range(0, 4);
    while (n == rand) n = engine::Random::Range(0, 4);
    rand = n;
    return n;
}

void E_Anubis::ChooseState() {
    switch (GenerateRandomNumber()) {
        case 0: StartRoutine(ShootAndMove()); break;
        case 1: StartRoutine(Missiles()); break;
        case 2: StartRoutine(Laser()); break;
        default: StartRoutine(Swoop()); break;
    }
}

void E_Anubis::Return() {
    ChooseState();
    // Lets the next laser hurt the mech again.
    laserHit = false;
    flyForce = normalForce;
}

// Copies the position once, so the boss does not follow a point that moves later. A missing point
// leaves the old target in force.
void E_Anubis::Target(const engine::ObjectRef& point) {
    if (engine::Object* p = point.get()) desiredPos = p->transform().position();
}

void E_Anubis::PlayAnim(const char* state) {
    if (engine::Animator* a = anim.get()) a->Play(state);
}

void E_Anubis::Sound(const std::string& clip, float volume, float pitch) {
    engine::AudioSource* a = aS.get();
    if (!a || clip.empty()) return;
    // The pitch stays on the source after a sound, so it is set every time; otherwise the random
    // pitch of a bullet would colour the next clip.
    a->pitch = pitch;
    a->PlayOneShot(clip, volume);
}

void E_Anubis::FixedUpdate() {
    if (dead) {
        // Repeated on every step after death, so a routine started late cannot carry on the
        // attack. The return also ends the pull towards the target.
        StopAllRoutines();
        return;
    }
    LaserRotate();
    FlyToDesired();
}

void E_Anubis::FlyToDesired() {
    engine::Rigidbody2D* body = rb.get();
    if (!body) return;
    // Works like a spring: the pull grows with the distance, so 10 units away at a flyForce of 2
    // gives a force of 20. Nothing here brakes the boss, so settling at the target depends on the
    // body's drag.
    const Vec3 to = (desiredPos - transform().position()) * flyForce;
    body->AddForce({to.x, to.y});
}

void E_Anubis::LaserRotate() {
    engine::Object* l = laser.get();
    if (!l) return;
    engine::Transform& t = l->transform();
    const Vec3 from = t.position();
    const Vec3 dir = t.right();
    // Stops at the first collider in laserLayer, so something in that layer standing before the
    // mech shields it.
    const engine::RaycastHit2D hit =
        engine::Physics2D::Raycast({from.x, from.y}, {dir.x, dir.y}, engine::kInfiniteCast, laserLayer);
    // Runs even while the laser is off, so the beam already has a length when it appears. If the
    // ray meets nothing, the beam keeps its last length.
    if (hit)
        if (engine::Object* c = laserChild.get()) {
            Vec3 s = c->transform().localScale();
            s.x = hit.distance * kBeamScale;
            c->transform().SetLocalScale(s);
        }
    const bool on = l->activeInHierarchy();
    if (on) {
        const float z = t.eulerAngles().z;
        // The angle may be read back in another turn of the circle than the one set, -90 as 270
        // for instance, so the difference is taken the short way round.
        const float d = DeltaAngle(z, kLaserEnd);
        const float step = kLaserTurn * engine::Time::fixedDeltaTime();
        // Lands exactly on kLaserEnd when less than a step is left: with a step of 1 degree and
        // 0.4 to go it moves 0.4. Without that it would swing to and fro around the end.
        t.SetEulerAngles({0, 0, std::fabs(d) <= step ? kLaserEnd : z + (d > 0 ? step : -step)});
    }
    // One beam touches the mech over many steps; laserHit makes it cost damage only once.
    if (hit && on && !laserHit && hit.collider->gameObject().CompareTag("Player")) {
        if (PlayerLink::mechApplyDamage) PlayerLink::mechApplyDamage(kLaserDamage);
        laserHit = true;
    }
}

engine::Routine E_Anubis::ShootAndMove() {
    flyForce = swoopForce;
    Target(pos_TopRight);
    co_await engine::WaitSeconds(1.4f);
    flyForce = normalForce;
    PlayAnim("ShootingGun");
    co_await engine::WaitSeconds(0.1f);
    // Runs beside this routine rather than inside it: five shots take about 0.4 s, so they are out
    // before the wait of 0.6 s ends and the boss moves on.
    StartRoutine(ShootMultiple(5));
    co_await engine::WaitSeconds(0.6f);
    Target(pos_Right);
    co_await engine::WaitSeconds(1.4f);
    PlayAnim("ShootingGun");
    co_await engine::WaitSeconds(0.1f);
    StartRoutine(ShootMultiple(5));
    co_await engine::WaitSeconds(0.7f);
    Return();
}

// Shots 0.1 s apart, as many as asked.
engine::Routine E_Anubis::ShootMultiple(int multiplier) {
    for (; multiplier > 0; --multiplier) {
        Shoot();
        co_await engine::WaitSeconds(0.1f);
    }
}

void E_Anubis::Shoot() {
    engine::Transform* m = PlayerLink::Mech();
    // A burst already under way falls silent once the mech is dead.
    if (!m || WalkerLink::Health() <= 0) return;
    engine::Object* shot = EnemyPools::Take("EnemyBulletRed");
    // With no bullet free the shot is dropped before its sound is played.
    if (!shot) return;
    Sound(bulletShoot, 1, 1 + engine::Random::Range(-0.1f, 0.1f));
    engine::Object* end = gunEnd.get();
    shot->transform().SetPosition(end ? end->transform().position() : transform().position());
    if (auto* b = shot->GetComponent<EnemyBullet>()) {
        const Vec3 me = transform().position(), at = m->position();
        // Aimed from the boss's centre, although the bullet starts at the gun. A mech 10 to the
        // left and 10 below gives -135 degrees.
        b->angle = std::atan2(at.y - me.y, at.x - me.x) * engine::kRad2Deg;
        b->speed = bulletSpeed * 2;
        b->damage = bulletDamage;
    }
    // Switched on last, so the bullet wakes with its place, angle, speed and damage already set.
    shot->SetActive(true);
}

engine::Routine E_Anubis::Missiles() {
    flyForce = swoopForce;
    Target(pos_Middle);
    co_await engine::WaitSeconds(1.3f);
    flyForce = normalForce;
    PlayAnim("Special");
    Sound(laserCharge, 0.6f);
    co_await engine::WaitSeconds(1);
    Sound(missileShoot, 0.6f);
    if (WalkerLink::Health() > 0) {
        const Vec3 me = transform().position();
        // One to the left, one above and one to the right, each a unit from the boss.
        const Vec3 at[3] = {me - Vec3{1, 0, 0}, me + Vec3{0, 1, 0}, me + Vec3{1, 0, 0}};
        // Bounded by the list as well, since Start may have made fewer. A missile destroyed since
        // then is passed over.
        for (size_t i = 0; i < missiles.size() && i < 3; ++i)
            if (engine::Object* m = missiles[i].get()) {
                Place(*m, at[i]);
                m->SetActive(true);
            }
    }
    co_await engine::WaitSeconds(0.6f);
    Return();
}

engine::Routine E_Anubis::Laser() {
    // With no living mech it moves on at once. The draw cannot give the laser twice running, so
    // this does not call itself over and over.
    if (WalkerLink::Health() <= 0) {
        Return();
        co_return;
    }
    flyForce = swoopForce;
    Target(pos_Right);
    Sound(laserCharge, 0.6f);
    co_await engine::WaitSeconds(2);
    PlayAnim("Special");
    Sound(laserShoot, 1);
    if (engine::Object* l = laser.get()) {
        // Turned before it is switched on, so the beam does not start at the angle where the last
        // sweep ended.
        l->transform().SetEulerAngles({0, 0, -180});
        l->SetActive(true);
    }
    co_await engine::WaitSeconds(2);
    if (engine::Object* l = laser.get()) l->SetActive(false);
    Sound(laserCharge, 0.6f);
    // Each of the two sweeps may hurt once, so the mech can be hit twice in one attack.
    laserHit = false;
    co_await engine::WaitSeconds(0.8f);
    PlayAnim("Special");
    Sound(laserShoot, 1);
    if (engine::Object* l = laser.get()) {
        l->transform().SetEulerAngles({0, 0, -90});
        l->SetActive(true);
    }
    co_await engine::WaitSeconds(2);
    if (engine::Object* l = laser.get()) l->SetActive(false);
    Return();
}

engine::Routine E_Anubis::Swoop() {
    // Drifts to the right-hand corner under the pull already set; the change to swoopForce a
    // second later makes the dash to the left.
    Target(pos_BottomRight);
    co_await engine::WaitSeconds(1);
    flyForce = swoopForce;
    PlayAnim("FlyingSwoop");
    Target(pos_BottomLeft);
    co_await engine::WaitSeconds(2);
    Return();
}

void E_Anubis::HurtAction() {
    if (Health() > 0 || dead) return;
    dead = true;
    PlayAnim("Dying");
    if (engine::Transform* m = PlayerLink::Mech()) m->gameObject().SendMessage("FinishAnubis");
    if (engine::Object* zone = otherIsVisible.get()) {
        zone->SetActive(false);
        if (auto* iv = zone->GetComponent<IsVisible>()) iv->chooseZValue = -10;
    }
    if (MusicManager* music = MusicManager::_instance) music->turnOff = true;
    if (!cam) cam = world().FindObjectOfType<CameraFocus>();
    // Holds the camera on the dying boss until BlowUp lets go of it.
    if (CameraFocus* c = cam.get()) {
        c->zDistance = -10;
        c->stickyDistance = -14;
        c->objectOfInterest = &gameObject();
        c->stuck = true;
    }
    if (PlayerLink::mechApplyDamage) {
        PlayerLink::mechApplyDamage(-kHealAll);
        PlayerLink::mechApplyDamage(0);
    }
    // The Laser routine that would switch the beam off is stopped on the next line, so it has to
    // be done here.
    if (engine::Object* l = laser.get()) l->SetActive(false);
    StopAllRoutines();
    // Gathered first and destroyed afterwards, so the world's objects do not change while they are
    // being walked through.
    std::vector<engine::Object*> doomed;
    world().ForEachObject([&](engine::Object& o) {
        if (o.GetComponent("PhoenixMissile")) doomed.push_back(&o);
    });
    for (engine::Object* o : doomed) world().Destroy(o);
}

void E_Anubis::Update() {
    if (!cam) cam = world().FindObjectOfType<CameraFocus>();
    if (!dead) return;
    explosionTimer -= engine::Time::deltaTime();
    auto* box = GetComponent<engine::BoxCollider2D>();
    // BlowUp disables the box, and that ends these small blasts.
    if (explosionTimer > 0 || !box || !box->enabled()) return;
    // Each blast shifts the next gap by one more step: the first is kDeathFirst minus kDeathStep,
    // the third kDeathFirst minus three times kDeathStep. The timer is set before a blast is
    // taken, so an empty pool costs that blast only.
    expOffset += kDeathStep;
    explosionTimer = kDeathFirst - expOffset;
    engine::Object* boom = EnemyPools::Take("NormalExplosionSansDecal");
    if (!boom) return;
    const float r = engine::Random::Range(-0.3f, 0.3f);
    boom->transform().SetPosition(transform().position() + Vec3{r, r, r});
    const auto k = static_cast<float>(engine::Random::Range(0, 360));
    boom->transform().SetEulerAngles({k, k, k});
    boom->SetActive(true);
    Sound(smallExplosion, 0.6f, 1 + engine::Random::Range(-0.2f, 0.2f));
}

void E_Anubis::PlayDyingSound() { Sound(dying, 0.5f); }

void E_Anubis::BlowUp() {
    // A second call from the child would repeat the explosion, the music and the delayed calls.
    if (blownUp_) return;
    blownUp_ = true;
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    Sound(largeExplosion, 1);
    if (engine::Object* boom = EnemyPools::Take("BigExplosionSansDecal")) {
        boom->transform().SetPosition(transform().position());
        boom->transform().SetEulerAngles({0, 0, 40});
        boom->SetActive(true);
    }
    if (CameraFocus* c = cam.get()) {
        c->stickyDistance = -15;
        c->zDistance = -15;
        // Released before the boss is moved far away below, or the camera would have that as its
        // target.
        c->objectOfInterest = nullptr;
        c->stuck = false;
    }
    StopAllRoutines();
    if (MusicManager* music = MusicManager::_instance) {
        music->LoadNewMusic(victory, true);
        if (engine::AudioSource* src = music->aS.get()) src->loop = false;
    }
    std::vector<engine::Renderer*> rends;
    gameObject().GetComponentsInChildren(rends, true);
    for (engine::Renderer* r : rends) r->SetEnabled(false);
    // Goes through this object, so kCinemaDelay has to stay shorter than kDestroyDelay or the boss
    // is gone before the call comes.
    Invoke("MoveCinemaToPlayer", kCinemaDelay);
    Place(gameObject(), {10000, 10000, 10000});
    world().Destroy(&gameObject(), kDestroyDelay);
}

void E_Anubis::MoveCinemaToPlayer() {
    engine::Object* c = CinemaTestFinish.get();
    engine::Transform* m = PlayerLink::Mech();
    if (c && m) c->transform().SetPosition(m->position());
}

void AnubisDeathPassUp::Kill() {
    // The boss must sit on the direct parent; without one the call does nothing.
    if (engine::Transform* p = transform().parent())
        if (auto* a = p->gameObject().GetComponent<E_Anubis>()) a->BlowUp();
}

void AnubisDeathPassUp::PlayDeathSound() {
    if (engine::Transform* p = transform().parent())
        if (auto* a = p->gameObject().GetComponent<E_Anubis>()) a->PlayDyingSound();
}

}  // namespace vorlan
