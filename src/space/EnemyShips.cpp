/*
 * Runs the enemy ships of the flying stage, from the triggers that spawn them to their shots and
 * deaths. A wave generator hands its spline and itself to the ships it makes; the walker then
 * moves them, and a killed ship reports back so the generator can pay the wave bonus. Sine and
 * hiding ships steer themselves and share FireAtShip, which draws bullets and flashes from the
 * pool. Much of the control flow goes through Invoke and SendMessage, so the registered operation
 * names must match the strings used there. The player's ship is found through
 * SpaceShipMovement::_instance, which may be null.
 */
#include "space/EnemyShips.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "common/BulletPooler.h"
#include "enemies/EnemyBullet.h"
#include "enemies/EnemyHealth.h"
#include "platform/app/DevTools.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "space/SpaceShipMovement.h"

namespace vorlan {

using engine::Vec3;

namespace {

// The lambda exists for its side effect: initialising the constant registers the enum's names
// during static initialisation.
const bool kEnum = [] {
    engine::RegisterEnum<EnemyShipHidey::HideyStates>({{"Normal", 0}, {"Dashing", 1}});
    return true;
}();

const auto regSpline = engine::RegisterType<BezierSpline>("BezierSpline").Field("points", &BezierSpline::points);

const auto regWalker = engine::RegisterType<SplineWalker>("SplineWalker")
                           .Field("spline", &SplineWalker::spline)
                           .Field("duration", &SplineWalker::duration)
                           .Field("progress", &SplineWalker::progress)
                           .Field("lookForward", &SplineWalker::lookForward);

// The operation "CheckKids" is bound to CheckKidsAt, the wrapper that unpacks a Value into a
// position; code in C++ calls CheckKids directly.
const auto regGen = engine::RegisterType<EnemyShipGenerator>("EnemyShipGenerator")
                        .Field("shipPrefab", &EnemyShipGenerator::shipPrefab)
                        .Field("noToCreate", &EnemyShipGenerator::noToCreate)
                        .Field("timeBetweenCreation", &EnemyShipGenerator::timeBetweenCreation)
                        .Field("bezierSpline", &EnemyShipGenerator::bezierSpline)
                        .Field("duration", &EnemyShipGenerator::duration)
                        .Field("bonusSprite", &EnemyShipGenerator::bonusSprite)
                        .Op("Create", &EnemyShipGenerator::Create)
                        .Op("CheckKids", &EnemyShipGenerator::CheckKidsAt);

const auto regShip1 = engine::RegisterType<E_SpaceShip1>("E_SpaceShip1")
                          .Field("esg", &E_SpaceShip1::esg)
                          .Field("explosionPrefab", &E_SpaceShip1::explosionPrefab)
                          .Field("dead", &E_SpaceShip1::dead)
                          .Op("HurtAction", &E_SpaceShip1::HurtAction);

const auto regNormalGen = engine::RegisterType<EnemyShipNormalGenerator>("EnemyShipNormalGenerator")
                              .Field("shipPrefab", &EnemyShipNormalGenerator::shipPrefab);

// "Shoot" is called by the repeating timer set in Start, and "TurnOnShoot" is sent by
// EnemyShipNormalGenerator.
const auto regSine = engine::RegisterType<ShipSineMove>("ShipSineMove")
                         .Field("MoveSpeed", &ShipSineMove::MoveSpeed)
                         .Field("frequency", &ShipSineMove::frequency)
                         .Field("magnitude", &ShipSineMove::magnitude)
                         .Field("canShoot", &ShipSineMove::canShoot)
                         .Field("explosionPrefab", &ShipSineMove::explosionPrefab)
                         .Field("gunEnd", &ShipSineMove::gunEnd)
                         .Field("bulletSpeed", &ShipSineMove::bulletSpeed)
                         .Field("bulletDamage", &ShipSineMove::bulletDamage)
                         .Op("TurnOnShoot", &ShipSineMove::TurnOnShoot)
                         .Op("Shoot", &ShipSineMove::Shoot)
                         .Op("HurtAction", &ShipSineMove::HurtAction);

const auto regHidey = engine::RegisterType<EnemyShipHidey>("EnemyShipHidey")
                          .Field("explosionPrefab", &EnemyShipHidey::explosionPrefab)
                          .Field("bulletDamage", &EnemyShipHidey::bulletDamage)
                          .Field("bulletSpeed", &EnemyShipHidey::bulletSpeed)
                          .Field("gunEnd", &EnemyShipHidey::gunEnd)
                          .Op("Dodge", &EnemyShipHidey::Dodge)
                          .Op("LeaveDashState", &EnemyShipHidey::LeaveDashState)
                          .Op("HurtAction", &EnemyShipHidey::HurtAction);

const auto regHideyTrigger = engine::RegisterType<HideyTrigger>("HideyTrigger");

constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;
// Explosions of the ships stand upright in the art's frame.
const engine::Quat kExplosionTurn = engine::Quat::Euler(-90, 0, 0);

engine::Object* ShipObject() {
    SpaceShipMovement* s = SpaceShipMovement::_instance;
    return s ? &s->gameObject() : nullptr;
}

void Explode(engine::World& w, const engine::TemplateRef& t, Vec3 at) {
    if (t) w.Instantiate(t, at, kExplosionTurn);
}

// The spline objects of the scene, for the dev overlay.
const bool kSplineInfo = [] {
    engine::DevTools::AddInfo([](engine::World& w, std::vector<std::string>& lines) {
        std::vector<EnemyShipGenerator*> gens;
        // The flag includes inactive generators, so waves that are switched off are counted as
        // well.
        w.FindObjectsOfType(gens, true);
        int sent = 0, waiting = 0;
        // The conditional picks which counter to raise. A generator counts as sent once Create has
        // run for the first time, even if more of its ships are still to come.
        for (EnemyShipGenerator* g : gens) (g->number > 0 ? sent : waiting) += 1;
        if (!gens.empty())
            lines.push_back("ship waves: " + std::to_string(sent) + " sent, " + std::to_string(waiting) +
                            " waiting (paths drawn in violet)");
    });
    return true;
}();

}  // namespace

// ---------------------------------------------------------------- spline

int BezierSpline::Locate(float& t) const {
    const int n = CurveCount();
    t = std::clamp(t, 0.0f, 1.0f);
    // The end of the path belongs to the last curve at t = 1; without this case, scaling would
    // give index n and then a local t of 1 or 0 depending on the clamp.
    if (t >= 1) {
        t = 1;
        return n - 1;
    }
    const float scaled = t * static_cast<float>(n);
    const int i = std::min(static_cast<int>(scaled), n - 1);
    t = scaled - static_cast<float>(i);
    return i;
}

Vec3 BezierSpline::GetPoint(float t) const {
    // Fewer than four points make no curve, so the result is the first point, or the object's own
    // position when the list is empty.
    if (CurveCount() == 0) return points.empty() ? transform().position() : transform().TransformPoint(points[0]);
    // Locate changes t, so it has to run before u is computed. Curve i starts at point 3i, and
    // neighbouring curves share their joint: curve 0 uses points 0 to 3, curve 1 uses 3 to 6.
    const int i = Locate(t) * 3;
    const float u = 1 - t;
    const Vec3 p = points[static_cast<size_t>(i)] * (u * u * u) + points[static_cast<size_t>(i) + 1] * (3 * u * u * t) +
                   points[static_cast<size_t>(i) + 2] * (3 * u * t * t) + points[static_cast<size_t>(i) + 3] * (t * t * t);
    return transform().TransformPoint(p);
}

// The first derivative of the same cubic, turned into world space and cut to unit length, so it
// gives a heading and not a speed. Without a curve it answers +x.
Vec3 BezierSpline::GetDirection(float t) const {
    if (CurveCount() == 0) return {1, 0, 0};
    const int i = Locate(t) * 3;
    const float u = 1 - t;
    const Vec3 d = (points[static_cast<size_t>(i) + 1] - points[static_cast<size_t>(i)]) * (3 * u * u) +
                   (points[static_cast<size_t>(i) + 2] - points[static_cast<size_t>(i) + 1]) * (6 * u * t) +
                   (points[static_cast<size_t>(i) + 3] - points[static_cast<size_t>(i) + 2]) * (3 * t * t);
    return transform().TransformDirection(d).Normalized();
}

std::vector<Vec3> BezierSpline::Sample(int n) const {
    std::vector<Vec3> out;
    // At least one step, which keeps the division below from being by zero.
    n = std::max(n, 1);
    for (int k = 0; k <= n; ++k) out.push_back(GetPoint(static_cast<float>(k) / static_cast<float>(n)));
    return out;
}

void BezierSpline::Start() {
    // Under --dev the path shows as a thin line, so a level maker sees where a wave will fly.
    if (!world().FindSubsystem<engine::DevTools>() || GetComponent<engine::LineRenderer>()) return;
    // An object that already has a line renderer never gets here, so its own line is left as it
    // was. Sample(48) gives 49 points.
    auto* line = gameObject().AddComponent<engine::LineRenderer>();
    line->positions = Sample(48);
    line->startWidth = line->endWidth = 0.08f;
    line->startColor = line->endColor = engine::Color{0.75f, 0.45f, 1, 0.55f};
    line->sortingOrder = 90;
}

// ---------------------------------------------------------------- walker

void SplineWalker::Update() {
    // A duration of zero or less becomes a millisecond, which avoids dividing by zero and finishes
    // the path almost at once. With a duration of 5, a frame of 0.02 seconds adds 0.004 to
    // progress.
    const float d = duration > 0 ? duration : 1e-3f;
    progress += engine::Time::deltaTime() / d;
    if (progress > 1) {
        progress = 1;
        gameObject().SetActive(false);
    }
    BezierSpline* s = spline.get();
    if (!s) return;
    const Vec3 at = s->GetPoint(progress);
    transform().SetPosition(at);
    // The turn goes to the child, so the walker's own rotation stays untouched. Without a child
    // there is nothing to turn.
    if (lookForward && transform().childCount() > 0) {
        // The art's nose is its local +x: turn the first child about z to the path's tangent.
        const Vec3 dir = s->GetDirection(progress);
        transform().GetChild(0)->SetEulerAngles({0, 0, std::atan2(dir.y, dir.x) * kRadToDeg});
    }
}

// Rewinding here lets an object that is enabled again fly the path from its start.
void SplineWalker::OnDisable() { progress = 0; }

// ---------------------------------------------------------------- wave generator

void EnemyShipGenerator::Awake() {
    // A spline set in the data wins; otherwise the first one found on this object or below it is
    // used, inactive ones included.
    if (!bezierSpline) bezierSpline = gameObject().GetComponentInChildren<BezierSpline>(true);
}

void EnemyShipGenerator::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag("PlayerSpace")) Invoke("Create", 0);
}

// Makes one ship and queues itself for the next until noToCreate is reached. number rises on the
// final, empty call too: with noToCreate = 3, the calls at 0, 1 and 2 make ships, and the fourth
// makes none and leaves number at 4. Entering the trigger after that makes no further ships.
void EnemyShipGenerator::Create() {
    if (number < noToCreate && shipPrefab) {
        // The ship is made far outside the stage so that it isn't seen at a wrong spot before its
        // walker's first Update puts it on the path.
        engine::Object* ship =
            world().Instantiate(shipPrefab, Vec3{10000, 10000, 10000}, engine::Quat::Identity());
        if (ship) {
            if (SplineWalker* w = ship->GetComponent<SplineWalker>()) {
                w->spline = bezierSpline;
                w->duration = duration;
            }
            // This link back is how a killed ship finds the generator that keeps count of its
            // wave.
            if (E_SpaceShip1* e = ship->GetComponent<E_SpaceShip1>()) e->esg = this;
            babies.emplace_back(ship);
        }
        Invoke("Create", timeBetweenCreation);
    }
    number += 1;
}

// A handle that no longer resolves counts as inactive, so destroyed ships don't hold back the
// bonus. An empty list is also true.
bool EnemyShipGenerator::allInActive() const {
    return std::none_of(babies.begin(), babies.end(), [](const engine::ObjectRef& b) {
        const engine::Object* o = b.get();
        return o && o->activeInHierarchy();
    });
}

// Pays the wave bonus where the last ship fell: the optional pickup, and 100 credits if the
// player's ship exists.
void EnemyShipGenerator::CheckKids(Vec3 position) {
    if (!allInActive()) return;
    if (bonusSprite) world().Instantiate(bonusSprite, position, engine::Quat::Identity());
    if (SpaceShipMovement* s = SpaceShipMovement::_instance) s->AddCredits(kBonus);
}

// Kills on the first call without reading a health value, unlike the sine and hiding ships. The
// dead flag keeps a second hit from exploding the ship or asking for the bonus again.
void E_SpaceShip1::HurtAction() {
    if (dead) return;
    dead = true;
    const Vec3 at = transform().position();
    Explode(world(), explosionPrefab, at);
    // The ship must be inactive before CheckKids runs; otherwise it would still count as alive and
    // its own wave could never pay out.
    gameObject().SetActive(false);
    if (EnemyShipGenerator* g = esg.get()) g->CheckKids(at);
}

// ---------------------------------------------------------------- sine ships

void EnemyShipNormalGenerator::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("PlayerSpace") || !shipPrefab) return;
    // The spawn point lies 32 units to the right of the trigger and up to 3 above or below it.
    // TurnOnShoot follows at once because ShipSineMove reads canShoot in Start, and setting it
    // later would start no timer.
    const Vec3 at = transform().position() + Vec3{kAhead, engine::Random::Range(-kSpreadY, kSpreadY), 0};
    if (engine::Object* ship = world().Instantiate(shipPrefab, at, engine::Quat::Identity()))
        ship->SendMessage("TurnOnShoot");
}

// The bullet's place and its angle come from different points: it appears at gunEnd, but the aim
// is taken from `from`. A missing gunEnd leaves the position as the pool gave it, and an empty
// pool skips the bullet or the flash alone.
void FireAtShip(const engine::ObjectRef& gunEnd, Vec3 from, float speed, int damage) {
    engine::Object* ship = ShipObject();
    engine::Object* end = gunEnd.get();
    if (engine::Object* shot = BulletPooler::Take("EnemyBulletRed")) {
        if (end) shot->transform().SetPosition(end->transform().position());
        if (EnemyBullet* b = shot->GetComponent<EnemyBullet>()) {
            const Vec3 target = ship ? ship->transform().position() : from;
            // For a shooter at (20, 4) and a player at (0, 0), the differences are -4 and 0 + 3 -
            // 20 = -17, an angle of about -167 degrees: left and slightly down.
            b->angle = std::atan2(target.y - from.y, target.x + 3 - from.x) * kRadToDeg;
            b->speed = speed * 2;
            b->damage = damage;
        }
        // Activated only after its fields are filled, so code that runs on activation sees this
        // shot's values and not those of the bullet's last use.
        shot->SetActive(true);
    }
    if (engine::Object* flash = BulletPooler::Take("MuzzlePistol")) {
        flash->SetActive(true);
        if (end) flash->transform().SetPositionAndRotation(end->transform().position(), end->transform().rotation());
    }
}

void ShipSineMove::Start() {
    if (!eh) eh = GetComponent<EnemyHealth>();
    pos = transform().position();
    // The first child, if there is one, replaces any gunEnd set in the data.
    if (transform().childCount() > 0) gunEnd = &transform().GetChild(0)->gameObject();
    axis = {0, 1, 0};
    if (canShoot) {
        // The interval is drawn once per ship, so ships spawned together drift out of step after
        // their first shot at 1.2 seconds.
        InvokeRepeating("Shoot", 1.2f, engine::Random::Range(1.2f, 1.6f));
        player = ShipObject();
    }
}

void ShipSineMove::Update() {
    // pos is the straight path without the bob. The sine offset is added only to the position that
    // is shown; adding it to pos would pile the offsets up frame after frame. At frequency 20 one
    // full bob takes about 0.31 seconds.
    pos = pos - transform().right() * (engine::Time::deltaTime() * MoveSpeed);
    transform().SetPosition(pos + axis * (std::sin(engine::Time::time() * frequency) * magnitude));
}

void ShipSineMove::Shoot() {
    // The repeating timer may still call while the ship is inactive; such a ship must not fire.
    if (!gameObject().activeInHierarchy()) return;
    FireAtShip(gunEnd, transform().position(), bulletSpeed, bulletDamage);
}

// Called on a hit, but it acts only once health has dropped to zero or below, so lesser hits pass
// without effect here.
void ShipSineMove::HurtAction() {
    EnemyHealth* h = eh.get();
    if (!h || h->health > 0) return;
    Explode(world(), explosionPrefab, transform().position());
    gameObject().SetActive(false);
}

void ShipSineMove::OnCollisionEnter2D(const engine::Collision2D& c) {
    // The check for being active stops a second contact from charging the ram damage again once
    // the ship is gone.
    if (!c.gameObject || !c.gameObject->CompareTag("PlayerSpace") || !gameObject().activeInHierarchy()) return;
    if (SpaceShipMovement* s = SpaceShipMovement::_instance) s->ApplyDamage(kRamDamage);
    Explode(world(), explosionPrefab, transform().position());
    gameObject().SetActive(false);
}

// ---------------------------------------------------------------- hiding ships

void EnemyShipHidey::Start() {
    if (!eh) eh = GetComponent<EnemyHealth>();
    player = ShipObject();
}

void EnemyShipHidey::LookAt() {
    engine::Object* p = player.get();
    if (!p) return;
    const Vec3 d = p->transform().position() - transform().position();
    // The art faces -x, hence the half turn. A player straight to the left gives 180 - 180 = 0,
    // which leaves the art as drawn.
    transform().SetEulerAngles({0, 0, std::atan2(d.y, d.x) * kRadToDeg - 180});
}

void EnemyShipHidey::Update() {
    LookAt();
    if (dead) return;
    timeToShoot += engine::Time::deltaTime();
    if (timeToShoot > kShootEvery) {
        Shoot();
        timeToShoot = 0;
    }
}

// Closes a share of the horizontal gap to a point 20 units ahead of the player at each physics
// step; with a step of 0.02 seconds that share is 8 percent. y is kept as it is, which leaves
// vertical movement to the body and so to the dash impulse.
void EnemyShipHidey::FixedUpdate() {
    engine::Object* p = player.get();
    if (!p) return;
    const Vec3 here = transform().position();
    const Vec3 target{p->transform().position().x + kAhead, here.y, here.z};
    transform().SetPosition(Vec3::Lerp(here, target, kFollowRate * engine::Time::fixedDeltaTime()));
}

void EnemyShipHidey::Shoot() {
    if (!gameObject().activeInHierarchy()) return;
    FireAtShip(gunEnd, transform().position(), bulletSpeed, bulletDamage);
}

// Dodges once in the ship's life, as dashed is never cleared. A ship above y = 0 dashes down, and
// one at or below it dashes up, so the dash heads for the middle of the stage.
void EnemyShipHidey::Dodge(engine::Value /*bullet*/) {
    if (dashed) return;
    Dash(transform().position().y > 0 ? -1 : 1);
    dashed = true;
}

void EnemyShipHidey::Dash(int dashDir) {
    myHideyState = HideyStates::Dashing;
    // The collider stays off for the 1.5 seconds of the dash, and LeaveDashState switches it back
    // on. That call is queued by name, so the string must match the registration.
    if (auto* col = GetComponent<engine::PolygonCollider2D>()) col->SetEnabled(false);
    if (auto* body = GetComponent<engine::Rigidbody2D>())
        body->AddForce({0, static_cast<float>(dashDir) * kDashImpulse}, engine::ForceMode2D::Impulse);
    Invoke("LeaveDashState", kDashTime);
}

void EnemyShipHidey::LeaveDashState() {
    myHideyState = HideyStates::Normal;
    if (auto* col = GetComponent<engine::PolygonCollider2D>()) col->SetEnabled(true);
}

void EnemyShipHidey::HurtAction() {
    EnemyHealth* h = eh.get();
    // Both conditions matter: health above zero means the ship lives on, and dead keeps repeated
    // calls from exploding it twice.
    if (!h || h->health > 0 || dead) return;
    dead = true;
    Explode(world(), explosionPrefab, transform().position());
    gameObject().SetActive(false);
}

void HideyTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player Bullet")) return;
    // The message starts at the parent, since the trigger sits on a child and Dodge belongs to the
    // ship above it. The bullet goes along as the argument, though Dodge doesn't read it.
    if (engine::Transform* parent = transform().parent())
        parent->gameObject().SendMessageUpwards("Dodge", engine::Value(&other.gameObject()));
}

}  // namespace vorlan
