/*
 * Start remembers the parent, and Update divides numero by the parent's scale on each axis, so the
 * two multiply back to numero.
 */
#include "scenery/SetScale.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"

namespace vorlan {

static const auto kSetScaleType = engine::RegisterType<SetScale>("SetScale")
                                      .Field("numero", &SetScale::numero)
                                      .Field("parent", &SetScale::parent);

void SetScale::Start() {
    engine::Transform* p = transform().parent();
    // An object without a parent stores null, and Update then leaves its scale alone.
    parent = p ? &p->gameObject() : nullptr;
}

void SetScale::Update() {
    engine::Object* p = parent.get();
    if (!p) return;
    // Only the direct parent's local scale is countered; scaling further up still shows.
    engine::Vec3 ps = p->transform().localScale();
    engine::Vec3 s = transform().localScale();
    // An axis the parent has flattened to 0 keeps its last value.
    if (ps.x != 0) s.x = numero / ps.x;
    // With numero 2, a parent scale of 4 gives 0.5 here.
    if (ps.y != 0) s.y = numero / ps.y;
    if (ps.z != 0) s.z = numero / ps.z;
    transform().SetLocalScale(s);
}

}  // namespace vorlan
