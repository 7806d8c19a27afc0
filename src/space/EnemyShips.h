#pragma once
// The enemy ships of the flying stage. Wave ships fly a generator's spline
// once; sine ships bob towards the player and may fire; hiding ships hold
// station ahead of the player, fire, and dodge the first bullet that comes
// close. Every kind carries an EnemyHealth and reacts to its "HurtAction".
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Value.h"

namespace engine {
class PolygonCollider2D;
class Rigidbody2D;
}  // namespace engine

namespace vorlan {

class EnemyHealth;

// A chain of cubic Bézier curves through `points` (3n + 1 of them, in the
// object's local space). t in [0, 1] is split evenly among the curves.
class BezierSpline : public engine::Component {
public:
    std::vector<engine::Vec3> points;

    int CurveCount() const { return points.size() < 4 ? 0 : static_cast<int>((points.size() - 1) / 3); }
    engine::Vec3 GetPoint(float t) const;
    engine::Vec3 GetDirection(float t) const;
    // The path as `n` + 1 world points, for the debug view.
    std::vector<engine::Vec3> Sample(int n) const;

    void Start() override;

private:
    // The curve that t falls in and t within it.
    int Locate(float& t) const;
};

// Moves its object along a spline in `duration` seconds, then deactivates it.
class SplineWalker : public engine::Component {
public:
    engine::Ref<BezierSpline> spline;
    float duration = 5;
    float progress = 0;
    bool lookForward = false;

    void Update() override;
    void OnDisable() override;
};

class EnemyShipGenerator : public engine::Component {
public:
    engine::TemplateRef shipPrefab;
    int noToCreate = 1;
    int number = 0;
    float timeBetweenCreation = 0.5f;
    engine::Ref<BezierSpline> bezierSpline;
    float duration = 5;
    engine::TemplateRef bonusSprite;
    std::vector<engine::ObjectRef> babies;

    static constexpr int kBonus = 100;

    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;
    void Create();
    void CheckKids(engine::Vec3 position);
    void CheckKidsAt(engine::Value position) { CheckKids(position.AsVec3()); }
    bool allInActive() const;
};

class E_SpaceShip1 : public engine::Component {
public:
    engine::Ref<EnemyShipGenerator> esg;
    engine::TemplateRef explosionPrefab;
    bool dead = false;

    void HurtAction();
};

class EnemyShipNormalGenerator : public engine::Component {
public:
    engine::TemplateRef shipPrefab;

    static constexpr float kAhead = 32;
    static constexpr float kSpreadY = 3;

    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

class ShipSineMove : public engine::Component {
public:
    float MoveSpeed = 5;
    float frequency = 20;
    float magnitude = 0.5f;
    engine::Vec3 axis;
    bool canShoot = false;
    engine::TemplateRef explosionPrefab;
    engine::ObjectRef gunEnd;
    float bulletSpeed = 4;
    int bulletDamage = 100;
    engine::ObjectRef player;
    engine::Vec3 pos;
    engine::Ref<EnemyHealth> eh;

    static constexpr int kRamDamage = 200;

    void Start() override;
    void Update() override;
    void TurnOnShoot() { canShoot = true; }
    void Shoot();
    void HurtAction();
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
};

class EnemyShipHidey : public engine::Component {
public:
    enum class HideyStates { Normal = 0, Dashing = 1 };

    bool dashed = false;
    HideyStates myHideyState = HideyStates::Normal;
    engine::TemplateRef explosionPrefab;
    bool dead = false;
    engine::ObjectRef player;
    int bulletDamage = 100;
    float bulletSpeed = 0.38f;
    engine::ObjectRef gunEnd;
    engine::Ref<EnemyHealth> eh;
    float timeToShoot = 0;

    static constexpr float kShootEvery = 0.85f;
    static constexpr float kAhead = 20;
    static constexpr float kFollowRate = 4;
    static constexpr float kDashImpulse = 20;
    static constexpr float kDashTime = 1.5f;

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void Dodge(engine::Value bullet);
    void Dash(int dashDir);
    void LeaveDashState();
    void Shoot();
    void LookAt();
    void HurtAction();
};

// A trigger on a child of a hiding ship: a player bullet entering it makes
// the ship dodge.
class HideyTrigger : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};

// A red bullet from the pool at the muzzle, aimed 3 units ahead of the
// player's ship, and a pistol flash there.
void FireAtShip(const engine::ObjectRef& gunEnd, engine::Vec3 from, float speed, int damage);

}  // namespace vorlan
