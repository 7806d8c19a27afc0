/*
 * Loads scenes and templates from fixture files and inline JSON, then checks the objects, field
 * values and references that come out. A component with several kinds of field is registered under
 * a type name so scene text can fill it, and its hooks write to a journal shared by the whole
 * process. The fixture empties that journal and points the world at the fixture folder before a
 * test runs. Tests then load, step frames and count journal entries, since some loads take effect
 * within the call and others only when a frame ends.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "TestComponents.h"

namespace enginetest {
namespace {

enum class Kind { Slow, Fast };

// Carries the field kinds the loader is tested with: object reference, string, number, list, enum
// and template. The hooks prefix each entry with the label, so a count of "w.OnDestroy" tells
// which object was hit and how often.
class Pointer : public Component {
public:
    ObjectRef target;
    std::string label;
    float speed = 0;
    std::vector<int> items;
    Kind kind = Kind::Slow;
    TemplateRef prefab;
    std::vector<std::string>* loaded = nullptr;
    void Awake() override { Journal().push_back(label + ".Awake"); }
    void OnSceneLoaded(const std::string& scene) override { Journal().push_back(label + ".Loaded:" + scene); }
    void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
};
// Runs during static initialisation, so the type is known before a test parses a scene. The
// strings are what scene text must use: "kind": "Fast" becomes Kind::Fast, and a key not listed
// here is reported as an unknown field.
const auto pointerReg = [] {
    RegisterEnum<Kind>({{"Slow", 0}, {"Fast", 1}});
    return RegisterType<Pointer>("Pointer")
        .Field("target", &Pointer::target)
        .Field("label", &Pointer::label)
        .Field("speed", &Pointer::speed)
        .Field("items", &Pointer::items)
        .Field("kind", &Pointer::kind)
        .Field("prefab", &Pointer::prefab);
}();

// gtest builds a new fixture object for each test, so each has its own World. The journal is a
// static that outlives them, which is why SetUp has to clear it.
class Scenes : public ::testing::Test, public WorldFixture {
protected:
    void SetUp() override {
        Journal().clear();
        std::string dir = std::string(VORLAN_TEST_FIXTURES) + "/core";
        world.SetAssetRoot(dir);
        std::string err;
        // A fatal failure in SetUp keeps the test body from running, so no test goes on without
        // its project settings.
        ASSERT_TRUE(world.settings().LoadFile(dir + "/project.json", err)) << err;
    }
};

TEST_F(Scenes, LoadsObjectsFieldsReferencesAndTemplateInstances) {
    // Takes effect within the call: the scene is active and its objects can be found with no Step
    // in between, unlike LoadScene.
    ASSERT_TRUE(world.LoadSceneNow("First"));
    EXPECT_EQ(world.activeSceneName(), "First");
    EXPECT_EQ(world.activeSceneBuildIndex(), 0);
    Object* watcher = world.Find("Watcher");
    ASSERT_NE(watcher, nullptr);
    auto* p = watcher->GetComponent<Pointer>();
    EXPECT_EQ(p->target.get(), world.Find("Spawn"));
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_EQ(p->items, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(p->kind, Kind::Fast);
    ASSERT_TRUE(p->prefab);
    Object* grunt = world.Find("Grunt");
    ASSERT_NE(grunt, nullptr);
    EXPECT_TRUE(grunt->CompareTag("Enemy"));
    EXPECT_EQ(grunt->layer(), 9);
    EXPECT_FLOAT_EQ(grunt->GetComponent<Pointer>()->speed, 9);
    EXPECT_EQ(grunt->transform().position(), (Vec3{10, 0, 0}));
    ASSERT_NE(grunt->transform().Find("Eye"), nullptr);
    // A template's own references, by path from its root, land in each instance.
    EXPECT_EQ(grunt->GetComponent<Pointer>()->target.get(), &grunt->transform().Find("Eye")->gameObject());
    // An instance can carry components of its own next to the template's.
    std::vector<Pointer*> pointers;
    grunt->GetComponents(pointers);
    // The template's components come first and the instance's own after them, so index 1 is the
    // added one. The size is asserted because indexing a shorter vector would be undefined.
    ASSERT_EQ(pointers.size(), 2u);
    EXPECT_EQ(pointers[1]->label, "added");
    EXPECT_EQ(pointers[1]->target.get(), world.Find("Spawn"));
    // The inactive subtree is built but not awoken.
    EXPECT_EQ(world.Find("Child"), nullptr);
    // auto drops the reference, so this is a copy: entries written by later calls do not show up
    // in it.
    auto j = Journal();
    EXPECT_EQ(std::count(j.begin(), j.end(), "child.Awake"), 0);
    EXPECT_EQ(std::count(j.begin(), j.end(), "w.Loaded:First"), 1);
    // A template instantiated in play gets a clone name and its own components.
    Object* e = world.Instantiate(p->prefab, {1, 2, 0}, Quat::Identity());
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->name(), "Enemy(Clone)");
    EXPECT_FLOAT_EQ(e->GetComponent<Pointer>()->speed, 1);
}

// Instances are copies of one prepared build: each must still be its own, with
// references into itself, whatever was done to the instances made before it.
TEST_F(Scenes, EachInstanceOfATemplateIsItsOwn) {
    std::string err;
    auto tmpl = world.LoadTemplate("Enemy", err);
    ASSERT_TRUE(tmpl) << err;
    Object* a = world.Instantiate(*tmpl, {0, 0, 0}, Quat::Identity());
    ASSERT_NE(a, nullptr);
    auto* pa = a->GetComponent<Pointer>();
    // Change a number, a string and a list on the first instance. If the copies shared state with
    // it, or it were written back to the template, the 7, "changed" or the 4 would turn up in the
    // loop below.
    pa->speed = 7;
    pa->label = "changed";
    pa->items.push_back(4);
    for (int i = 0; i < 3; ++i) {
        Object* b = world.Instantiate(*tmpl, {float(i), 0, 0}, Quat::Identity());
        ASSERT_NE(b, nullptr);
        auto* pb = b->GetComponent<Pointer>();
        ASSERT_NE(pb, pa);
        EXPECT_FLOAT_EQ(pb->speed, 1);
        EXPECT_EQ(pb->label, "enemy");
        EXPECT_TRUE(pb->items.empty());
        ASSERT_NE(b->transform().Find("Eye"), nullptr);
        // A reference copied as it stands would still point at the Eye of another build, so the
        // target is compared with this copy's own child.
        EXPECT_EQ(pb->target.get(), &b->transform().Find("Eye")->gameObject());
        EXPECT_TRUE(b->CompareTag("Enemy"));
    }
    EXPECT_EQ(pa->target.get(), &a->transform().Find("Eye")->gameObject());
    auto j = Journal();
    // One from the first instance and three from the loop. The first counts as "enemy" because it
    // awoke inside Instantiate, before its label was changed; an Awake on the prepared build
    // itself would make five.
    EXPECT_EQ(std::count(j.begin(), j.end(), "enemy.Awake"), 4);  // each instance awakes once
}

TEST_F(Scenes, SwitchAtEndOfFrameKeepsKeptObjectsAndDestroysTheRest) {
    ASSERT_TRUE(world.LoadSceneNow("First"));
    // Held as ObjectRef because they are tested after the switch: a ref to a destroyed object
    // turns false, where a raw pointer would dangle.
    ObjectRef keeper(world.Find("Keeper"));
    ObjectRef watcher(world.Find("Watcher"));
    // Drop the entries from loading First, so the counts below cover the switch alone.
    Journal().clear();
    ASSERT_TRUE(world.LoadScene(1));
    EXPECT_EQ(world.activeSceneName(), "First");  // not before the frame ends
    Step();
    EXPECT_EQ(world.activeSceneName(), "Second");
    EXPECT_TRUE(keeper);
    EXPECT_FALSE(watcher);
    auto j = Journal();
    EXPECT_EQ(std::count(j.begin(), j.end(), "w.OnDestroy"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "keeper.Loaded:Second"), 1);
    EXPECT_EQ(std::count(j.begin(), j.end(), "second.Loaded:Second"), 1);
}

TEST_F(Scenes, BackgroundLoadReportsProgressThenSwitches) {
    ASSERT_TRUE(world.LoadSceneNow("First"));
    auto op = world.LoadSceneAsync("Second");
    // Holds the switch back: progress stays at 0.9 and the old scene stays active over both Steps,
    // until the flag is set again and one more frame runs.
    op->allowSceneActivation = false;
    Step();
    EXPECT_FALSE(op->isDone);
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    Step();
    EXPECT_EQ(world.activeSceneName(), "First");
    op->allowSceneActivation = true;
    Step();
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(op->failed);
    EXPECT_EQ(world.activeSceneName(), "Second");
}

struct BadScene {
    const char* name;
    const char* text;
    const char* message;  // must appear in the log line
};

TEST_F(Scenes, BadFilesFailSafelyWithAClearMessage) {
    // Each message is the part of the log line that names the culprit. Where it is just
    // "bad.json", the case asks only that the file is named and pins no wording.
    std::vector<BadScene> cases = {
        {"syntax", R"({"name": "X", "objects": [ )", "bad.json"},
        {"unknown component", R"({"name":"X","objects":[{"name":"A","components":[{"type":"Nope"}]}]})",
         "unknown component type \"Nope\""},
        {"unknown field", R"({"name":"X","objects":[{"name":"A","components":[{"type":"Pointer","nope":1}]}]})",
         "has no field \"nope\""},
        {"wrong type", R"({"name":"X","objects":[{"name":"A","components":[{"type":"Pointer","speed":"fast"}]}]})",
         "field \"speed\": expected a number"},
        {"nan-like", R"({"name":"X","objects":[{"name":"A","position":[1,"x",0]}]})", "\"position\""},
        {"dangling reference", R"({"name":"X","objects":[{"name":"A","components":[{"type":"Pointer","target":{"ref":"ghost"}}]}]})",
         "\"ghost\" names no object"},
        {"missing template", R"({"name":"X","objects":[{"template":"Nowhere"}]})", "Nowhere"},
        {"template includes itself", R"({"name":"X","objects":[{"template":"Loop"}]})", "Loop"},
        {"unknown key", R"({"name":"X","objects":[{"name":"A","colour":1}]})", "unknown key \"colour\""},
        {"unknown tag", R"({"name":"X","objects":[{"name":"A","tag":"Ghost"}]})", "unknown tag \"Ghost\""},
        {"bad enum", R"({"name":"X","objects":[{"name":"A","components":[{"type":"Pointer","kind":"Medium"}]}]})",
         "Medium"},
        {"not an object", R"([1, 2])", "bad.json"},
    };
    // Second holds a single object, so a failed load that replaced the scene or left strays behind
    // shows in the scene name, the ref or the final count of 1.
    ASSERT_TRUE(world.LoadSceneNow("Second"));
    ObjectRef only(world.Find("Only"));
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Built inside the loop, so a message from an earlier case cannot satisfy a later one.
        LogCapture cap;
        EXPECT_FALSE(world.LoadSceneFromText(c.text, "bad.json"));
        EXPECT_TRUE(cap.Contains(c.message)) << cap.Text();
        EXPECT_TRUE(cap.Contains("bad.json")) << cap.Text();
        EXPECT_EQ(world.activeSceneName(), "Second");
        EXPECT_TRUE(only);
    }
    // Nothing half-built is left behind.
    EXPECT_EQ(world.objectCount(), 1u);
}

TEST_F(Scenes, UnsafeSceneNamesAreRefused) {
    LogCapture cap;
    EXPECT_FALSE(world.LoadScene("../../etc/passwd"));
    EXPECT_FALSE(world.LoadSceneNow("a/b"));
    EXPECT_FALSE(world.LoadScene("NoSuchScene"));
    // Three refusals, by both ways of loading, give exactly one line each, whether the name holds
    // a path or just matches no scene.
    EXPECT_EQ(cap.Lines(), 3);
}

}  // namespace
}  // namespace enginetest
