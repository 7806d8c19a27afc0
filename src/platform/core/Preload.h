#pragma once
// Loading what a described component names (its art, say) when its scene or
// template loads, rather than in the frame that first needs it.
#include "Registry.h"

namespace engine {
class World;
}

namespace engine {

// `load` is called once for each such component of a template (and of its
// base types) as the template loads, and for each of a scene's own objects
// before the scene's first Awake.
void RegisterPreload(const TypeInfo& type, void (*load)(World& world, const Component&));

}  // namespace engine
