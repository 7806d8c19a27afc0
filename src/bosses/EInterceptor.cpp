/*
 * Flies a boss that is pulled to a hover point and runs two weapons side by side: a small gun on a
 * repeating timer and a cannon driven by a looping routine. FixedUpdate starts the cannon routine
 * when health gets low, applies the pull, and calls Die once health is gone. LaserStart steps
 * laserState, BigShoot shows the beams and deals the damage for each step, and BigGunAim reads the
 * same state to follow the mech or hold a locked point. After Die the body falls, and its first
 * touch of the ground sets off the blast and the delayed deactivation.
 */
#include "bosses/EInterceptor.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "enemies/Elevator.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemyPools.h"
#include "enemies/IsVisible.h"
#include "enemies/PlayerLink.h"
#include "enemies/TurretCommon.h"
#include "enemies/WalkerLink.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Renderer.h"
#include "presentation/MusicManager.h"

namespace vorlan {

using engine::Vec3;

namespace {
// The lambda is run for its side effect while statics are initialised; the value itself carries
// nothing, and Start names it only so that it counts as used.
const bool kEnum = [] {
    engine::RegisterEnum<EInterceptor::LaserState>({{"None", 0}, {"Aiming", 1}, {"Firing", 2}});
    return true;
}();

const auto reg = engine::RegisterType<EInterceptor>("EInterceptor")
                     .Field("floor", &EInterceptor::floor)
                     .Field("desiredPos", &EInterceptor::desiredPos)
                     .Field("flyForce", &EInterceptor::flyForce)
                     .Field("bulletSpeed", &EInterceptor::bulletSpeed)
                     .Field("bulletDamage", &EInterceptor::bulletDamage)
                     .Field("smallGun", &EInterceptor::smallGun)
                     .Field("smallGunEnd", &EInterceptor::smallGunEnd)
                     .Field("cannon", &EInterceptor::cannon)
                     .Field("cannonGunEnd", &EInterceptor::cannonGunEnd)
                     .Field("laser", &EInterceptor::laser)
                     .Field("redLaser", &EInterceptor::redLaser)
                     .Field("isVisible", &EInterceptor::isVisible)
                     .Field("model", &EInterceptor::model)
                     .Field("aS", &EInterceptor::aS)
                     .Field("dying", &EInterceptor::dying)
                     .Field("laserAS", &EInterceptor::laserAS)
                     .Field("pistolAS", &EInterceptor::pistolAS)
                     .Field("laserCharge", &EInterceptor::laserCharge)
                     .Field("laserFire", &EInterceptor::laserFire)
                     .Field("bossMusic", &EInterceptor::bossMusic)
                     .Field("victory", &EInterceptor::victory)
                     .Op("Shoot", &EInterceptor::Shoot)
                     .Op("BigShoot", &EInterceptor::BigShoot)
                     .Op("ActuallyDie", &EInterceptor::ActuallyDie)
                     .Op("PlayerDied", &EInterceptor::PlayerDied);

float Degrees(Vec3 from, Vec3 to) { return turret::AngleToward(from, to); }

engine::Transform* Of(const engine::ObjectRef& r) {
    engine::Object* o = r.get();
    return o ? &o->transform() : nullptr;
}

void Show(const engine::ObjectRef& r, bool on) {
    if (engine::Object* o = r.get()) o->SetActive(on);
}

// The length child of a beam: its x scale is the beam's length.
void SetLength(const engine::ObjectRef& beam, float x) {
    engine::Transform* t = Of(beam);
    if (!t || t->childCount() == 0) return;
    engine::Transform* len = t->GetChild(0);
    // The scale is read, changed in x and written back, so the child's y and z scales survive.
    Vec3 s = len->localScale();
    s.x = x;
    len->SetLocalScale(s);
}

engine::Quat Facing(Vec3 from, Vec3 to) {
    return engine::Quat::Euler(0, 0, Degrees(from, to));
}
}  // namespace

int EInterceptor::Health() const {
    const EnemyHealth* h = eh.get();
    return h ? h->health : 0;
}

int EInterceptor::MaxHealth() const {
    const EnemyHealth* h = eh.get();
    return h ? h->maxHealth : 0;
}

std::string EInterceptor::Attack() const {
    if (dead || Health() <= 0) return "dead";
    // Before the cannon is unlocked laserState is None and would read as "idle", so this phase has
    // to be told apart first.
    if (!hasBigShot) return "gun";
    switch (laserState) {
        case LaserState::Aiming: return "aiming";
        case LaserState::Firing: return "firing";
        default: return "idle";
    }
}

void EInterceptor::Start() {
    (void)kEnum;
    if (engine::Transform* m = PlayerLink::Mech()) player = &m->gameObject();
    eh = GetComponent<EnemyHealth>();
    rb = GetComponent<engine::Rigidbody2D>();
    if (!desiredPos) desiredPos = world().Find("InterceptorDesiredPos");
    if (MusicManager* music = MusicManager::_instance; music && !bossMusic.empty()) music->LoadNewMusic(bossMusic, true);
}

void EInterceptor::OnEnable() {
    // Cancelling first leaves one timer running however often the object is enabled; a second one
    // would double the rate of fire.
    CancelInvoke("Shoot");
    laserState = LaserState::None;
    Show(laser, false);
    Show(redLaser, false);
    InvokeRepeating("Shoot", kShootFirst, kShootEvery);
}

void EInterceptor::PlayerDied() {
    CancelInvoke("Shoot");
    // This ends LaserStart, and clearing hasBigShot below lets FixedUpdate start it anew. The two
    // belong together: clearing the flag alone would leave two laser cycles running. Health has to
    // be restored beforehand, or the next physics step unlocks the cannon again.
    StopAllRoutines();
    laserState = LaserState::None;
    hasBigShot = false;
    Show(laser, false);
    Show(redLaser, false);
    // The retried fight opens like the first: the small gun comes back.
    if (!dead) InvokeRepeating("Shoot", kShootFirst, kShootEvery);
}

void EInterceptor::Shoot() {
    engine::Transform* m = PlayerLink::Mech();
    // The timer keeps ticking while the boss is off screen or the mech is down; those shots are
    // dropped, not saved up.
    if (!amIVisible || !m || WalkerLink::Health() <= 0) return;
    // The gun jumps to 1.3 times its size, and BigGunAim eases it back to 1 over the following
    // frames.
    if (engine::Transform* g = Of(smallGun)) g->SetLocalScale(Vec3{1, 1, 1} * kGunKick);
    engine::Object* shot = EnemyPools::Take("EnemyBulletRed");
    if (!shot) return;
    if (engine::AudioSource* a = pistolAS.get()) {
        a->pitch = 1 + engine::Random::Range(-0.2f, 0.2f);
        a->Play();
    }
    engine::Transform* muzzle = Of(smallGunEnd);
    shot->transform().SetPosition(muzzle ? muzzle->position() : transform().position());
    if (auto* b = shot->GetComponent<EnemyBullet>()) {
        b->angle = Degrees(transform().position(), m->position());
        b->speed = bulletSpeed;
        b->damage = bulletDamage;
    }
    // Activated last, so that the bullet already has its place, angle, speed and damage when it
    // wakes.
    shot->SetActive(true);
}

void EInterceptor::Update() {
    // Seen when the hull's renderer is on screen.
    if (engine::Object* mo = model.get())
        if (auto* r = mo->GetComponent<engine::Renderer>()) amIVisible = r->isVisible();
    BigGunAim();
}

void EInterceptor::BigGunAim() {
    engine::Transform* m = PlayerLink::Mech();
    engine::Transform* end = Of(cannonGunEnd);
    if (!m || !end) return;
    const float dt = engine::Time::deltaTime();
    const Vec3 from = end->position();
    engine::Transform* c = Of(cannon);
    float angle = 0;
    // While idle the cannon eases toward the mech, covering dt * 8 of the remaining turn: 16 % in
    // a frame of 0.02 s. In the other two states cannon and beams both hold playerLastPosition,
    // which is what lets a moving mech step off the line.
    if (laserState == LaserState::None) {
        angle = Degrees(from, m->position());
        if (c) c->SetRotation(engine::Quat::Slerp(c->rotation(), Facing(c->position(), m->position()), dt * kAimTurn));
    } else {
        angle = Degrees(from, playerLastPosition);
        if (c) c->SetRotation(Facing(c->position(), playerLastPosition));
    }
    for (const engine::ObjectRef* beam : {&laser, &redLaser})
        if (engine::Transform* t = Of(*beam)) {
            // Hidden beams are placed too, so one that BigShoot switches on is already at the
            // muzzle.
            t->SetPosition(end->position());
            t->SetEulerAngles({0, 0, angle});
        }
    if (engine::Transform* g = Of(smallGun)) {
        // The cap keeps a long frame from overshooting: at 0.25 s the share would be 1.5, and it
        // is held at 1.
        g->SetLocalScale(Vec3::Lerp(g->localScale(), {1, 1, 1}, std::min(1.0f, dt * kGunSettle)));
        g->SetRotation(Facing(g->position(), m->position()));
    }
}

void EInterceptor::FixedUpdate() {
    EnemyHealth* h = eh.get();
    if (!h) return;
    // With a maximum of 1000 the limit lies at 550, so health 549 unlocks the cannon and 600 does
    // not. The flag makes sure that one routine is started, not one per physics step.
    if (static_cast<float>(h->maxHealth) * kBigShotBelow > static_cast<float>(h->health) && !hasBigShot) {
        StartRoutine(LaserStart(0));
        hasBigShot = true;
    }
    if (h->health > 0) {
        engine::Rigidbody2D* body = rb.get();
        engine::Transform* station = Of(desiredPos);
        if (body && station) {
            // The pull grows with the distance, like a spring: 2 units away at flyForce 5 gives a
            // force of 10, and at the station it is zero.
            const Vec3 to = (station->position() - transform().position()) * flyForce;
            body->AddForce({to.x, to.y});
        }
        engine::Transform* mt = Of(model);
        engine::Transform* m = PlayerLink::Mech();
        if (mt && m) {
            // The rig is drawn nose to -x in the screen plane: its tilt toward
            // the mech is a turn about z.
            const float tilt = std::clamp((Degrees(mt->position(), m->position()) + 180) * kTiltScale, 0.0f, kTiltMax);
            // An angle of -150 gives (-150 + 180) * 0.2 = 6 degrees; -90 would give 18 and is held
            // at 10. A mech above the nose line, with a negative result, gives no tilt.
            mt->SetLocalEulerAngles({0, 0, tilt});
        }
        return;
    }
    // Reached only with no health left. The turns are a fixed amount per physics step and go on
    // after Die, which the dead flag limits to one call.
    transform().Rotate({0, kSpinY, 0});
    if (!dead) Die();
    transform().Rotate({kSpinX, 0, 0});
}

void EInterceptor::Die() {
    if (dying) dying->Play();
    CancelInvoke("Shoot");
    if (auto* zone = gameObject().GetComponentInChildren<IsVisible>()) zone->UnTrigger();
    if (MusicManager* music = MusicManager::_instance; music && !victory.empty()) {
        music->LoadNewMusic(victory, true);
        // The victory music is to play once, not start over.
        if (engine::AudioSource* src = music->aS.get()) src->loop = false;
    }
    if (engine::Object* lift = world().Find("Elevator"))
        if (auto* el = lift->GetComponent<Elevator>()) {
            // One stage per boss killed: a lift not yet sent to the middle gets that flag, and one
            // already sent there gets the flag for the bottom. With both set, only the timer is
            // reset.
            if (!el->goingToMiddle) el->goingToMiddle = true;
            else if (!el->goingToBottom) el->goingToBottom = true;
            el->timer = 0;
        }
    Show(isVisible, false);
    if (engine::Rigidbody2D* body = rb.get()) {
        // FixedUpdate no longer pulls toward the station, so this gravity brings the wreck down,
        // while the impulse lets it drift toward +x.
        body->gravityScale = kFallGravity;
        body->AddForce({kFallKick, 0}, engine::ForceMode2D::Impulse);
    }
    // Several methods hang on this flag: OnCollisionEnter2D now accepts the crash, LaserStart
    // stays at idle, and PlayerDied no longer restarts the gun.
    dead = true;
}

engine::Routine EInterceptor::LaserStart(int ind) {
    for (;;) {
        if (ind > 2) ind = 0;
        // Set before BigShoot, which acts on the state. One full round lasts 1.2 + 1 + 0.4 = 2.6
        // seconds, and the loop ends only from outside, as by StopAllRoutines in PlayerDied.
        laserState = static_cast<LaserState>(ind);
        BigShoot();
        if (ind == 0) {
            co_await engine::WaitSeconds(kIdleTime);
        } else if (ind == 1) {
            // The point is taken once, at the start of aiming, and kept through the firing step,
            // so the mech has one second to leave the line.
            if (engine::Transform* m = PlayerLink::Mech()) playerLastPosition = m->position();
            co_await engine::WaitSeconds(kAimTime);
        } else {
            co_await engine::WaitSeconds(kFireTime);
        }
        // After firing this gives 3, which the top of the loop turns back to 0. A dead boss keeps
        // returning to 0, where BigShoot does no more than hide the beams.
        ind = dead ? 0 : ind + 1;
    }
}

void EInterceptor::BigShoot() {
    if (!amIVisible) return;
    engine::Transform* end = Of(cannonGunEnd);
    engine::RaycastHit2D hit;
    if (end) {
        const Vec3 from = end->position();
        const Vec3 d = playerLastPosition - from;
        // The ray runs on past the locked point, so a mech that moved further back along the line
        // can still be struck. With the muzzle exactly on that point there is no direction, no
        // cast is made and hit stays empty.
        if (d.x != 0 || d.y != 0) hit = engine::Physics2D::Raycast({from.x, from.y}, {d.x, d.y}, engine::kInfiniteCast, floor);
    }
    engine::Object* struck = hit ? &hit.collider->gameObject() : nullptr;
    const bool ground = struck && struck->layer() == kGroundLayer;
    const bool alive = WalkerLink::Health() > 0;
    switch (laserState) {
        case LaserState::None:
            Show(laser, false);
            Show(redLaser, false);
            break;
        case LaserState::Aiming:
            if (!alive) break;
            Show(redLaser, true);
            if (engine::AudioSource* a = laserAS.get(); a && !laserCharge.empty()) a->PlayOneShot(laserCharge);
            if (ground) SetLength(redLaser, kSightLength);
            break;
        case LaserState::Firing:
            Show(redLaser, false);
            if (!alive) break;
            Show(laser, true);
            if (engine::AudioSource* a = laserAS.get(); a && !laserFire.empty()) a->PlayOneShot(laserFire);
            // A hit 30 units away gives an x scale of 30 / 15 = 2. For other hits the beam keeps
            // the length it had.
            if (ground && struck->name() == "E") SetLength(laser, hit.distance * kBeamScale);
            // LaserStart calls this once per state, so a burst costs the mech 120 at most once,
            // however long the beam stays visible.
            if (struck && struck->CompareTag("Player") && PlayerLink::mechApplyDamage)
                PlayerLink::mechApplyDamage(kBeamDamage);
            break;
    }
}

void EInterceptor::OnCollisionEnter2D(const engine::Collision2D& c) {
    // Ground touched while the boss is still alive does not count as a crash.
    if (!dead || crashed_ || !c.gameObject || c.gameObject->layer() != kGroundLayer) return;
    crashed_ = true;  // a bouncing wreck blows up once
    if (engine::Object* boom = EnemyPools::Take("BigExplosionSansDecal")) {
        boom->transform().SetPosition(transform().position());
        boom->SetActive(true);
        turret::WreckShake(kCrashTrauma);
    }
    if (aS) aS->Play();
    // Only the children vanish now; the object itself stays active until ActuallyDie, 2 seconds
    // later.
    for (engine::Transform* child : transform().children()) child->gameObject().SetActive(false);
    if (auto* poly = GetComponent<engine::PolygonCollider2D>()) poly->SetEnabled(false);
    Invoke("ActuallyDie", kActuallyDieDelay);
}

void EInterceptor::ActuallyDie() { gameObject().SetActive(false); }

}  // namespace vorlan
