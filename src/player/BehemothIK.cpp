/*
 * Keeps the animator's hand goals on the two target objects and lets the Space key set its change
 * flag. OnIKPass only sets the goals and logs the right one, while LateUpdate sets them from the
 * targets' current positions and solves straight away. Both use weight 1.
 */
#include "player/BehemothIK.h"

#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/input/Input.h"

namespace vorlan {

namespace {
const auto kReg = engine::RegisterType<BehemothIK>("BehemothIK")
                      .Field("anim", &BehemothIK::anim)
                      .Field("rightIKTarget", &BehemothIK::rightIKTarget)
                      .Field("leftIKTarget", &BehemothIK::leftIKTarget)
                      .Op("OnIKPass", &BehemothIK::OnIKPass);
}

void BehemothIK::Awake() {
    // An animator already set in the anim field wins; otherwise the one on the same object is
    // used.
    if (!anim) anim = GetComponent<engine::Animator>();
}

void BehemothIK::Update() {
    engine::Animator* a = anim.get();
    if (a && engine::Input::GetKeyDown(engine::Key::Space) && a->HasParameter("change")) a->SetBool("change", true);
}

void BehemothIK::LateUpdate() {
    engine::Animator* a = anim.get();
    if (!a || !a->isActiveAndEnabled()) return;
    // A missing target leaves that hand's goal untouched, so either hand can be held alone.
    if (engine::Object* r = rightIKTarget.get()) a->SetIKPosition(engine::IKGoal::RightHand, r->transform().position(), 1);
    if (engine::Object* l = leftIKTarget.get()) a->SetIKPosition(engine::IKGoal::LeftHand, l->transform().position(), 1);
    a->SolveIK();
}

void BehemothIK::OnIKPass() {
    engine::Animator* a = anim.get();
    if (!a) return;
    if (engine::Object* r = rightIKTarget.get())
        a->SetIKPosition(engine::IKGoal::RightHand, r->transform().position(), 1);
    if (engine::Object* l = leftIKTarget.get())
        a->SetIKPosition(engine::IKGoal::LeftHand, l->transform().position(), 1);
    if (rightIKTarget) {
        const engine::Vec3 p = a->GetIKPosition(engine::IKGoal::RightHand);
        engine::log::Debug("right hand goal ", p.x, ", ", p.y, ", ", p.z);
    }
}

}  // namespace vorlan
