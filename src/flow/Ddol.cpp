/*
 * Marks its object to survive scene loads, then destroys it if the search finds more than one ddol
 * in the world.
 */
#include "flow/Ddol.h"

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<ddol>("ddol");
}

void ddol::Awake() {
    world().DontDestroyOnLoad(&gameObject());
    std::vector<ddol*> all;
    world().FindObjectsOfType(all);
    if (all.size() > 1) world().Destroy(&gameObject());
}

}  // namespace vorlan
