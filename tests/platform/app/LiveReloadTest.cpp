// Files edited while the game runs: the watcher sees them (inotify or the
// poll), a changed template reaches its instances, art changes in place, a
// broken file leaves the scene running and says where it broke, and fixing
// the file recovers.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "platform/app/LiveReload.h"
#include "platform/core/FileWatcher.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/render/ShapeRenderer.h"
#include "platform/render/VectorArt.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Carries one number from the template file into the scene, so reading it tells which version of
// the file the instance was built from.
class ReloadProbe : public Component {
public:
    float value = 0;
};
const auto reg = RegisterType<ReloadProbe>("ReloadProbe").Field("value", &ReloadProbe::value);

fs::path TempDir() {
    std::string pattern = (fs::temp_directory_path() / "vorlan-reload-XXXXXX").string();
    // mkdtemp writes the chosen letters over the X's in place, so afterwards pattern holds the
    // real folder name.
    EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
    return pattern;
}

// The stream is a temporary, closed at the end of the statement, so the file is complete before
// the next line polls for it.
void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary | std::ios::trunc) << text; }

// The parameter is the way of watching; both ways have to give the same answers.
class Watching : public ::testing::TestWithParam<FileWatcher::Mode> {};

TEST_P(Watching, ReportsEachWrittenOrMovedInFileOnce) {
    const fs::path dir = TempDir();
    FileWatcher w(GetParam());
    // With no interval, a call to Changed() looks at once, and the test needs no sleeping.
    w.SetPollInterval(0);
    Write(dir / "old.json", "{}");
    ASSERT_TRUE(w.Watch(dir.string()));
    EXPECT_TRUE(w.Changed().empty());
    // The new text differs in length as well, so the edit shows in the file's size even if both
    // writes get the same timestamp.
    Write(dir / "old.json", "{\"a\": 12}");
    Write(dir / "new.json", "{}");
    // The list comes in path order, not in order of writing: old.json was written first but stands
    // second.
    EXPECT_EQ(w.Changed(), (std::vector<std::string>{(dir / "new.json").string(), (dir / "old.json").string()}));
    EXPECT_TRUE(w.Changed().empty());
    // An editor's save: a new file moved over the old one.
    Write(dir / ".old.json.tmp", "{\"a\": 13, \"b\": 1}");
    fs::rename(dir / ".old.json.tmp", dir / "old.json");
    // Only the final name is reported. The temporary file is gone by now and must not turn up as a
    // change.
    EXPECT_EQ(w.Changed(), std::vector<std::string>{(dir / "old.json").string()});
    EXPECT_FALSE(w.Watch((dir / "missing").string()));
    fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(Modes, Watching, ::testing::Values(FileWatcher::Mode::Auto, FileWatcher::Mode::Poll));

// A small asset tree: a template with a probe, a scene with an instance of it,
// the mech and a start point, and a piece of art.
class Reloading : public ::testing::Test {
protected:
    fs::path root = TempDir();
    World world;
    // Declared after world, which it works on, so it is destroyed first.
    std::unique_ptr<LiveReload> reload;

    // std::to_string writes 7 as 7.000000, which is a valid JSON number.
    static std::string Probe(float v) {
        return R"({"name": "Probe", "components": [{"type": "ReloadProbe", "value": )" + std::to_string(v) + "}]}";
    }
    // A square with the given side, so its bounds are as wide as the size: Dot(3) measures 3.
    static std::string Dot(float size) {
        const std::string s = std::to_string(size);
        return R"({"parts": {"dot": {"shapes": [{"type": "box", "size": [)" + s + ", " + s + R"(], "fill": "#ff8800"}]}}})";
    }
    void SetUp() override {
        for (const char* d : {"scenes", "templates", "art"}) fs::create_directories(root / d);
        Write(root / "project.json", R"({"buildList": ["Yard"]})");
        Write(root / "templates" / "Probe.json", Probe(1));
        Write(root / "art" / "Dot.json", Dot(1));
        Write(root / "scenes" / "Yard.json", R"({"name": "Yard", "objects": [
            {"template": "Probe", "name": "Probe"},
            {"name": "Spawn", "position": [0, 0, 0]},
            {"name": "MAIN", "position": [0, 0, 0]},
            {"name": "Sign", "components": [{"type": "ShapeRenderer", "art": "Dot", "part": "dot"}]}]})");
        world.SetAssetRoot(root.string());
        std::string err;
        ASSERT_TRUE(world.settings().LoadFile(world.AssetPath("project.json"), err)) << err;
        VectorArt::SetAssetRoot(root.string());
        // The art cache is shared by the whole process, and a Dot left from another test would
        // otherwise stand in for this tree's file.
        VectorArt::ClearCache();
        ASSERT_TRUE(world.LoadSceneNow("Yard"));
        reload = std::make_unique<LiveReload>(world, FileWatcher::Mode::Auto);
        reload->watcher().SetPollInterval(0);
        // Sets the starting point for the watcher. Edits have to come after this call to be seen
        // by the tests' own Poll().
        EXPECT_FALSE(reload->Poll());  // starts watching; nothing changed yet
    }
    void TearDown() override {
        VectorArt::ClearCache();
        fs::remove_all(root);
    }
    float ProbeValue() {
        Object* o = world.Find("Probe");
        // -1 stands for a missing probe, a value no template here uses, so the comparison fails
        // plainly instead of crashing.
        return o ? o->GetComponent<ReloadProbe>()->value : -1;
    }
    float DotWidth() {
        const ArtPart* p = world.Find("Sign")->GetComponent<ShapeRenderer>()->artPart();
        return p ? p->boundsMax.x - p->boundsMin.x : -1;
    }
};

TEST_F(Reloading, AChangedTemplateReachesItsInstanceAndTheMechKeepsItsPlace) {
    world.Find("MAIN")->transform().SetPosition({42, 3, 0});
    Write(root / "templates" / "Probe.json", Probe(7));
    EXPECT_TRUE(reload->Poll());
    EXPECT_FLOAT_EQ(ProbeValue(), 7);
    EXPECT_TRUE(reload->errors().empty());
    // The rebuilt scene takes the mech's old place through its start point: Spawn is at 0 in the
    // file but is now found at 42, 3.
    const Vec3 spawn = world.Find("Spawn")->transform().position();
    EXPECT_FLOAT_EQ(spawn.x, 42);
    EXPECT_FLOAT_EQ(spawn.y, 3);
    ReloadProbe* probe = world.Find("Probe")->GetComponent<ReloadProbe>();
    probe->value = 99;
    // Rebuilds from the files although none has changed. With false the mech's place is not
    // carried over, so both the 99 set by hand and the moved start point are lost.
    EXPECT_TRUE(reload->ReloadScene(false));  // the restart key: back at the file's start point
    EXPECT_FLOAT_EQ(ProbeValue(), 7);
    EXPECT_FLOAT_EQ(world.Find("Spawn")->transform().position().x, 0);
}

// In a level the mech is "MAIN" only until its controller names it after its
// state ("Vorlan - NormalState"); its tag "Player" stays, and so does its place.
TEST_F(Reloading, TheMechKeepsItsPlaceUnderTheNameItsStateGivesIt) {
    Object* mech = world.Find("MAIN");
    mech->SetName("Vorlan - NormalState");
    // With "MAIN" gone as a name, the tag is what is left to find the mech by.
    mech->SetTag("Player");
    mech->transform().SetPosition({165, 2, 0});
    Write(root / "templates" / "Probe.json", Probe(5));
    EXPECT_TRUE(reload->Poll());
    EXPECT_FLOAT_EQ(ProbeValue(), 5);
    const Vec3 spawn = world.Find("Spawn")->transform().position();
    EXPECT_FLOAT_EQ(spawn.x, 165);
    EXPECT_FLOAT_EQ(spawn.y, 2);
}

TEST_F(Reloading, ABrokenFileKeepsTheSceneRunningWithItsFileAndLineUntilFixed) {
    // The reference turns false once its object is destroyed, which tells a scene that was kept
    // from one rebuilt with the same values.
    ObjectRef before(world.Find("Probe"));
    Write(root / "templates" / "Probe.json", "{\"name\": \"Probe\",\n \"components\": [{\"type\": \"ReloadProbe\" \"value\": 3}]}");
    // True means that a change was taken up, not that it succeeded; success is read from errors().
    EXPECT_TRUE(reload->Poll());
    EXPECT_TRUE(before) << "the running scene stays";
    EXPECT_FLOAT_EQ(ProbeValue(), 1);
    ASSERT_FALSE(reload->errors().empty());
    EXPECT_NE(reload->errors().front().find("Probe.json"), std::string::npos) << reload->errors().front();
    EXPECT_NE(reload->errors().front().find("line 2"), std::string::npos) << reload->errors().front();

    // Valid JSON that does not build (a field of the wrong kind) is kept out the same way.
    Write(root / "templates" / "Probe.json", R"({"name": "Probe", "components": [{"type": "ReloadProbe", "value": "high"}]})");
    EXPECT_TRUE(reload->Poll());
    EXPECT_TRUE(before);
    ASSERT_FALSE(reload->errors().empty());

    Write(root / "templates" / "Probe.json", Probe(5));
    EXPECT_TRUE(reload->Poll());
    // 5 differs from the 1 that was kept running, so this proves the mended file was loaded and
    // not just the error cleared.
    EXPECT_FLOAT_EQ(ProbeValue(), 5);
    EXPECT_TRUE(reload->errors().empty());
}

TEST_F(Reloading, ArtChangesInPlaceAndABrokenArtFileKeepsTheOldArt) {
    ObjectRef sign(world.Find("Sign"));
    EXPECT_NEAR(DotWidth(), 1, 1e-4f);
    Write(root / "art" / "Dot.json", Dot(3));
    EXPECT_TRUE(reload->Poll());
    EXPECT_TRUE(sign) << "art reloads without rebuilding the scene";
    EXPECT_NEAR(DotWidth(), 3, 1e-4f);
    Write(root / "art" / "Dot.json", "{\"parts\": {");
    EXPECT_TRUE(reload->Poll());
    // The file now ends in the middle of an object, so the width stays at 3 from the last good
    // version.
    EXPECT_NEAR(DotWidth(), 3, 1e-4f);
    ASSERT_EQ(reload->errors().size(), 1u);
    EXPECT_NE(reload->errors().front().find("Dot.json"), std::string::npos);
    Write(root / "art" / "Dot.json", Dot(2));
    EXPECT_TRUE(reload->Poll());
    EXPECT_NEAR(DotWidth(), 2, 1e-4f);
    EXPECT_TRUE(reload->errors().empty());
}

// Covers a scene that is not the active one, art that nothing shows, and a file that is no asset.
// Poll() must return false and the probe must survive, since a needless rebuild would throw away
// the state of play.
TEST_F(Reloading, FilesTheGameHasNotLoadedAreLeftAlone) {
    ObjectRef probe(world.Find("Probe"));
    Write(root / "scenes" / "Other.json", R"({"name": "Other", "objects": []})");
    Write(root / "art" / "Unused.json", Dot(1));
    Write(root / "notes.txt", "x");
    EXPECT_FALSE(reload->Poll());
    EXPECT_TRUE(probe);
    EXPECT_EQ(world.activeSceneName(), "Yard");
}

}  // namespace
}  // namespace engine
