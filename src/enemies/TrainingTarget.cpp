/*
 * Keeps a target from colliding with the mech and sets its picture's frame rate when hit. Awake
 * finds the AnimateUV among the object and its children, and HurtAction later writes to it.
 */
#include "enemies/TrainingTarget.h"

#include "enemies/AnimateUV.h"
#include "enemies/MechanismLink.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Physics2D.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<TrainingTarget>("TrainingTarget")
                     .Op("ASD", &TrainingTarget::ASD)
                     .Op("HurtAction", &TrainingTarget::HurtAction);
}  // namespace

void TrainingTarget::Awake() { animUV = gameObject().GetComponentInChildren<AnimateUV>(true); }

// Repeating every second covers a mech whose collider did not exist at an earlier call.
void TrainingTarget::Start() { InvokeRepeating("ASD", kFirstIgnore, kIgnoreEvery); }

void TrainingTarget::ASD() {
    engine::Collider2D* mech = MechanismLink::Collider();
    auto* circle = GetComponent<engine::CircleCollider2D>();
    if (mech && circle) engine::Physics2D::IgnoreCollision(circle, mech);
}

void TrainingTarget::HurtAction() {
    if (AnimateUV* a = animUV.get()) a->fps = kHitFps;
}

}  // namespace vorlan
