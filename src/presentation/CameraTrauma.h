#pragma once
// The ways components add screen shake to GVars::trauma.
#include "common/GVars.h"

namespace vorlan::trauma {

// Plain addition: repeated hits pile up without bound.
inline void Add(float amount) { GVars::trauma += amount; }

// Capped kick: below the cap it adds; at or above it the trauma is set to the
// amount, so a small hit during a big shake calms it down.
inline void Kick(float cap, float amount) {
    if (GVars::trauma < cap) GVars::trauma += amount;
    else GVars::trauma = amount;
}

// The light kick: adds 0.1 up to 0.15, then holds at 0.15.
inline void Nudge() {
    if (GVars::trauma <= 0.15f) GVars::trauma += 0.1f;
    else GVars::trauma = 0.15f;
}

}  // namespace vorlan::trauma
