/*
 * Steers a missile at the mech by a fixed distance per second and ends it in one of two ways:
 * Update blows it up within reach and deals the damage, or HurtAction blows it up once its health
 * is gone. Start fills the handles both of them read. Either ending sets dead and calls PutAway,
 * which parks the object far off until the delayed TurnOff destroys it.
 */
#include "bosses/DrillMissile.h"

#include <cmath>
#include <numbers>
#include <vector>

#include "common/GVars.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemyPools.h"
#include "enemies/PlayerLink.h"
#include "enemies/WalkerLink.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace vorlan {

using engine::Vec3;

namespace {
const auto reg = engine::RegisterType<DrillMissile>("DrillMissile")
                     .Field("followSpeed", &DrillMissile::followSpeed)
                     .Field("smallExplosion", &DrillMissile::smallExplosion)
                     .Field("smallExplosion2", &DrillMissile::smallExplosion2)
                     .Field("bulletDamage", &DrillMissile::bulletDamage)
                     .Op("HurtAction", &DrillMissile::HurtAction)
                     .Op("TurnOff", &DrillMissile::TurnOff);
}  // namespace

void DrillMissile::Start() {
    // With no mech at this moment player stays empty, and Update then returns before it moves or
    // turns anything.
    if (engine::Transform* m = PlayerLink::Mech()) player = &m->gameObject();
    rb = GetComponent<engine::Rigidbody2D>();
    eh = GetComponent<EnemyHealth>();
    // It hurts by coming close, not by touch: a tall mech met from below or
    // above would otherwise be shoved along ahead of it, never reached.
    if (engine::Object* p = player.get())
        if (auto* box = GetComponent<engine::BoxCollider2D>()) {
            std::vector<engine::Collider2D*> mech;
            p->GetComponentsInChildren(mech, true);
            for (engine::Collider2D* c : mech) engine::Physics2D::IgnoreCollision(box, c);
        }
}

void DrillMissile::PlayClip(const std::string& clip) {
    if (auto* a = GetComponent<engine::AudioSource>(); a && !clip.empty()) a->PlayOneShot(clip);
}

void DrillMissile::PutAway() {
    engine::Rigidbody2D* body = rb.get();
    // The move queued this frame must not bring it back.
    if (body) {
        body->SetPosition({kFarAway.x, kFarAway.y});
        body->MovePosition({kFarAway.x, kFarAway.y});
    }
    transform().SetPosition(kFarAway);
    // The object outlives its blast for a while because the clip plays on its own AudioSource;
    // destroying it at once would cut the sound off.
    Invoke("TurnOff", kTurnOffAfter);
}

void DrillMissile::Update() {
    engine::Object* p = player.get();
    if (!p) return;
    const Vec3 target = p->transform().position();
    if (!dead) {
        engine::Rigidbody2D* body = rb.get();
        const Vec3 here = transform().position();
        Vec3 to = target - here;
        to.z = 0;
        const float len = std::sqrt(to.x * to.x + to.y * to.y);
        Vec3 next = here;
        // Dividing by len makes the step the same at each distance: at speed 6 and a frame of 0.02
        // s it is 0.12 units. A missile exactly on the mech has no direction and stays put.
        if (len > 0) next = here + to * (followSpeed * engine::Time::deltaTime() / len);
        if (body) body->MovePosition({next.x, next.y});
        transform().SetPosition(next);
        const float dx = target.x - next.x, dy = target.y - next.y;
        // Squares are compared to spare a root, so a limit of 4 means 2 units. If the pool has no
        // blast to give, nothing is dealt and dead stays false, so the test comes round again next
        // frame.
        if (dx * dx + dy * dy < kReachSq)
            if (engine::Object* boom = EnemyPools::Take("NormalExplosion")) {
                PlayClip(smallExplosion);
                if (PlayerLink::mechApplyDamage) PlayerLink::mechApplyDamage(bulletDamage);
                boom->transform().SetPosition(next);
                boom->SetActive(true);
                dead = true;
                PutAway();
                GVars::trauma += kHitTrauma;
                WalkerLink::AddSpecial(kSpecial);
            }
    }
    const EnemyHealth* h = eh.get();
    if (h && h->health > 0) {
        const Vec3 here = transform().position();
        // The half turn added suits art whose nose points to -x: a mech straight to the left gives
        // 180 + 180 = 360, which is no turn, and one straight to the right gives 180.
        const float deg = std::atan2(target.y - here.y, target.x - here.x) * 180 / std::numbers::pi_v<float> + 180;
        transform().SetEulerAngles({0, 0, deg});
    }
}

void DrillMissile::HurtAction() {
    const EnemyHealth* h = eh.get();
    // Hits that leave some health are ignored, and dead keeps a missile that has already gone off
    // from giving a second blast and a second special bonus.
    if (!h || h->health > 0 || dead) return;
    if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
    if (engine::Object* boom = EnemyPools::Take("NormalExplosion")) {
        PlayClip(smallExplosion2);
        const Vec3 p = transform().position();
        boom->transform().SetPosition({p.x, p.y - kShotDownDrop, p.z});
        boom->SetActive(true);
        GVars::trauma += kShotTrauma;
        WalkerLink::AddSpecial(kSpecial);
    }
    // Put away even without a free blast: a dead missile must not hang in the air.
    PutAway();
    // Stops the homing in Update, which would otherwise fly the missile back from the far-off
    // point.
    dead = true;
}

void DrillMissile::TurnOff() { world().Destroy(&gameObject()); }

}  // namespace vorlan
