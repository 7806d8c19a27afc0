/*
 * Sets one animator flag when a collider tagged "Player" enters the trigger, and offers two
 * registered operations that switch objects off later. The two components share no state, so the
 * delay between step and collapse lies outside this code.
 */
#include "enemies/CrumblyPlatform.h"

#include "platform/anim/Animator.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/physics/Collider2D.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<CrumblyPlatform>("CrumblyPlatform").Field("anim", &CrumblyPlatform::anim);
const auto regOff = engine::RegisterType<CrumbleTurnOffCollider>("CrumbleTurnOffCollider")
                        .Field("objToTurnOff", &CrumbleTurnOffCollider::objToTurnOff)
                        .Op("TurnOffCollider", &CrumbleTurnOffCollider::TurnOffCollider)
                        .Op("TurnOff", &CrumbleTurnOffCollider::TurnOff);
}  // namespace

void CrumblyPlatform::OnTriggerEnter2D(engine::Collider2D& other) {
    // `touched` is not cleared here, so later entries leave the animator alone.
    if (touched || !other.gameObject().CompareTag("Player")) return;
    touched = true;
    if (engine::Animator* a = anim.get()) a->SetBool("steppedOn", true);
}

void CrumbleTurnOffCollider::TurnOffCollider() {
    if (engine::Object* o = objToTurnOff.get()) o->SetActive(false);
}

void CrumbleTurnOffCollider::TurnOff() {
    // An object without a parent is left as it is.
    if (engine::Transform* p = transform().parent()) p->gameObject().SetActive(false);
}

}  // namespace vorlan
