/*
 * Flies a reusable shot from activation to switch-off. OnEnable clears the state of the last use
 * and launches it; homing shots are steered in Update, where Fly gives the motion either to the
 * physics body or to the sweep in FixedUpdate. Collisions and sweep hits both end in Hit, which
 * deals damage and shows the impact or, for a bomb, calls Explode. From then on spent_ blocks
 * further hits until a timer deactivates the object.
 */
#include "player/Bullet.h"

#include "common/GVars.h"
#include "enemies/EnemyHealth.h"
#include "platform/audio/AudioSource.h"
#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Collision2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/ShotImpact.h"
#include "platform/render/Light2D.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/Renderer.h"
#include "common/BulletPooler.h"

namespace vorlan {

using engine::Vec2;
using engine::Vec3;

namespace {
const auto reg = engine::RegisterType<Bullet>("Bullet")
                     .Field("speed", &Bullet::speed)
                     .Field("spray", &Bullet::spray)
                     .Field("damage", &Bullet::damage)
                     .Field("angle", &Bullet::angle)
                     .Field("homing", &Bullet::homing)
                     .Field("bomb", &Bullet::bomb)
                     .Field("impact", &Bullet::impact)
                     .Field("aS", &Bullet::aS)
                     .Field("sizeMultiplier", &Bullet::sizeMultiplier)
                     .Op("TurnOff", &Bullet::TurnOff)
                     .Op("BombOff", &Bullet::BombOff);

}  // namespace

void Bullet::Awake() {
    rb = GetComponent<engine::Rigidbody2D>();
    col = GetComponent<engine::CircleCollider2D>();
    meshRenderer = GetComponent<engine::ShapeRenderer>();
    if (!meshRenderer) meshRenderer = GetComponent<engine::Renderer>();
    glow = GetComponent<engine::Light2D>();
    myImpact = shot_impact::Make(*this, impact);
}

void Bullet::OnEnable() {
    spent_ = false;
    transform().SetRotation(engine::Quat::Identity());
    // angle, spray, speed and sizeMultiplier are read during activation, so they must be set
    // before it. Angle 2 with spray 3 gives a heading between 27 and 33 degrees.
    transform().Rotate({0, 0, 15 * angle + engine::Random::Range(-spray, spray)});
    Vec3 right = transform().right();
    if (auto* body = rb.get()) body->AddForce(Vec2{right.x, right.y} * (speed * 0.001f), engine::ForceMode2D::Impulse);
    // Stop shrinks a finished shot to nothing, so the scale has to be restored for each use; a
    // multiplier of 0 counts as 1.
    float size = kScale * (sizeMultiplier == 0 ? 1 : sizeMultiplier);
    transform().SetLocalScale({size, size, size});  // before the collider, which builds from the scale
    if (auto* c = col.get()) c->SetEnabled(true);
    if (auto* r = meshRenderer.get()) r->SetEnabled(true);
    if (auto* l = glow.get()) l->SetEnabled(true);
    extraAngularVelocity = 0;
    sweepSpeed_ = 0;
    // A timer left from the previous use would switch the new shot off in mid-flight.
    CancelInvoke("TurnOff");
    CancelInvoke("BombOff");
}

void Bullet::Update() {
    if (!homing || spent_) return;
    extraAngularVelocity += engine::Time::deltaTime();
    EnemyHealth* target = EnemyHealth::FindClosestEnemy(transform().position());
    nearestEnemy = target ? &target->gameObject() : nullptr;
    engine::Rigidbody2D* body = rb.get();
    if (!target || !body) return;
    Vec3 d = (transform().position() - target->transform().position()).Normalized();
    Vec3 right = transform().right();
    float c = Vec3::Cross(d, right).z;
    // c is the sine of the angle between the nose and the line from the enemy to the shot, so it
    // fades to zero as the nose lines up. The turn sharpens with flight time: its factor starts
    // near 400 and reaches 900 after half a second.
    body->SetAngularVelocity(c * (1000 * extraAngularVelocity + 400));
    Fly(Vec2{right.x, right.y} * (10 * speed));
}

// Speeds the physics can carry are left to the body; faster ones are
// swept along the nose each step (FixedUpdate), so they neither slow to the
// physics' cap nor skip through a thin enemy.
void Bullet::Fly(Vec2 velocity) {
    engine::Rigidbody2D* body = rb.get();
    if (!body) return;
    const float step = engine::Time::fixedDeltaTime();
    const float v = velocity.Length();
    // Only one mover is active at a time: the body's velocity with sweepSpeed_ at zero, or the
    // sweep with the body at rest. At 200 units a second and a 0.02 s step, the 4 units covered
    // are what is compared with kMaxBodyStep.
    if (v * step <= kMaxBodyStep) {
        sweepSpeed_ = 0;
        body->SetVelocity(velocity);
        return;
    }
    sweepSpeed_ = v;
    body->SetVelocity({0, 0});
}

void Bullet::FixedUpdate() {
    if (sweepSpeed_ <= 0 || spent_) return;
    engine::Rigidbody2D* body = rb.get();
    if (!body) return;
    const Vec3 right = transform().right();
    const Vec2 dir{right.x, right.y};
    const Vec2 from = body->position();
    const float reach = sweepSpeed_ * engine::Time::fixedDeltaTime();
    float radius = 0;
    if (auto* c = col.get()) {
        const Vec3 s = transform().lossyScale();
        radius = c->radius * std::max(std::fabs(s.x), std::fabs(s.y));
    }
    const uint32_t mask = HitMask(gameObject().layer());
    // The cast is as wide as the scaled collider; with no collider the radius stays 0 and a thin
    // ray is used.
    const engine::RaycastHit2D hit = radius > 0 ? engine::Physics2D::CircleCast(from, radius, dir, reach, mask)
                                                : engine::Physics2D::Raycast(from, dir, reach, mask);
    if (hit && hit.collider != col.get()) {
        body->SetPosition(hit.centroid);
        Hit(hit.collider->gameObject(), hit.point, hit.normal);
        return;
    }
    body->SetPosition(from + dir * reach);
}

uint32_t Bullet::HitMask(int shotLayer) {
    // These are the layers on which Hit ends an ordinary shot. Those the shot's own layer does not
    // collide with are then removed, so the sweep respects the physics layer settings.
    uint32_t mask = (1u << engine::Layers::NameToLayer("Enemy")) | (1u << engine::Layers::NameToLayer("Floor")) |
                    (1u << engine::Layers::NameToLayer("Stalactite"));
    if (shotLayer >= 0) mask &= engine::Physics2D::GetLayerCollisionMask(shotLayer);
    return mask;
}

void Bullet::Stop() {
    if (auto* c = col.get()) c->SetEnabled(false);
    if (auto* l = glow.get()) l->SetEnabled(false);
    // Zero scale hides the shot while its object stays active for the timer. The velocity is
    // cleared as well, so the next launch impulse starts from rest.
    transform().SetLocalScale({0, 0, 0});
    if (auto* body = rb.get()) body->SetVelocity({0, 0});
}

void Bullet::OnBecameInvisible() {
    // A spent bullet is hidden by its zero scale, not gone from view: its own timer ends it.
    if (spent_) return;
    // An ordinary shot is switched off at once, while a bomb flies on out of view for half a
    // second. A BombOff still pending when the shot is reused is cancelled in OnEnable.
    if (!bomb) {
        Stop();
        TurnOff();
    }
    Invoke("BombOff", 0.5f);
}

void Bullet::TurnOff() { gameObject().SetActive(false); }

void Bullet::BombOff() {
    gameObject().SetActive(false);
    Stop();
}

void Bullet::ShowImpact(Vec2 point, Vec2 normal) {
    shot_impact::Show(myImpact, point, normal, transform().position().z);
}

void Bullet::OnCollisionEnter2D(const engine::Collision2D& c) {
    if (spent_ || !c.gameObject) return;  // one hit per shot, even with two contacts in a step
    const auto& contact = c.GetContact(0);
    Hit(*c.gameObject, contact.point, contact.normal);
}

void Bullet::Hit(engine::Object& other, Vec2 point, Vec2 normal) {
    if (spent_) return;
    // A bomb explodes whatever the layer, and the object it struck takes damage only through the
    // overlap search in Explode.
    if (bomb) {
        Explode(point, normal);
        return;
    }
    const int layer = other.layer();
    if (layer == engine::Layers::NameToLayer("Enemy")) {
        if (auto* eh = other.GetComponent<EnemyHealth>()) {
            Vec3 pos = transform().position();
            eh->ApplyDamage(damage);
            eh->ApplyKnockback(pos, damage);
        }
        if (impact && !other.transform().root().gameObject().CompareTag("Respawn")) ShowImpact(point, normal);
        if (auto* a = aS.get()) a->Play();
    } else if (layer == engine::Layers::NameToLayer("Floor") || layer == engine::Layers::NameToLayer("Stalactite")) {
        if (impact) ShowImpact(point, normal);
    } else {
        return;  // other layers: it bounces on
    }
    spent_ = true;
    Stop();
    Invoke("TurnOff", 1);
}

void Bullet::Explode(Vec2 point, Vec2 normal) {
    Vec3 pos = transform().position();
    for (engine::Collider2D* hit : engine::Physics2D::OverlapCircleAll({pos.x, pos.y}, kBombRadius)) {
        auto* eh = hit->gameObject().GetComponent<EnemyHealth>();
        if (!eh) continue;
        // Damage drops by 1 for every 3 units to the collider's object, then loses its fraction:
        // damage 10 at distance 4 gives 8.67, dealt as 8.
        int d = static_cast<int>(static_cast<float>(damage) - Vec3::Distance(pos, hit->transform().position()) / 3);
        eh->ApplyDamage(d);
        eh->ApplyKnockback(pos, d);
    }
    if (engine::Object* boom = BulletPooler::Take("CannonExplosion")) {
        boom->transform().SetPositionAndRotation({point.x, point.y, pos.z}, shot_impact::FacingNormal(normal));
        boom->SetActive(true);
    }
    GVars::trauma = GVars::trauma < 0.4f ? GVars::trauma + 0.4f : 0.4f;
    if (auto* a = aS.get()) a->Play();
    spent_ = true;
    Stop();
    Invoke("BombOff", 0.5f);  // nothing else ends a bomb hidden by its zero scale
}

}  // namespace vorlan
