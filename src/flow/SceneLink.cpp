#include "flow/SceneLink.h"

#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<SceneLink>("SceneLink")
                     .Field("scene", &SceneLink::scene)
                     .Op("Load", &SceneLink::Load);
}

void SceneLink::Load(const std::string& name) { world().LoadScene(name.empty() ? scene : name); }

}  // namespace vorlan
