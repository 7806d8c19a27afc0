/*
 * Two buttons that set the "hit" flag on a hatch's Animator, which each finds in Start by walking
 * up to its grandparent. The floor button runs in timed steps: HurtAction opens the hatch and
 * schedules Kill, and Kill schedules Die. The wall button has a single step and stays in place.
 */
#include "enemies/HatchButtons.h"

#include "enemies/EBomb.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemyPools.h"
#include "enemies/WalkerLink.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/physics/BoxCollider2D.h"

namespace vorlan {

namespace {
const auto regH = engine::RegisterType<H_Hatch_Button>("H_Hatch_Button")
                      .Field("otherCollider", &H_Hatch_Button::otherCollider)
                      .Op("HurtAction", &H_Hatch_Button::HurtAction)
                      .Op("Kill", &H_Hatch_Button::Kill)
                      .Op("Die", &H_Hatch_Button::Die);
const auto regV = engine::RegisterType<V_Hatch_Button>("V_Hatch_Button").Op("HurtAction", &V_Hatch_Button::HurtAction);

engine::Transform* Grandparent(const engine::Component& c) {
    engine::Transform* p = c.transform().parent();
    return p ? p->parent() : nullptr;
}

// The later steps check anim again, so a button without a hatch is reported here but still works
// otherwise.
void NoHatch(const engine::Component& c) {
    engine::log::Warn(c.type().name, " \"", c.gameObject().name(), "\": no hatch (an Animator) to open");
}
}  // namespace

void H_Hatch_Button::Start() {
    if (engine::Transform* g = Grandparent(*this)) anim = g->gameObject().GetComponent<engine::Animator>();
    eh = GetComponent<EnemyHealth>();
    if (!anim) NoHatch(*this);
}

void H_Hatch_Button::HurtAction() {
    const EnemyHealth* h = eh.get();
    // Hits that leave health above 0 are ignored. Once hit is set, further hits cannot schedule a
    // second Kill.
    if (hit || !h || h->health > 0) return;
    hit = true;
    if (engine::Object* o = otherCollider.get()) o->SetActive(false);
    if (engine::Animator* a = anim.get()) a->SetBool("hit", true);
    Invoke("Kill", kKillDelay);
}

void H_Hatch_Button::Kill() {
    engine::Object* boom = EnemyPools::Take("NormalExplosion");
    WalkerLink::AddSpecial(kSpecial);
    if (boom) {
        boom->transform().SetPosition(transform().position());
        boom->SetActive(true);
        if (auto* box = GetComponent<engine::BoxCollider2D>()) box->SetEnabled(false);
        // Die comes 1 s after Kill, about 1.7 s after the deciding hit.
        Invoke("Die", kDieDelay);
        BomberShake(kTrauma);
    }
    // Moving the parent carries the button along, so this comes after the explosion has taken the
    // button's position.
    if (engine::Transform* p = transform().parent()) p->SetPosition(kAway);
}

void H_Hatch_Button::Die() {
    if (engine::Transform* p = transform().parent()) p->gameObject().SetActive(false);
}

void V_Hatch_Button::Start() {
    // The childCount test keeps GetChild(0) from being asked of a grandparent with no children.
    if (engine::Transform* g = Grandparent(*this); g && g->childCount() > 0)
        anim = g->GetChild(0)->gameObject().GetComponent<engine::Animator>();
    if (!anim) NoHatch(*this);
}

void V_Hatch_Button::HurtAction() {
    if (hit) return;
    hit = true;
    if (engine::Animator* a = anim.get()) a->SetBool("hit", true);
}

}  // namespace vorlan
