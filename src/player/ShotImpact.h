#pragma once
// The impact effect a shot carries with it (bullets, missiles): one copy per
// shot, made when the shot is, kept hidden under the bullet pool, and shown
// where it hits, facing out of the surface.
#include "platform/core/Handle.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Math.h"

namespace engine {
class Component;
}

namespace vorlan::shot_impact {

// The shot's own hidden copy of `impact` (none when `impact` is empty).
engine::ObjectRef Make(engine::Component& shot, const engine::TemplateRef& impact);
// Restarts `fx` (when there is one) at `point`, facing along `normal`, at depth z.
void Show(const engine::ObjectRef& fx, engine::Vec2 point, engine::Vec2 normal, float z);
// An effect's rotation that faces along a surface normal.
engine::Quat FacingNormal(engine::Vec2 normal);

}  // namespace vorlan::shot_impact
