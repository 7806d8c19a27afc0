/*
 * Turns hits on the button into reactions of its parent. Start looks up the health and the
 * parent's animator, HurtAction picks flinch or blast from the health left, and `dead` hands
 * control to Update, which lifts the parent and this object with it.
 */
#include "enemies/DoorButton.h"

#include "enemies/EBomb.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemyPools.h"
#include "enemies/WalkerLink.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/physics/BoxCollider2D.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<DoorButton>("DoorButton").Op("HurtAction", &DoorButton::HurtAction);
}  // namespace

void DoorButton::Start() {
    eh = GetComponent<EnemyHealth>();
    engine::Transform* door = transform().parent();
    if (door) anim = door->gameObject().GetComponent<engine::Animator>();
    if (!anim) engine::log::Warn("DoorButton \"", gameObject().name(), "\": no door (a parent with an Animator)");
}

void DoorButton::HurtAction() {
    const EnemyHealth* h = eh.get();
    if (!h) return;
    if (h->health > 0) {
        if (engine::Animator* a = anim.get()) a->Play("Hit");
        return;
    }
    // A further call at zero health must not add the special amount or take another explosion.
    if (dead) return;
    engine::Object* boom = EnemyPools::Take("NormalExplosion");
    WalkerLink::AddSpecial(kSpecial);
    if (boom) {
        boom->transform().SetPosition(transform().position() - engine::Vec3{1, 0, 0});
        boom->SetActive(true);
        if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
        BomberShake(kTrauma);
    }
    dead = true;
    // Left running, the animator could write its own pose over the height that Update sets.
    if (engine::Animator* a = anim.get()) a->SetEnabled(false);
}

void DoorButton::Update() {
    if (!dead) return;
    engine::Transform* door = transform().parent();
    if (!door) return;
    door->SetPosition(door->position() + engine::Vec3{0, kRiseSpeed * engine::Time::deltaTime(), 0});
    // The button's own world height decides: from y = 1 at 7 units a second, it passes 50 after
    // about 7 seconds.
    if (transform().position().y > kGoneAboveY) door->gameObject().SetActive(false);
}

}  // namespace vorlan
