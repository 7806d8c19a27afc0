/*
 * Kill asks the world to destroy the object toKill refers to, and does nothing when the reference
 * yields no object.
 */
#include "scenery/DestroyRoot.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace vorlan {

static const auto kDestroyRootType = engine::RegisterType<DestroyRoot>("DestroyRoot")
                                         .Field("toKill", &DestroyRoot::toKill)
                                         .Op("Kill", &DestroyRoot::Kill);

void DestroyRoot::Kill() {
    if (engine::Object* o = toKill.get()) world().Destroy(o);
}

}  // namespace vorlan
