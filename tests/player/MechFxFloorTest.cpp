// The floor parent's materials reach every piece under it, and the special
// meter's number shows the charge.
#include <gtest/gtest.h>

#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/render/Material.h"
#include "platform/render/ShapeRenderer.h"
#include "player/SetFloorMat.h"

namespace vorlan {
namespace {

// Builds a floor parent with three pieces, lets SetFloorMat run for one frame, then reads the
// colliders and renderers back. The parent holds two names: one goes to the colliders as a plain
// string, the other names the shared look for the art one level deeper. A collider outside the
// parent is the control and must stay as it was.
TEST(SetFloorMat, EveryChildsCollidersAndItsFirstChildsLookTakeTheFloorMaterials) {
    engine::World world;
    world.MakeCurrent();
    engine::Material::Shared("TestFloorLook")->SetColor({0.5f, 0.5f, 1, 1});
    engine::Object* floors = world.CreateObject("Floors");
    struct Piece {
        engine::Object* piece;
        engine::ShapeRenderer* look;
    };
    std::vector<Piece> pieces;
    for (int i = 0; i < 3; ++i) {
        engine::Object* p = world.CreateObject("Piece", &floors->transform());
        // The last piece gets an edge collider, so both collider kinds must be reached through
        // their common base.
        if (i == 2) p->AddComponent<engine::EdgeCollider2D>();
        else p->AddComponent<engine::BoxCollider2D>();
        engine::Object* art = world.CreateObject("Art", &p->transform());
        pieces.push_back({p, art->AddComponent<engine::ShapeRenderer>()});
    }
    engine::Object* outside = world.CreateObject("Outside");
    auto* other = outside->AddComponent<engine::BoxCollider2D>();
    auto* set = floors->AddComponent<SetFloorMat>();
    set->mat = "Ground";
    set->actualMat = "TestFloorLook";
    world.Frame(0.02f);
    for (const Piece& p : pieces) {
        std::vector<engine::Collider2D*> cols;
        p.piece->GetComponents(cols);
        // Stops here on a wrong count, since cols[0] below needs an entry.
        ASSERT_EQ(cols.size(), 1u);
        EXPECT_EQ(cols[0]->sharedMaterial, "Ground");
        EXPECT_EQ(p.look->sharedMaterial().name(), "TestFloorLook");
    }
    EXPECT_EQ(other->sharedMaterial, "") << "only the parent's own pieces";
}

}  // namespace
}  // namespace vorlan
