#pragma once
// Delivery of pointer notifications to the handlers on an object.
#include "PointerHandler.h"
#include "platform/core/Object.h"

namespace engine {

// The hit object or its nearest ancestor with an enabled pointer handler.
Object* PointerTargetOf(Object* hit);

// Calls fn on each enabled handler of the object (by index: a handler may
// add components while being called).
template <class F>
void SendPointer(Object* target, F&& fn) {
    if (!target) return;
    const auto& comps = target->components();
    for (size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<PointerHandler*>(c)) fn(*h);
    }
}

}  // namespace engine
