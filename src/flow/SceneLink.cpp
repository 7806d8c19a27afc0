/*
 * Loads a scene by name, from a button or when the player enters the trigger; both ways go through
 * Load.
 */
#include "flow/SceneLink.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<SceneLink>("SceneLink")
                     .Field("scene", &SceneLink::scene)
                     .Field("onPlayerEnter", &SceneLink::onPlayerEnter)
                     .Op("Load", &SceneLink::Load);
}

void SceneLink::Load(const std::string& name) { world().LoadScene(name.empty() ? scene : name); }

void SceneLink::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!onPlayerEnter || entered_ || !other.gameObject().CompareTag("Player")) return;
    // Set before loading and not cleared again, so further colliders tagged "Player" cannot start
    // a second load.
    entered_ = true;
    Load(scene);
}

}  // namespace vorlan
