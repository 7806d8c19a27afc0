/*
 * Overwrites, once at start, the physics material name on the colliders of each direct child, and
 * the render material on the renderer of that child's own first child. The two settings work
 * independently: an empty name, or a render material that can't be found, leaves what was there.
 */
#include "player/SetFloorMat.h"

#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace vorlan {

namespace {
const auto kReg = engine::RegisterType<SetFloorMat>("SetFloorMat")
                      .Field("mat", &SetFloorMat::mat)
                      .Field("actualMat", &SetFloorMat::actualMat);

template <class C>
void Give(engine::Object& o, const std::string& mat) {
    // Goes through the whole component list and not just the first match, so a piece with several
    // colliders of type C has all of them changed.
    for (const auto& c : o.components())
        if (auto* col = dynamic_cast<C*>(c.get())) col->sharedMaterial = mat;
}
}  // namespace

void SetFloorMat::Start() {
    auto drawn = actualMat.empty() ? nullptr : engine::Material::FindShared(actualMat);
    for (engine::Transform* child : transform().children()) {
        engine::Object& piece = child->gameObject();
        if (!mat.empty()) {
            Give<engine::BoxCollider2D>(piece, mat);
            Give<engine::CircleCollider2D>(piece, mat);
            Give<engine::PolygonCollider2D>(piece, mat);
            Give<engine::EdgeCollider2D>(piece, mat);
        }
        // The renderer is looked for on the piece's first child, not on the piece itself, so child
        // order matters; a piece without children keeps its look.
        if (drawn && child->childCount() > 0)
            if (auto* r = child->GetChild(0)->gameObject().GetComponent<engine::Renderer>()) r->SetSharedMaterial(drawn);
    }
}

}  // namespace vorlan
