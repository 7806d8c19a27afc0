// The scene checks (run on load with --dev) over the shipped scenes, and one
// small scene per kind of problem, each giving exactly its one line.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Scene.h"
#include "platform/core/SceneCheck.h"
#include "platform/core/World.h"

namespace engine {
namespace {

class SceneChecks : public ::testing::Test {
protected:
    World w;
    void SetUp() override {
        w.SetAssetRoot(VORLAN_ASSETS);
        std::string err;
        ASSERT_TRUE(w.settings().LoadFile(w.AssetPath("project.json"), err)) << err;
    }
    std::string Read(const std::string& scene) {
        std::string text, err;
        EXPECT_TRUE(ReadTextFile(w.AssetPath("scenes/" + scene + ".json"), text, err)) << err;
        return text;
    }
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
        std::string text = std::string(R"({"name": "Fixture", "objects": [
            {"name": "GlobalVariables", "id": "gvars"},
            {"name": "Holder", "children": [{"name": "Inner"}]},
            {"template": "MainCamera", "name": "Rig"}, )") + c.object + "]}";
        auto lines = Check(text);
        if (!*c.line) {
            EXPECT_TRUE(lines.empty()) << c.object << "\n" << Joined(lines);
            continue;
        }
        ASSERT_EQ(lines.size(), 1u) << c.object << "\n" << Joined(lines);
        EXPECT_TRUE(lines[0].starts_with(c.line)) << lines[0];
    }
}

TEST_F(SceneChecks, ALevelMissingWhatEveryLevelHoldsSaysWhat) {
    for (const char* missing : {"Spawn", "Music", "East Wall", "Fader"}) {
        nlohmann::json scene = nlohmann::json::parse(Read("TrainingRoom"));
        auto& objs = scene["objects"];
        size_t before = objs.size();
        for (size_t i = 0; i < objs.size(); ++i)
            if (objs[i].value("name", objs[i].value("template", "")) == missing) objs.erase(i--);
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
    w.SetSceneCheck([&](const std::string& text, const std::string& file) {
        for (auto& l : CheckSceneText(text, file, w, w.settings())) seen.push_back(l);
    });
    EXPECT_FALSE(w.LoadSceneFromText(R"({"name": "Broken", "objects": [{"name": "A", "tag": "Nope"},
        {"name": "B", "layer": "Nope"}]})", "scenes/Broken.json"));
    ASSERT_EQ(seen.size(), 2u) << Joined(seen);
    EXPECT_EQ(seen[0], R"(Broken: "A": unknown tag "Nope")");
    EXPECT_EQ(seen[1], R"(Broken: "B": unknown layer "Nope")");
}

}  // namespace
}  // namespace engine
