/*
 * Gives each shot one reusable impact effect: Make creates it hidden, and Show moves it to the hit
 * and switches it on.
 */
#include "player/ShotImpact.h"

#include "common/BulletPooler.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace vorlan::shot_impact {

engine::ObjectRef Make(engine::Component& shot, const engine::TemplateRef& impact) {
    if (!impact) return {};
    // Parented to the pool and not to the shot, so hiding or deactivating the shot leaves its
    // effect visible.
    engine::Transform* parent = BulletPooler::SharedInstance ? &BulletPooler::SharedInstance->transform() : nullptr;
    engine::Object* o =
        shot.world().Instantiate(*impact.tmpl, shot.transform().position(), shot.transform().rotation(), parent);
    o->SetActive(false);
    return engine::ObjectRef(o);
}

void Show(const engine::ObjectRef& ref, engine::Vec2 point, engine::Vec2 normal, float z) {
    engine::Object* fx = ref.get();
    if (!fx) return;
    fx->SetActive(false);  // restarts an effect still showing from the last hit
    fx->transform().SetPositionAndRotation({point.x, point.y, z}, FacingNormal(normal));
    fx->SetActive(true);
}

// Turns the effect's +z axis onto the normal; for a floor normal of (0, 1), +z ends up pointing
// along +y.
engine::Quat FacingNormal(engine::Vec2 normal) {
    return engine::Quat::FromToRotation({0, 0, 1}, {normal.x, normal.y, 0});
}

}  // namespace vorlan::shot_impact
