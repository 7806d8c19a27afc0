/*
 * Finds the "Spawn" object at start and, when something tagged "Player" enters the trigger, casts
 * straight down to place it above the ground.
 */
#include "player/CheckPoint.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"

namespace vorlan {

void CheckPoint::Start() { spawn = world().Find("Spawn"); }

void CheckPoint::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    const engine::Vec3 p = transform().position();
    // The ray starts at the checkpoint, not the player, so the spawn point doesn't depend on where
    // the trigger was entered.
    engine::RaycastHit2D hit = engine::Physics2D::Raycast({p.x, p.y}, {0, -1}, engine::kInfiniteCast, floorMask);
    if (!hit) return;  // no ground below: the spawn stays where it was
    myPoint = {hit.point.x, hit.point.y, 0};
    reached = true;
    if (engine::Object* s = spawn.get()) {
        const float z = s->transform().position().z;
        // Ground at y 3 puts the spawn at y 4; its own z is kept.
        s->transform().SetPosition({myPoint.x, myPoint.y + kAboveGround, z});
    }
}

static const auto kCheckPointReg = engine::RegisterType<CheckPoint>("CheckPoint")
                                       .Field("floorMask", &CheckPoint::floorMask)
                                       .Field("myPoint", &CheckPoint::myPoint);

}  // namespace vorlan
