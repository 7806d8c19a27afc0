/*
 * Keeps a list of the enemies inside the beam's trigger and hurts them on a countdown, with a
 * second countdown for ammunition. Trigger enter and exit maintain the list, DamageTick works
 * through a copy of it, and OnDisable empties it. Update switches the whole object off once the
 * mech holds another gun.
 */
#include "player/BulletLaser.h"

#include <algorithm>

#include "common/ObjectPooler.h"
#include "enemies/EnemyHealth.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "player/GunTable.h"
#include "player/VorlanControl.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<BulletLaser>("BulletLaser")
                     .Field("damage", &BulletLaser::damage)
                     .Field("audioSource", &BulletLaser::audioSource)
                     .Field("hit", &BulletLaser::hit)
                     .Field("hitClip", &BulletLaser::hitClip);

const engine::Color kCyan{0.2f, 0.95f, 1, 1};

bool IsEnemy(const engine::Collider2D& c) {
    return c.gameObject().layer() == engine::Layers::NameToLayer("Enemy");
}
}  // namespace

void BulletLaser::Awake() {
    character = gameObject().GetComponentInParent<VorlanControl>();
    if (!character) character = VorlanControl::_instance;
    rb = GetComponent<engine::Rigidbody2D>();
    // The beam line is drawn by the sibling just before this object.
    if (engine::Transform* parent = transform().parent()) {
        const auto& kids = parent->children();
        auto self = std::find(kids.begin(), kids.end(), &transform());
        // A beam at child index 3 takes its line from index 2. A first child has no earlier
        // sibling, so lr stays unset and DamageTick falls back to this object's transform.
        if (self != kids.begin() && self != kids.end())
            lr = (*(self - 1))->gameObject().GetComponent<engine::LineRenderer>();
    }
    collidedObj.reserve(16);
    tickList_.reserve(16);
}

void BulletLaser::OnEnable() {
    if (auto* a = audioSource.get()) a->Play();
}

void BulletLaser::OnDisable() {
    // Enemies may be gone or elsewhere by the next showing, so the list starts empty each time.
    collidedObj.clear();
    if (auto* a = audioSource.get()) a->Stop();
}

void BulletLaser::OnTriggerEnter2D(engine::Collider2D& other) {
    // An enemy with two colliders gets two entries and is hurt once for each. Every exit removes a
    // single entry, so it stays listed until its last collider leaves.
    if (IsEnemy(other)) collidedObj.emplace_back(&other.gameObject());
}

void BulletLaser::OnTriggerExit2D(engine::Collider2D& other) {
    auto it = std::find_if(collidedObj.begin(), collidedObj.end(),
                           [&](const engine::ObjectRef& r) { return r.get() == &other.gameObject(); });
    if (it != collidedObj.end()) collidedObj.erase(it);
}

void BulletLaser::Spark(engine::Vec3 at, const engine::Quat& rotation) {
    engine::Object* s = ObjectPooler::Take("BulletHit");
    if (!s) return;
    s->transform().SetPositionAndRotation(at, rotation);
    s->SetActive(true);
    if (auto* ps = s->GetComponent<engine::ParticleSystem>()) ps->SetStartColor(kCyan);
}

void BulletLaser::DamageTick() {
    // Enemies drop out of the list as they die and leave the beam; hurt a copy.
    tickList_.assign(collidedObj.begin(), collidedObj.end());
    if (!tickList_.empty())
        if (auto* h = hit.get(); h && !hitClip.empty()) h->PlayOneShot(hitClip, kHitVolume);
    engine::LineRenderer* line = lr.get();
    // Point 2 is the line's third, hence the check for more than two points.
    const engine::Vec3 end = line && line->positionCount() > 2 ? line->GetPosition(2) : transform().position();
    const engine::Quat turn = line ? line->transform().rotation() : transform().rotation();
    for (const engine::ObjectRef& ref : tickList_) {
        engine::Object* enemy = ref.get();
        if (!enemy) continue;
        Spark(end, turn);
        Spark(enemy->transform().position(), turn);
        if (auto* eh = enemy->GetComponent<EnemyHealth>()) eh->ApplyDamage(damage);
    }
    tickList_.clear();
}

void BulletLaser::Update() {
    VorlanControl* mech = character.get();
    // With no mech found, the beam stays on and does damage but uses no ammunition.
    if (mech && mech->bCurrentGun != GunType::Laser) {
        gameObject().SetActive(false);
        return;
    }
    const float dt = engine::Time::deltaTime();
    timer -= dt;
    if (timer <= 0) {
        DamageTick();
        // The countdown restarts in full, so a frame gives at most one tick: a 0.25 s frame still
        // deals damage once. It begins at 0, so the first update ticks at once.
        timer = kTick;
    }
    bulletTimer -= dt;
    if (bulletTimer <= 0) {
        if (mech) {
            int& rounds = mech->bullets[guns::Index(mech->bCurrentGun)];
            rounds = guns::SaturatingAdd(rounds, -kRoundsPerTick);
        }
        bulletTimer = kTick;
    }
}

}  // namespace vorlan
