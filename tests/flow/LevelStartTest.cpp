/*
 * Loads a small level containing a start point and the level-start template, and checks which mech
 * is placed there and how its arrival plays out. The stored mech type is set before the load,
 * because the load reads it and may write a corrected value back. The timeline test then steps
 * game time and samples the mech, the beam and the screen shake at chosen moments. Handles are
 * used for the objects whose removal is tested.
 */
#include <string>
#include <vector>

#include "SceneFlowFixture.h"
#include "common/GVars.h"
#include "common/StoredKeys.h"
#include "flow/LevelStart.h"
#include "platform/core/Object.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"

namespace vorlan {
namespace {

// Must agree with the Spawn position written in the scene text below.
const engine::Vec3 kSpawn{12, 3, 0};
class LevelStartFlow : public flowtest::WorldFixture {};

// A level with a start point and the game's level-start object.
std::string Level(const std::string& extra = "") {
    // The extra text goes between two array entries, so a non-empty one has to end with its own
    // comma.
    return R"({"name": "Caran", "objects": [
        {"name": "Spawn", "position": [12, 3, 0]},)" +
           extra + R"(
        {"template": "LevelStart", "name": "Level Start"}]})";
}

// Searches the descendants at every depth but does not compare the name of the object passed in.
bool Has(const engine::Object& o, std::string_view name) {
    for (engine::Transform* ch : o.transform().children())
        if (ch->gameObject().name() == name || Has(ch->gameObject(), name)) return true;
    return false;
}
// The two bodies differ in their parts: only the Behemoth carries a shield shoulder.
const char* Body(const engine::Object& mech) { return Has(mech, "ShieldShoulder") ? "Behemoth" : "Phoenix"; }

struct TypeCase {
    const char* stored;  // "" = absent
    const char* body;
    const char* storedAfter;
};

class LevelStartTypes : public flowtest::WorldFixture, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(LevelStartTypes, PlacesTheChosenMechAtTheStartPoint) {
    // An empty name leaves the key absent instead of storing an empty string.
    if (*GetParam().stored) keys::VorlanType.Set(GetParam().stored);
    Load(Level());
    engine::Object* mech = world.Find("MAIN");
    ASSERT_NE(mech, nullptr);
    EXPECT_STREQ(Body(*mech), GetParam().body);
    // Fenrir gets the Behemoth body but keeps its stored name, while an unknown name such as
    // "Garbage" is rewritten to "Behemoth". Names are case-sensitive, so "phoenix" counts as
    // unknown.
    EXPECT_EQ(keys::VorlanType.Get(), GetParam().storedAfter);
    const engine::Vec3 at = mech->transform().position();
    EXPECT_NEAR(at.x, kSpawn.x, 1e-4f);
    EXPECT_NEAR(at.y, kSpawn.y, 1e-4f);
    std::vector<engine::Object*> mains;
    // Find returns a single object, so a second mech of the same name would go unnoticed without
    // this count.
    world.ForEachObject([&](engine::Object& o) {
        if (o.name() == "MAIN") mains.push_back(&o);
    });
    EXPECT_EQ(mains.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Table, LevelStartTypes,
                         ::testing::Values(TypeCase{"Behemoth", "Behemoth", "Behemoth"},
                                           TypeCase{"Phoenix", "Phoenix", "Phoenix"},
                                           TypeCase{"Fenrir", "Behemoth", "Fenrir"},
                                           TypeCase{"", "Behemoth", "Behemoth"},
                                           TypeCase{"phoenix", "Behemoth", "Behemoth"},
                                           TypeCase{"Garbage", "Behemoth", "Behemoth"}));

TEST_F(LevelStartFlow, BeamInRunsOnItsTimeline) {
    keys::VorlanType.Set("Phoenix");
    GVars::paused = true;  // left over from a pause menu
    // Both the pause flag and the stopped clock are left set on purpose, so the checks after the
    // load show that the level start resets them.
    world.time().timeScale = 0;
    GVars::trauma = 0;
    Load(Level());
    EXPECT_FALSE(GVars::paused);
    EXPECT_EQ(world.time().timeScale, 1);
    // These handles turn false once their object is gone, which the end of this test relies on; a
    // raw pointer could not be tested that way.
    engine::Ref<MainSetter> start(world.FindObjectOfType<MainSetter>());
    ASSERT_TRUE(start);
    engine::ObjectRef mech(world.Find("MAIN"));
    engine::ObjectRef beam(start->laser);
    ASSERT_TRUE(beam);
    std::vector<engine::ParticleSystem*> motes;
    beam->GetComponentsInChildren(motes, true);
    ASSERT_FALSE(motes.empty());

    // The steps add up, so each wait is counted from the previous sample: 0.5 and 0.4 give 0.9
    // seconds.
    StepSeconds(0.5f);
    EXPECT_FALSE(mech->activeSelf()) << "hidden from 0.001 s";
    EXPECT_FALSE(beam->activeSelf());
    StepSeconds(0.4f);  // 0.9 s
    EXPECT_TRUE(beam->activeSelf());
    EXPECT_NEAR(beam->transform().position().x, kSpawn.x, 1e-4f);
    EXPECT_NEAR(beam->transform().position().y, kSpawn.y, 1e-4f);
    EXPECT_TRUE(motes.front()->isEmitting());
    StepSeconds(1.0f);  // 1.9 s
    EXPECT_FALSE(mech->activeSelf());
    EXPECT_EQ(GVars::trauma, 0);
    StepSeconds(0.2f);  // 2.1 s: landed
    EXPECT_TRUE(mech->activeSelf());
    EXPECT_GT(GVars::trauma, 0.4f);  // 0.55 at the landing, draining since
    EXPECT_TRUE(motes.front()->isEmitting());
    StepSeconds(0.4f);  // 2.5 s: the beam's particles stop, its column and glow are gone
    EXPECT_FALSE(motes.front()->isEmitting());
    std::vector<engine::Renderer*> looks;
    beam->GetComponentsInChildren(looks, true);
    for (engine::Renderer* r : looks)
        if (!dynamic_cast<engine::ParticleSystem*>(r)) {
            EXPECT_FALSE(r->isActiveAndEnabled()) << r->gameObject().name() << " still shows the beam";
        }
    EXPECT_TRUE(start);
    StepSeconds(2.6f);  // 5.1 s
    // The level-start component has removed itself by now, while the mech it placed stays in the
    // level.
    EXPECT_FALSE(start);
    EXPECT_TRUE(mech);
}

TEST_F(LevelStartFlow, AMechAlreadyThereIsLeftAlone) {
    keys::VorlanType.Set("Phoenix");
    Load(Level(R"({"name": "MAIN", "position": [1, 1, 0]},)"));
    int mains = 0;
    world.ForEachObject([&](engine::Object& o) { mains += o.name() == "MAIN"; });
    EXPECT_EQ(mains, 1);
    // In a normal start the mech would have been hidden and the beam shown before this moment.
    // Here the mech is visible and the beam was not switched on.
    StepSeconds(2.5f);
    EXPECT_TRUE(world.Find("MAIN")->activeSelf());
    EXPECT_FALSE(world.FindObjectOfType<MainSetter>()->laser->activeSelf());
}

}  // namespace
}  // namespace vorlan
