/*
 * Throws the pieces of a crate outward and starts them shrinking. Break walks the list twice: the
 * first pass gives each live piece a body and a ground mask, the second adds gravity, blast and
 * spin to that body. A reference that no longer resolves is skipped in both.
 */
#include "enemies/Fractures.h"

#include "enemies/Shrink.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/physics/Rigidbody3D.h"

namespace vorlan {

engine::Vec3 RandomUnitCube() {
    return {engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f), engine::Random::Range(-1.0f, 1.0f)};
}

void Fractures::Break(const std::vector<engine::ObjectRef>& pieces, engine::Vec3 crate) {
    for (const engine::ObjectRef& r : pieces)
        if (engine::Object* p = r.get()) {
            // Pieces bounce on the level's floor rather than fall through it.
            p->AddComponent<engine::Rigidbody3D>()->groundMask = engine::Layers::GetMask({"Floor"});
        }
    // With the crate at x = 5 the blast centre is x = 4, so a piece at the crate's own position is
    // pushed toward +x.
    const engine::Vec3 centre = crate - engine::Vec3{kCentreWest, 0, 0};
    for (const engine::ObjectRef& r : pieces) {
        engine::Object* p = r.get();
        if (!p) continue;
        if (auto* body = p->GetComponent<engine::Rigidbody3D>()) {
            body->useGravity = true;
            body->AddExplosionForce(kForce, centre, kRadius, kUpward, engine::ForceMode3D::Impulse);
            body->AddTorque(RandomUnitCube() * kSpin, engine::ForceMode3D::Impulse);
        }
        if (auto* s = p->GetComponent<Shrink>()) s->Shrinky();
    }
}

}  // namespace vorlan
