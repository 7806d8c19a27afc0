// The dev overlay's lines about the fight: live enemies, checkpoints reached,
// and each spawner's state (armed, released, or meant for the other mech).
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayerFixture.h"
#include "enemies/EnemyHealth.h"
#include "enemies/EnemySpawner.h"
#include "platform/app/DevTools.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"
#include "player/CheckPoint.h"

namespace vorlan {
namespace {

bool Has(const std::vector<std::string>& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

TEST(DevOverlayParts, CountLiveEnemiesCheckpointsAndSpawnerStates) {
    engine::World world;
    auto spawner = [&](const char* name, EnemySpawner::AppearOn on) {
        auto* s = world.CreateObject(name)->AddComponent<EnemySpawner>();
        s->myAppearOn = on;
        return s;
    };
    // No mech in the world: it counts as the middle size, so a Behemoth-only spawner is the other mech's.
    spawner("Heavy Only", EnemySpawner::AppearOn::BehemothOnly);
    engine::Object* waiting = world.CreateObject("Waiting Grunt");
    waiting->SetActive(false);
    spawner("Armed", EnemySpawner::AppearOn::Both)->enemy = waiting;
    spawner("Let Go", EnemySpawner::AppearOn::Both);
    world.CreateObject("Check 1")->AddComponent<CheckPoint>()->reached = true;
    world.CreateObject("Check 2")->AddComponent<CheckPoint>();
    auto* alive = world.CreateObject("Grunt")->AddComponent<EnemyHealth>();
    alive->health = 40;
    auto* dead = world.CreateObject("Wreck")->AddComponent<EnemyHealth>();
    dead->health = 0;
    dead->dead = true;

    const std::vector<std::string> lines = engine::DevTools::Info(world);
    EXPECT_TRUE(Has(lines, "enemies alive 1 ")) << ::testing::PrintToString(lines);
    EXPECT_TRUE(Has(lines, "checkpoints reached 1/2"));
    EXPECT_TRUE(Has(lines, "spawners 1 armed, 1 released, 1 for the other mech"));
}

// T in the free camera: the mech stands still at the point and falls from there.
class DevPlace : public playertest::PlayerFixture {};

TEST_F(DevPlace, TheMechIsPutAtThePointAndFallsFromThere) {
    MakeMech(VorlanSize::Large);
    body->SetVelocity({6, 3});
    engine::DevTools::Place(world, {30, 7, 0});
    EXPECT_NEAR(Pos().x, 30, 1e-3f);
    EXPECT_NEAR(Pos().y, 7, 1e-3f);
    EXPECT_NEAR(body->velocity().x, 0, 1e-3f);
    Step(60);
    EXPECT_NEAR(Pos().x, 30, 0.2f) << "it does not carry its old speed (6 units in this second)";
    EXPECT_LT(Pos().y, 4) << "it fell onto the ground";
    EXPECT_EQ(StateName(), "NormalState");
}

}  // namespace
}  // namespace vorlan
