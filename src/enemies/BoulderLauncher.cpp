/*
 * A repeating timer calls Throw, which spawns a boulder at the launcher, hands it the launcher's
 * collider and then pushes it. Boulder::Start uses that collider to stop the rock hitting its
 * thrower.
 */
#include "enemies/BoulderLauncher.h"

#include <cmath>

#include "enemies/Boulder.h"
#include "enemies/PlayerLink.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<BoulderLauncher>("BoulderLauncher")
                     .Field("boulder", &BoulderLauncher::boulder)
                     .Field("period", &BoulderLauncher::period)
                     .Field("range", &BoulderLauncher::range)
                     .Field("launch", &BoulderLauncher::launch)
                     .Op("Throw", &BoulderLauncher::Throw);
}  // namespace

void BoulderLauncher::Start() {
    // The first throw comes after one full period; 0 or less starts no timer.
    if (period > 0) InvokeRepeating("Throw", period, period);
}

void BoulderLauncher::Throw() {
    engine::Transform* m = PlayerLink::Mech();
    // Distance is measured along x alone and the limit counts as in range: at range 10, a mech 10
    // units away horizontally still draws a boulder.
    if (!boulder || !m || std::abs(m->position().x - transform().position().x) > range) return;
    engine::Object* b = world().Instantiate(boulder, transform().position(), engine::Quat::Identity());
    if (!b) return;
    if (auto* rock = b->GetComponent<Boulder>()) rock->bossCollider = engine::ComponentRefBase(GetComponent<engine::Collider2D>());
    if (auto* body = b->GetComponent<engine::Rigidbody2D>()) body->AddForce(launch, engine::ForceMode2D::Impulse);
}

}  // namespace vorlan
