// The mechs' real templates in the playground. The muzzle sits well in front
// of the body, so an enemy pressed right up against the mech stands between
// the two: holding fire must still hurt it. A wall between body and muzzle
// stops the shots: they do not come out on its far side.
#include <gtest/gtest.h>

#include <string>

#include "ShippedScene.h"
#include "common/StoredKeys.h"
#include "enemies/EGruntAI.h"
#include "enemies/EnemyHealth.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "platform/input/InputEvent.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "player/VorlanControl.h"

namespace vorlan::playertest {
namespace {

struct Case {
    const char* mech;
    float gap;    // from the mech's centre to the enemy's, or to the wall
    bool wall;    // a thin wall there, the enemy 5 units away behind it
    bool hurt;
};

std::string Name(const ::testing::TestParamInfo<Case>& info) {
    const Case& c = info.param;
    std::string gap = std::to_string(static_cast<int>(c.gap * 10));
    return std::string(c.mech) + (c.wall ? "WallAt" : "EnemyAt") + gap + "Tenths";
}

class PointBlank : public ::testing::TestWithParam<Case>, protected ShippedScene {
protected:
    void SetUp() override {
        OpenGame("pointblank");
        if (HasFatalFailure()) return;
        keys::VorlanType.Set(GetParam().mech);
        LoadLevel("Playground", 180);
    }
    // Frames with the fire key pressed (or released) on the first.
    void Frames(int n, bool fire) {
        input.BeginFrame();
        input.Apply(engine::InputEvent::MakeKey(engine::Key::J, fire));
        world.Frame(kDt);
        ShippedScene::Frames(n - 1);
    }
    using ShippedScene::Frames;
};

TEST_P(PointBlank, HeldFireHurtsAnEnemyInFrontUnlessAWallStandsBetween) {
    const Case& c = GetParam();
    std::string err;
    auto grunt = world.LoadTemplate("Grunt", err);
    ASSERT_TRUE(grunt) << err;
    const engine::Vec3 at = mech->transform().position();
    if (c.wall) {
        engine::Object* wall = world.CreateObject("Wall");
        wall->SetLayer(engine::Layers::NameToLayer("Floor"));
        wall->transform().SetPosition({at.x + c.gap, at.y, 0});
        wall->AddComponent<engine::BoxCollider2D>()->size = {0.2f, 8};
    }
    engine::Object* o = world.Instantiate(*grunt);
    o->transform().SetPosition({at.x + (c.wall ? 5 : c.gap), at.y, 0});
    auto* health = o->GetComponent<EnemyHealth>();
    ASSERT_NE(health, nullptr);
    // A grunt's touch throws the mech back (a burn) and stops its fire: the
    // grunt stands as a target here, so only the shot is measured.
    if (auto* ai = o->GetComponent<EGruntAI>()) ai->SetEnabled(false);
    health->maxHealth = 100000;
    Frames(2);
    const int before = health->health;
    Frames(60, true);
    Frames(1, false);
    EXPECT_EQ(health->health < before, c.hurt) << "health " << before << " -> " << health->health;
}

INSTANTIATE_TEST_SUITE_P(BothMechs, PointBlank,
                         ::testing::Values(Case{"Behemoth", 1.2f, false, true}, Case{"Behemoth", 1.8f, false, true},
                                           Case{"Behemoth", 2.5f, false, true}, Case{"Behemoth", 5, false, true},
                                           Case{"Behemoth", 1.5f, true, false}, Case{"Phoenix", 0.8f, false, true},
                                           Case{"Phoenix", 1.4f, false, true}, Case{"Phoenix", 2, false, true},
                                           Case{"Phoenix", 5, false, true}, Case{"Phoenix", 0.9f, true, false}),
                         Name);

}  // namespace
}  // namespace vorlan::playertest
