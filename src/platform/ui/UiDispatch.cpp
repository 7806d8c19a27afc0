/*
 * Climbs from the hit object through its parents to the first with an active, enabled
 * PointerHandler, or returns null.
 */
#include "UiDispatch.h"

namespace engine {

Object* PointerTargetOf(Object* hit) {
    for (Object* o = hit; o;) {
        for (const auto& c : o->components())
            if (c->isActiveAndEnabled() && dynamic_cast<PointerHandler*>(c.get())) return o;
        Transform* p = o->transform().parent();
        o = p ? &p->gameObject() : nullptr;
    }
    return nullptr;
}

}  // namespace engine
