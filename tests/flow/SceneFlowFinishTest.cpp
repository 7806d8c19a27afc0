/*
 * Slides a body through a finish line and checks what the crossing leaves behind: the finish
 * count, the callback, the victory screen and the stored progress. Level builds the scene text,
 * Run drives the body, and Victories counts the screens that appeared. The count and the callback
 * are static members of FinishLevel, so the fixture sets them before each test and clears the
 * callback afterwards.
 */
#include <string>

#include "SceneFlowFixture.h"
#include "common/StoredKeys.h"
#include "flow/LevelFinish.h"
#include "platform/core/Object.h"
#include "platform/physics/Rigidbody2D.h"

namespace vorlan {
namespace {

// A finish line at x = 4 and a body of the given tag sliding into it, above
// a level's HUD canvas.
std::string Level(const std::string& tag, int levelFinished) {
    // The trigger spans x from 3.5 to 4.5 and the runner is one unit wide, so they overlap while
    // the runner's centre is between 3 and 5.
    return R"({"name": "Voex", "objects": [
        {"name": "HUD Root", "children": [{"name": "Canvas"}]},
        {"name": "Finish", "position": [4, 0, 0], "components": [
            {"type": "BoxCollider2D", "size": [1, 4], "isTrigger": true},
            {"type": "FinishLevel", "victoryCanvas": "LevelFinishVictory", "levelFinished": )" +
           std::to_string(levelFinished) + R"(}]},
        {"name": "Runner", "tag": ")" + tag + R"(", "position": [0, 0, 0], "components": [
            {"type": "Rigidbody2D", "gravityScale": 0},
            {"type": "BoxCollider2D", "size": [1, 1]}]}]})";
}

class Finish : public flowtest::WorldFixture {
protected:
    // The velocity is set again before each frame, so nothing met on the way can slow the body for
    // long. One second at speed 8 covers about 8 units, from 0 to well past the line.
    void Run(float seconds, float speed) {
        auto* body = world.Find("Runner")->GetComponent<engine::Rigidbody2D>();
        ASSERT_NE(body, nullptr);
        for (int i = 0; i < static_cast<int>(seconds / flowtest::kFrame); ++i) {
            body->SetVelocity({speed, 0});
            Step();
        }
    }
    // Instances of the victory screen template (named after it, with a suffix).
    int Victories(engine::Object** last = nullptr) {
        int n = 0;
        world.ForEachObject([&](engine::Object& o) {
            if (o.name().starts_with("LevelFinishVictory")) {
                ++n;
                if (last) *last = &o;
            }
        });
        return n;
    }
    void SetUp() override {
        WorldFixture::SetUp();
        FinishLevel::finishes = 0;
        FinishLevel::onPlayerFinished = [this] { ++calmed; };
    }
    void TearDown() override {
        // The callback captures this fixture, so it must be cleared before the fixture is
        // destroyed.
        FinishLevel::onPlayerFinished = nullptr;
        WorldFixture::TearDown();
    }
    int calmed = 0;
};

TEST_F(Finish, ThePlayerCrossingTwiceFinishesOnce) {
    keys::LevelsFinished.Set(1);
    Load(Level("Player", 2));
    Run(1.0f, 8);   // through the line
    Run(1.0f, -8);  // back
    Run(1.0f, 8);   // and through again
    EXPECT_EQ(FinishLevel::finishes, 1);
    EXPECT_EQ(calmed, 1);
    EXPECT_TRUE(world.FindObjectOfType<FinishLevel>()->done);
    engine::Object* screen = nullptr;
    // A fatal check, because `screen` is still null when no instance was found.
    ASSERT_EQ(Victories(&screen), 1);
    ASSERT_NE(screen->transform().parent(), nullptr);
    EXPECT_EQ(screen->transform().parent()->gameObject().name(), "HUD Root");
    EXPECT_EQ(keys::LevelsFinished.Get(), 2);  // the second planet is done
}

TEST_F(Finish, OtherBodiesPassUnnoticed) {
    Load(Level("Enemy", 1));
    Run(1.0f, 8);
    EXPECT_EQ(FinishLevel::finishes, 0);
    EXPECT_EQ(Victories(), 0);
    // The store starts empty and the line carries 1, so 0 shows that nothing was written.
    EXPECT_EQ(keys::LevelsFinished.Get(), 0);
}

}  // namespace
}  // namespace vorlan
