/*
 * Runs both fights with the shark as a chain of routines: OnEnable places it, sets its health and
 * starts a swim, and a move ends in Return, which parks it at the rest spot and lets ChooseState
 * start another. The salvo may hand over to the head-butt instead, which then calls Return itself.
 * FixedUpdate keeps the hull on the animated model and adds the sinking speed between moves.
 * HurtAction ends the fight once health is gone. The missiles are separate objects that steer,
 * explode and remove themselves.
 */
#include "bosses/ESandShark.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "enemies/EnemyHealth.h"
#include "enemies/EnemyPools.h"
#include "enemies/IsVisible.h"
#include "enemies/PlayerLink.h"
#include "enemies/TurretCommon.h"
#include "enemies/WalkerLink.h"
#include "common/GVars.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/core/Time.h"
#include "presentation/MusicManager.h"

namespace vorlan {

using engine::Vec2;
using engine::Vec3;

namespace {
// The lambda runs for its side effect, the registration; the bool only gives it something to
// initialise, and OnEnable mentions it so that it counts as used.
const bool kEnum = [] {
    engine::RegisterEnum<ESandShark::State>({{"swim", 0}, {"shootMissile", 1}, {"launch", 2}, {"headbutt", 3}});
    return true;
}();

// The strings given to Invoke further down, "ASDF" and "Destroy", match operations named here, so
// a rename has to change both places.
const auto reg = engine::RegisterType<ESandShark>("ESandShark")
                     .Field("firstTime", &ESandShark::firstTime)
                     .Field("restSpot", &ESandShark::restSpot)
                     .Field("rightSpot", &ESandShark::rightSpot)
                     .Field("eruptPS", &ESandShark::eruptPS)
                     .Field("swimSpeed", &ESandShark::swimSpeed)
                     .Field("missile", &ESandShark::missile)
                     .Field("gunEnd", &ESandShark::gunEnd)
                     .Field("missileSpeed", &ESandShark::missileSpeed)
                     .Field("CameraStopper", &ESandShark::CameraStopper)
                     .Field("floor", &ESandShark::floor)
                     .Field("maxX", &ESandShark::maxX)
                     .Field("maxXTwo", &ESandShark::maxXTwo)
                     .Field("firstHealth", &ESandShark::firstHealth)
                     .Field("secondHealth", &ESandShark::secondHealth)
                     .Field("victory", &ESandShark::victory)
                     .Field("CinemaEnd", &ESandShark::CinemaEnd)
                     .Field("model", &ESandShark::model)
                     .Op("HurtAction", &ESandShark::HurtAction)
                     .Op("GoBackDown", &ESandShark::GoBackDown)
                     .Op("ChooseState", &ESandShark::ChooseState)
                     .Op("Return", &ESandShark::Return)
                     .Op("ASDF", &ESandShark::ASDF)
                     .Op("Destroy", &ESandShark::Destroy);

const auto regMissile = engine::RegisterType<SandSharkMissile>("SandSharkMissile")
                            .Field("damage", &SandSharkMissile::damage)
                            .Op("HurtAction", &SandSharkMissile::HurtAction)
                            .Op("Explode", &SandSharkMissile::Explode)
                            .Op("Destroy", &SandSharkMissile::Destroy);

// Gives null for an empty reference, so callers test the result and skip the step rather than fail
// when a scene object is not set.
engine::Transform* Of(const engine::ObjectRef& r) {
    engine::Object* o = r.get();
    return o ? &o->transform() : nullptr;
}

void Colliders(engine::Object& o, std::vector<engine::Collider2D*>& out) {
    out.clear();
    o.GetComponentsInChildren<engine::Collider2D>(out, true);
}
}  // namespace

// A missing health component reads as 0, the same as dead, so HurtAction would then go through
// with the death.
int ESandShark::Health() const {
    const EnemyHealth* h = eh.get();
    return h ? h->health : 0;
}

std::string ESandShark::ReportedState() const {
    if (dead) return "dead";
    switch (myState) {
        case State::swim: return "swim";
        case State::shootMissile: return "shootMissile";
        case State::launch: return "launch";
        case State::headbutt: return "headbutt";
    }
    return "swim";
}

void ESandShark::OnEnable() {
    (void)kEnum;
    // Runs before rb is filled in below, which is why Place can look the body up for itself.
    Place(firstTime ? kFirstStart : kSecondStart);
    eh = GetComponent<EnemyHealth>();
    if (EnemyHealth* h = eh.get()) h->health = firstTime ? firstHealth : secondHealth;
    rb = GetComponent<engine::Rigidbody2D>();
    if (engine::Transform* m = PlayerLink::Mech()) player = &m->gameObject();
    anim = gameObject().GetComponentInChildren<engine::Animator>(true);
    // The eruption effect waits at the rest spot until Launch needs it.
    if (engine::Transform* e = Of(eruptPS))
        if (engine::Transform* rest = Of(restSpot)) e->SetPosition(rest->position());
    // The opening move is fixed, not drawn. As rand starts at 0, the number of the swim, the first
    // draw after it gives 1 or 2.
    myState = State::swim;
    StartRoutine(Swim());

    std::vector<engine::Collider2D*> mine;
    Colliders(gameObject(), mine);
    std::vector<engine::Collider2D*> mech;
    if (engine::Object* p = player.get()) Colliders(*p, mech);
    for (engine::Collider2D* c : mine) {
        // Applies to triggers and solid colliders alike, so the floor never holds the shark up;
        // the mech is ignored only by the solid ones, which leaves touch damage working.
        if (engine::Collider2D* f = floor.get()) engine::Physics2D::IgnoreCollision(c, f);
        // The body hurts by its burning touch, not by shoving the mech about.
        if (!c->isTrigger)
            for (engine::Collider2D* m : mech) engine::Physics2D::IgnoreCollision(c, m);
    }
}

// Its body is kinematic, so it passes through all the ground and walls of the
// arena, not only the floor it swims in; the sinking gravity is applied here.
void ESandShark::FixedUpdate() {
    // The hull is on this object (where shots find the health), the leap and
    // the head-butt are the model's: the hull goes with the model.
    if (const engine::Transform* m = Of(model))
        if (auto* hull = GetComponent<engine::PolygonCollider2D>()) {
            // The model's local position serves as the offset only while the model is a direct
            // child of this object. Writing it only on a change spares the collider needless
            // updates.
            const Vec3 at = m->localPosition();
            if (hull->offset.x != at.x || hull->offset.y != at.y) hull->offset = {at.x, at.y};
        }
    engine::Rigidbody2D* body = rb.get();
    // A body that is not kinematic gets its gravity from the physics step, so adding it here as
    // well would count it twice. A scale of 0 means no sinking is wanted.
    if (!body || !body->isKinematic() || body->gravityScale == 0) return;
    // A change of speed for one step: with the scale of 2 that the salvo sets, one second of steps
    // adds twice the world gravity.
    const Vec2 g = engine::Physics2D::gravity() * (body->gravityScale * engine::Time::fixedDeltaTime());
    body->SetVelocity(body->velocity() + g);
}

// Moves transform and body together, so that neither pulls the other back to the old place. Only
// the transform keeps the z.
void ESandShark::Place(Vec3 at) {
    transform().SetPosition(at);
    if (engine::Rigidbody2D* body = rb.get() ? rb.get() : GetComponent<engine::Rigidbody2D>()) {
        body->SetPosition({at.x, at.y});
        body->WakeUp();
    }
}

void ESandShark::Velocity(Vec2 v) {
    if (engine::Rigidbody2D* body = rb.get()) {
        body->SetVelocity(v);
        body->WakeUp();
    }
}

void ESandShark::Gravity(float g) {
    if (engine::Rigidbody2D* body = rb.get()) body->gravityScale = g;
}

void ESandShark::Play(const char* state) {
    if (engine::Animator* a = anim.get()) a->Play(state, -1, 0);
}

// Draws 0, 1 or 2 again and again until it differs from the last move, then remembers it. After a
// salvo (1) only 0 or 2 can come out.
int ESandShark::GenerateRandomNumber() {
    int n = engine::Random::Range(0, 3);
    while (n == rand) n = engine::Random::Range(0, 3);
    rand = n;
    return n;
}

void ESandShark::ChooseState() {
    const int n = GenerateRandomNumber();
    myState = static_cast<State>(n);
    if (n == 0) StartRoutine(Swim());
    else if (n == 1) StartRoutine(ShootMissile());
    else StartRoutine(Launch());
}

// Clears what the last move left behind, above all the gravity of 2 from the salvo, before the
// next one begins. Parking comes before the draw because Launch takes the x of its eruption from
// where the body stands.
void ESandShark::Return() {
    Velocity({0, 0});
    Gravity(0);
    if (engine::Transform* rest = Of(restSpot)) Place(rest->position());
    ChooseState();
}

void ESandShark::GoBackDown() {
    // The state check keeps a call that arrives during another move from pushing the shark
    // sideways.
    if (myState == State::swim) Velocity({-swimSpeed, -kDiveSpeed});
}

engine::Routine ESandShark::Swim() {
    Play("swim");
    if (engine::Transform* right = Of(rightSpot)) Place(right->position());
    co_await engine::WaitSeconds(0.1f);
    // At the default speed of 9 it covers 27 units in these 3 s, then 12.6 more while diving 4.2
    // in the last 1.4 s.
    Velocity({-swimSpeed, 0});
    co_await engine::WaitSeconds(3);
    Velocity({-swimSpeed, -kDiveSpeed});
    co_await engine::WaitSeconds(1.4f);
    Return();
}

engine::Routine ESandShark::ShootMissile() {
    co_await engine::WaitSeconds(0.1f);
    const engine::Transform* m = Of(player);
    const float px = m ? m->position().x : transform().position().x;
    // Surfaces 22 units to the right of the mech, but not past the arena's limit. In the first
    // fight, with maxX at 725, a mech at 700 gives 722 and one at 710 gives 725 instead of 732.
    const float x = std::min(px + kAheadOfPlayer, firstTime ? maxX : maxXTwo);
    Place({x, firstTime ? kSurfaceFirst : kSurfaceSecond, 0});
    // Rises at 6 for 0.89 s, about 5.3 units: from -8 to about -2.7 in the first fight.
    Velocity({0, kRiseSpeed});
    co_await engine::WaitSeconds(0.89f);
    Velocity({0, 0});
    co_await engine::WaitSeconds(0.5f);
    Play("cannonfire");
    // The three shots leave on successive frames from the same muzzle; their random impulses
    // spread them.
    FireMissile();
    co_await engine::NextFrame();
    FireMissile();
    co_await engine::NextFrame();
    FireMissile();
    co_await engine::WaitSeconds(2);
    if (const engine::Transform* p = Of(player)) {
        const Vec3 d = p->position() - transform().position();
        if (std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z) < kHeadbuttRange) {
            myState = State::headbutt;
            StartRoutine(Headbutt());
            // Headbutt calls Return when it is done. Going on here would call it a second time and
            // leave two chains of moves running side by side.
            co_return;
        }
    }
    // FixedUpdate turns this scale into a growing downward speed for the next second, until Return
    // sets it back to 0.
    Gravity(2);
    co_await engine::WaitSeconds(1);
    Return();
}

void ESandShark::FireMissile() {
    if (!missile) return;
    const engine::Transform* end = Of(gunEnd);
    const Vec3 at = end ? end->position() : transform().position();
    engine::Object* shot = world().Instantiate(*missile.tmpl, at, engine::Quat::Identity());
    if (!shot) return;
    // Born inside the hull: it must not strike its own shark.
    std::vector<engine::Collider2D*> mine, its;
    Colliders(gameObject(), mine);
    Colliders(*shot, its);
    for (engine::Collider2D* a : mine)
        for (engine::Collider2D* b : its) engine::Physics2D::IgnoreCollision(a, b);
    // Negative x and positive y throw it up and to the left; both are scaled by missileSpeed, so a
    // higher value changes the strength but not the range of directions.
    const float ix = engine::Random::Range(-2.0f, -0.8f);
    const float iy = engine::Random::Range(0.8f, 1.5f);
    if (auto* body = shot->GetComponent<engine::Rigidbody2D>())
        body->AddForce(Vec2{ix, iy} * missileSpeed, engine::ForceMode2D::Impulse);
}

engine::Routine ESandShark::Headbutt() {
    Play("headbutt");
    co_await engine::WaitSeconds(1.8f);
    Return();
}

engine::Routine ESandShark::Launch() {
    co_await engine::WaitSeconds(0.2f);
    // The effect stands above the shark for 1.2 s as the warning, then goes back to the rest spot
    // just as the leap starts.
    if (engine::Transform* e = Of(eruptPS))
        e->SetPosition({transform().position().x, firstTime ? kEruptFirst : kEruptSecond, 0});
    co_await engine::WaitSeconds(1.2f);
    Play("launchfromground");
    if (engine::Transform* e = Of(eruptPS))
        if (engine::Transform* rest = Of(restSpot)) e->SetPosition(rest->position());
    co_await engine::WaitSeconds(4);
    Return();
}

void ESandShark::HurtAction() {
    // Lets only the first call at zero health through, so the music, the explosion and the delayed
    // calls happen once.
    if (Health() > 0 || dead) return;
    dead = true;
    Play("death");
    if (IsVisible* zone = CameraStopper.get()) zone->UnTrigger();
    // Only the second fight plays the victory and brings the ending.
    if (!firstTime) {
        if (MusicManager* music = MusicManager::_instance) {
            if (!victory.empty()) music->LoadNewMusic(victory, true);
            if (engine::AudioSource* src = music->aS.get()) src->loop = false;
        }
        // Due at 2 s, before Destroy switches this object off at 2.2 s.
        Invoke("ASDF", kCinemaDelay);
    }
    engine::Object* boom = EnemyPools::Take("BigExplosionSansDecal");
    WalkerLink::AddSpecial(0.1f);
    if (!boom) return;  // no explosion free: it stays in its death pose
    boom->transform().SetPosition(transform().position());
    boom->SetActive(true);
    // Must follow the placing of the explosion, which takes its position from the shark.
    Place({10000, 10000, 0});
    Invoke("Destroy", kDestroyDelay);
    turret::WreckShake(kDeathTrauma);
}

void ESandShark::ASDF() {
    engine::Transform* end = Of(CinemaEnd);
    const engine::Transform* m = Of(player);
    if (end && m) end->SetPosition(m->position());
}

void ESandShark::Destroy() { gameObject().SetActive(false); }

// ------------------------------------------------------------------ missile

void SandSharkMissile::Start() {
    if (started_) return;
    started_ = true;
    aS = GetComponent<engine::AudioSource>();
    rb = GetComponent<engine::Rigidbody2D>();
}

// Zero stands for "no contact yet"; Explode reads it that way.
void SandSharkMissile::OnEnable() { hitPoint = {0, 0, 0}; }

void SandSharkMissile::Update() {
    engine::Rigidbody2D* body = rb.get();
    if (!body) return;
    const Vec2 v = body->velocity();
    // The angle of flight in degrees: a velocity of (-1, 1) gives 135, up and to the left. At a
    // standstill it gives 0.
    const float deg = std::atan2(v.y, v.x) * 180 / std::numbers::pi_v<float>;
    transform().SetRotation(engine::Quat::Euler(0, 0, deg));
}

void SandSharkMissile::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (!c.gameObject) return;
    const int layer = c.gameObject->layer();
    const bool onFloor = layer == engine::Layers::NameToLayer("Floor");
    const bool onMech = layer == engine::Layers::NameToLayer("Player");
    if (!onFloor && !onMech) return;
    const Vec2 p = c.GetContact(0).point;
    // Set before Explode, which puts the blast at this contact point; a missile that was shot has
    // none and blows up where it is.
    hitPoint = {p.x, p.y, 0};
    Explode();
    dead = true;
    if (onMech && PlayerLink::mechApplyDamage) PlayerLink::mechApplyDamage(damage);
}

void SandSharkMissile::HurtAction() {
    if (dead) return;
    Explode();
    dead = true;
}

void SandSharkMissile::Explode() {
    engine::Object* boom = EnemyPools::Take("NormalExplosion");
    if (!boom) return;
    const bool none = hitPoint.x == 0 && hitPoint.y == 0 && hitPoint.z == 0;
    boom->transform().SetPosition(none ? transform().position() : hitPoint);
    boom->SetActive(true);
    GVars::trauma += kTrauma;
    // Out of sight at once, after the blast has taken its place, while the object itself lasts
    // until the delayed Destroy.
    transform().SetPosition({5000, 5000, 0});
    if (engine::Rigidbody2D* body = rb.get()) body->SetPosition({5000, 5000});
    Invoke("Destroy", kDestroyDelay);
}

void SandSharkMissile::Destroy() { engine::Destroy(&gameObject()); }

}  // namespace vorlan
