// The scene checks (run on load with --dev) over the shipped scenes, and one
// small scene per kind of problem, each giving exactly its one line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Scene.h"
#include "platform/core/SceneCheck.h"
#include "platform/core/World.h"

namespace engine {
namespace {

// gtest builds a new fixture for each test, so each one starts with its own World, and the
// callback the last test sets on w cannot reach the others.
class SceneChecks : public ::testing::Test {
protected:
    World w;
    void SetUp() override {
        // The root is set before AssetPath is asked for project.json. If the load fails, the fatal
        // failure here makes gtest skip the test body, so no scene is checked against missing
        // settings.
        w.SetAssetRoot(VORLAN_ASSETS);
        std::string err;
        ASSERT_TRUE(w.settings().LoadFile(w.AssetPath("project.json"), err)) << err;
    }
    // A failed read is recorded with EXPECT because ASSERT cannot be used in a function that
    // returns a value. The caller still gets whatever text holds and carries on.
    std::string Read(const std::string& scene) {
        std::string text, err;
        EXPECT_TRUE(ReadTextFile(w.AssetPath("scenes/" + scene + ".json"), text, err)) << err;
        return text;
    }
    // The file name and the "name" inside the scene texts are both Fixture, the word the expected
    // lines begin with; keep the two alike in a new case.
    std::vector<std::string> Check(const std::string& text) {
        return CheckSceneText(text, "scenes/Fixture.json", w, w.settings());
    }
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines) s += l + "\n";
    return s;
}

TEST_F(SceneChecks, EverySceneInTheBuildListPasses) {
    // With an empty build list the loop below would check nothing and still pass.
    ASSERT_FALSE(w.settings().buildList.empty());
    for (const std::string& scene : w.settings().buildList) {
        auto lines = CheckSceneText(Read(scene), w.AssetPath("scenes/" + scene + ".json"), w, w.settings());
        EXPECT_TRUE(lines.empty()) << scene << ":\n" << Joined(lines);
    }
}

TEST_F(SceneChecks, EachProblemIsOneLineNamingTheObject) {
    struct Case {
        const char* object;
        const char* line;  // the start of the one line expected; "" for none
    };
    // Each row but the last holds a single mistake, often a near miss: "gvarz" is one letter off
    // the id "gvars" declared below. "Pit/Box" shows that a nested object is named by its path
    // from the root object.
    const Case cases[] = {
        {R"({"template": "NoSuchTemplate", "name": "Ghost"})",
         R"(Fixture: "Ghost": the template "NoSuchTemplate" does not load)"},
        {R"({"name": "Ledge", "layer": "Flor"})", R"(Fixture: "Ledge": unknown layer "Flor")"},
        {R"({"name": "Ledge", "layer": 3})", R"(Fixture: "Ledge": layer 3 has no name)"},
        {R"({"name": "Pit", "children": [{"name": "Box", "tag": "Deathbox"}]})",
         R"(Fixture: "Pit/Box": unknown tag "Deathbox")"},
        {R"({"name": "EventSystem", "components": [{"type": "EventSystem",
             "onCancel": [{"target": {"ref": "gvarz"}, "op": "Pause"}]}]})",
         R"(Fixture: "EventSystem": components[0] (EventSystem).onCancel: the reference "gvarz" names no object)"},
        {R"({"name": "Link", "components": [{"type": "NoSuchComponent"}]})",
         R"(Fixture: "Link": components[0]: unknown component type "NoSuchComponent")"},
        {R"({"template": "MainCamera", "name": "Rig 2", "overrides": {"Fader": {}}})",
         R"(Fixture: "Rig 2": overrides.Fader: the template has no "Fader" to override)"},
        // References by id, by path, and by path into a template's own children resolve.
        {R"({"name": "EventSystem", "components": [{"type": "EventSystem", "onCancel": [
             {"target": {"ref": "gvars"}, "op": "Pause"}, {"target": {"ref": "Holder/Inner"}, "op": "Pause"},
             {"target": {"ref": "Rig/CameraRig"}, "op": "Pause"}]}]})",
         ""},
    };
    for (const Case& c : cases) {
        // The same three objects stand before each case, as targets for its references: an id, a
        // parent with a child, and a template instance. They have to pass the check themselves,
        // since a line about one of them would be added to the count in each case.
        std::string text = std::string(R"({"name": "Fixture", "objects": [
            {"name": "GlobalVariables", "id": "gvars"},
            {"name": "Holder", "children": [{"name": "Inner"}]},
            {"template": "MainCamera", "name": "Rig"}, )") + c.object + "]}";
        auto lines = Check(text);
        // A case that expects nothing ends here, because lines[0] below needs at least one line.
        if (!*c.line) {
            EXPECT_TRUE(lines.empty()) << c.object << "\n" << Joined(lines);
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << c.object << "\n" << Joined(lines);
        // Just the start is compared, so a message may go on after it, but the count above is
        // exact.
        EXPECT_TRUE(lines[0].starts_with(c.line)) << lines[0];
    }
}

// Templates named inside records (pool items) and inside a template instance's
// overrides are checked as well: one line for each, saying where in the field.
// A field the load could not read says why.
TEST_F(SceneChecks, ATemplateNamedInsideARecordMustLoad) {
    struct Case {
        const char* object;
        std::vector<std::string> lines;  // the start of each line expected
    };
    // The index in a line is the item's place in the array, counted from zero: in "Shots" items 0
    // and 2 are bad and 1 is good, so the lines say [0] and [2]. Components are given by index,
    // but overrides by the component's type.
    const Case cases[] = {
        {R"({"name": "Pool", "components": [{"type": "ObjectPooler", "itemsToPool": [
             {"objectToPool": "BulletHit", "amountToPool": 2},
             {"objectToPool": "NoSuchSpark", "amountToPool": 2}]}]})",
         {R"(Fixture: "Pool": components[0] (ObjectPooler).itemsToPool[1].objectToPool: the template "NoSuchSpark" does not load)"}},
        {R"({"name": "Shots", "components": [{"type": "BulletPooler", "itemsToPool": [
             {"objectToPool": "NoSuchShot", "amountToPool": 4}, {"objectToPool": "BulletMG"},
             {"objectToPool": "NoSuchFlash", "shouldExpand": true}]}]})",
         {R"(Fixture: "Shots": components[0] (BulletPooler).itemsToPool[0].objectToPool: the template "NoSuchShot" does not load)",
          R"(Fixture: "Shots": components[0] (BulletPooler).itemsToPool[2].objectToPool: the template "NoSuchFlash" does not load)"}},
        {R"({"template": "BulletPool", "name": "BulletPool", "overrides": {"BulletPooler": {"itemsToPool": [
             {"objectToPool": "BulletPistol", "amountToPool": 12}, {"objectToPool": "BulletPistle", "amountToPool": 3}]}}})",
         {R"(Fixture: "BulletPool": overrides.BulletPooler.itemsToPool[1].objectToPool: the template "BulletPistle" does not load)"}},
        // A value the load cannot read at all is named too.
        {R"({"name": "Pool", "components": [{"type": "ObjectPooler", "itemsToPool": {"objectToPool": "BulletHit"}}]})",
         {R"(Fixture: "Pool": components[0] (ObjectPooler).itemsToPool: expected an array)"}},
        // Every template named resolves: nothing to say.
        {R"({"name": "Pool", "components": [{"type": "ObjectPooler", "itemsToPool": [
             {"objectToPool": "BulletHit", "amountToPool": 2}, {"objectToPool": "HealthPickUp", "amountToPool": 1}]}]})",
         {}},
    };
    for (const Case& c : cases) {
        auto lines = Check(std::string(R"({"name": "Fixture", "objects": [)") + c.object + "]}");
        // Lines are matched by position, so expected ones must be listed in the order the check
        // gives them. A wrong count stops the test before the loop can index past c.lines.
        ASSERT_EQ(lines.size(), c.lines.size()) << c.object << "\n" << Joined(lines);
        for (size_t i = 0; i < lines.size(); ++i) EXPECT_TRUE(lines[i].starts_with(c.lines[i])) << lines[i];
    }
}

TEST_F(SceneChecks, ALevelMissingWhatEveryLevelHoldsSaysWhat) {
    for (const char* missing : {"Spawn", "Music", "East Wall", "Fader"}) {
        // The scene is parsed afresh on each pass, so one object is missing at a time and the
        // removals do not add up.
        nlohmann::json scene = nlohmann::json::parse(Read("TrainingRoom"));
        auto& objs = scene["objects"];
        size_t before = objs.size();
        // An object without a name is matched by its template. Erasing moves the next object into
        // slot i, so i steps back to visit that slot again; at i = 0 the unsigned index wraps
        // round and ++i brings it back to 0.
        for (size_t i = 0; i < objs.size(); ++i)
            if (objs[i].value("name", objs[i].value("template", "")) == missing) objs.erase(i--);
        // Exactly one object must have gone: a name the scene lacks, or holds twice, is caught
        // here and not mistaken for a fault in the check.
        ASSERT_EQ(objs.size(), before - 1) << missing;
        auto lines = CheckSceneText(scene.dump(), "scenes/TrainingRoom.json", w, w.settings());
        ASSERT_EQ(lines.size(), 1u) << Joined(lines);
        EXPECT_TRUE(lines[0].starts_with("TrainingRoom: \"" + std::string(missing) + "\": missing")) << lines[0];
    }
    // A scene without a level start is no level: a menu needs none of it.
    EXPECT_TRUE(Check(R"({"name": "Fixture", "objects": [{"name": "Canvas"}]})").empty());
}

TEST_F(SceneChecks, TheCheckSeesEveryLoadEvenOneThatFails) {
    std::vector<std::string> seen;
    // The callback goes in before the load it has to see. It holds seen by reference, so w must
    // load nothing more once this test body has returned.
    w.SetSceneCheck([&](const std::string& text, const std::string& file) {
        for (auto& l : CheckSceneText(text, file, w, w.settings())) seen.push_back(l);
    });
    EXPECT_FALSE(w.LoadSceneFromText(R"({"name": "Broken", "objects": [{"name": "A", "tag": "Nope"},
        {"name": "B", "layer": "Nope"}]})", "scenes/Broken.json"));
    // Two lines for two bad objects: the check goes on after the first problem, and runs once per
    // load, since a second run would make four.
    ASSERT_EQ(seen.size(), 2u) << Joined(seen);
    // Here the whole line is compared, so a change to the wording after the quoted name fails this
    // test even where the cases above still pass.
    EXPECT_EQ(seen[0], R"(Broken: "A": unknown tag "Nope")");
    EXPECT_EQ(seen[1], R"(Broken: "B": unknown layer "Nope")");
}

}  // namespace
}  // namespace engine
