#pragma once
#include <cstdint>
// A pooled player bullet. The shooter sets speed, spray, damage, angle,
// homing and bomb, places it and activates it; it flies, hits an enemy's
// EnemyHealth once (or explodes, for a bomb), shows its impact and goes back
// to its pool by deactivating.
#include "platform/core/Component.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {
class AudioSource;
class CircleCollider2D;
class Light2D;
class Renderer;
class Rigidbody2D;
}  // namespace engine

namespace vorlan {

class Bullet : public engine::Component {
public:
    float speed = 0;
    float spray = 0;   // ± random degrees added to the direction
    int damage = 0;
    float angle = 0;   // aim in 15° steps
    bool homing = false;
    bool bomb = false; // explodes on any contact
    engine::ObjectRef nearestEnemy;
    engine::Ref<engine::CircleCollider2D> col;
    engine::Ref<engine::Renderer> meshRenderer;
    engine::Ref<engine::Light2D> glow;  // optional; out with the shot, as its size does not shrink it
    engine::TemplateRef impact;
    engine::Ref<engine::Rigidbody2D> rb;
    engine::Ref<engine::AudioSource> aS;
    engine::ObjectRef myImpact;
    float sizeMultiplier = 0;        // 0 means 1
    float extraAngularVelocity = 0;  // seconds since firing, for homing

    // Local scale of a bullet in flight: the art is drawn at this factor's inverse.
    static constexpr float kScale = 0.0035f;
    static constexpr float kBombRadius = 3;
    // Farthest a body is left to travel on its own in one physics step; the
    // physics caps a step at 2 m, so faster shots are swept by casts instead.
    static constexpr float kMaxBodyStep = 1.9f;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void FixedUpdate() override;
    void OnBecameInvisible() override;
    void OnCollisionEnter2D(const engine::Collision2D& c) override;
    void TurnOff();
    void BombOff();

    // The layers a shot on `shotLayer` can end on (enemies, floor, icicles),
    // less those its layer passes through: what its casts look for.
    static uint32_t HitMask(int shotLayer);

    // True from a hit until the bullet is fired again.
    bool spent() const { return spent_; }

private:
    void Stop();  // collider off, scale 0, velocity 0
    void ShowImpact(engine::Vec2 point, engine::Vec2 normal);
    void Hit(engine::Object& other, engine::Vec2 point, engine::Vec2 normal);
    void Explode(engine::Vec2 point, engine::Vec2 normal);
    void Fly(engine::Vec2 velocity);
    bool spent_ = false;
    float sweepSpeed_ = 0;  // above 0: moved by casts each step at this speed
};

}  // namespace vorlan
