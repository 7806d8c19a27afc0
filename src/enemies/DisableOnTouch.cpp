#include "enemies/DisableOnTouch.h"

#include "enemies/MechanismLink.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/ParticleSystem.h"

namespace vorlan {

namespace {
const bool kEnum = [] {
    engine::RegisterEnum<DisableOnTouch::OnDis>({{"Disable", 0}, {"Destroy", 1}});
    return true;
}();
const auto reg = engine::RegisterType<DisableOnTouch>("DisableOnTouch")
                     .Field("objToDisable", &DisableOnTouch::objToDisable)
                     .Field("myOnDis", &DisableOnTouch::myOnDis);
const auto regIgnore = engine::RegisterType<ignorePlayer>("ignorePlayer");
}  // namespace

void DisableOnTouch::OnTriggerEnter2D(engine::Collider2D& other) {
    (void)kEnum;
    if (other.gameObject().layer() != engine::Layers::NameToLayer("Player")) return;
    const engine::Object* first = objToDisable.empty() ? nullptr : objToDisable.front().get();
    if (!first || !first->activeSelf()) return;
    for (const engine::ObjectRef& r : objToDisable) {
        engine::Object* o = r.get();
        if (!o) continue;
        if (myOnDis == OnDis::Destroy) {
            world().Destroy(o);
        } else if (auto* ps = o->GetComponent<engine::ParticleSystem>()) {
            ps->Stop();
        } else {
            o->SetActive(false);
        }
    }
}

void ignorePlayer::Ignore() {
    engine::Collider2D* mech = MechanismLink::Collider();
    auto* box = GetComponent<engine::BoxCollider2D>();
    if (mech && box && !engine::Physics2D::GetIgnoreCollision(mech, box)) engine::Physics2D::IgnoreCollision(mech, box);
}

void ignorePlayer::OnEnable() { Ignore(); }

void ignorePlayer::Start() { Ignore(); }

// A level's mech beams in after its scene's objects have started, and the
// pair is forgotten while either is switched off: asked again every step,
// or the mech stands at a wall hatch's button for ever.
void ignorePlayer::FixedUpdate() { Ignore(); }

}  // namespace vorlan
