// Every file in tests/fuzz/regressions/<target>/ once crashed its loader or
// broke a promise of what it loaded; each goes through the same entry as the
// fuzzer and must now load intact or fail with a message.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "FuzzEntries.h"

namespace vorlan::fuzz {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, so a wrong path reaches the loader as empty
// input and shows up as a failed expectation, not as an error here. Binary mode keeps line endings
// as they are on disk.
std::string ReadBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The length goes along with the pointer, so zero bytes inside damaged data do not cut it short.
// The entry reads the caller's buffer in place, which lives until the call returns.
Outcome Feed(const Entry& e, const std::string& bytes) {
    return e.run(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

// The target is the name of the folder the file lies in, and it has to match the name of a fuzz
// entry.
struct Regression {
    std::string target;
    fs::path file;
};

// Looks exactly two levels deep: a file directly under the root or in a nested folder is not
// picked up. Adding a regression therefore needs no code, only a file in the folder of its target.
std::vector<Regression> RegressionFiles() {
    std::vector<Regression> out;
    fs::path root = fs::path(VORLAN_FUZZ_DATA) / "regressions";
    std::error_code ec;
    // Passing `ec` turns a root that cannot be opened into an empty loop, so the list comes back
    // empty where the other overload would throw before any test had started.
    for (const auto& dir : fs::directory_iterator(root, ec))
        if (dir.is_directory())
            for (const auto& f : fs::directory_iterator(dir.path()))
                if (f.is_regular_file()) out.push_back({dir.path().filename().string(), f.path()});
    // Directory iteration has no fixed order, so sorting by path keeps the order of the tests the
    // same between machines.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.file < b.file; });
    return out;
}

// Names the file in test output, in place of the bytes of the struct.
void PrintTo(const Regression& r, std::ostream* os) { *os << r.target << "/" << r.file.filename().string(); }

class Regressions : public ::testing::TestWithParam<Regression> {};

// Three results pass: loaded in silence, loaded with a message, and refused with a message.
// Refused in silence fails, and so does anything reported in `broken`, whether or not the data
// loaded.
TEST_P(Regressions, LoadIntactOrFailWithAMessage) {
    const Entry* e = FindEntry(GetParam().target);
    // Has to be an ASSERT, since the next line dereferences the entry.
    ASSERT_NE(e, nullptr) << "no fuzz entry for the folder " << GetParam().target;
    Outcome o = Feed(*e, ReadBytes(GetParam().file));
    EXPECT_TRUE(o.broken.empty()) << o.broken;
    EXPECT_TRUE(o.loaded || !o.message.empty()) << "failed without saying why";
}

// GoogleTest reports a parameterized suite without parameters as a failure; this lets the
// regression folders be empty or absent.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Regressions);
INSTANTIATE_TEST_SUITE_P(Files, Regressions, ::testing::ValuesIn(RegressionFiles()),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so
                             // `scene/deep-nest.json` becomes `scene_deep_nest`. Names must also
                             // be unique: `a-b.json` and `a_b.json` in one folder would collide.
                             std::string n = info.param.target + "_" + info.param.file.stem().string();
                             for (char& c : n)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return n;
                         });

// The entries must reach their loaders: our own data loads cleanly through
// them, and damaged data is refused or repaired with a message.
struct Known {
    const char* target;
    const char* file;  // from the repository root, or null for `text`
    const char* text;
    // Independent of `clean`: a loader may repair the data and still load it, as with `[1, 2]` for
    // art, which loads but leaves a message.
    bool loaded;
    bool clean;  // nothing logged
};
// Rows marked true, true are good data; true, false is data repaired with a message; false, false
// is data refused with one. Each row sets either the file or the text and leaves the other null.
constexpr Known kKnown[] = {
    {"scene", "tests/fuzz/corpus/scene/probe.json", nullptr, true, true},
    {"scene", "assets/scenes/RenderSampler.json", nullptr, true, true},
    {"scene", nullptr, R"({"name": "X", "objects": [{"components": [{"type": "Nope"}]}]})", false, false},
    {"template", "tests/fuzz/corpus/template/probe.json", nullptr, true, true},
    {"template", nullptr, R"({"template": "Fuzzed"})", false, false},
    {"project", "assets/project.json", nullptr, true, true},
    {"project", nullptr, R"({"layers": {"40": "Deep"}})", false, false},
    {"settings", "tests/fuzz/corpus/settings/typical.json", nullptr, true, true},
    {"settings", nullptr, "{\"version\": 1, \"values\": ", false, false},
    {"art", "assets/art/SamplerDrone.json", nullptr, true, true},
    {"art", nullptr, "[1, 2]", true, false},
    {"sound", "assets/sounds/jump.json", nullptr, true, true},
    {"sound", "tests/fixtures/audio/sounds/damaged.json", nullptr, false, false},
    {"music", "assets/music/menu_theme.json", nullptr, true, true},
    {"music", nullptr, R"({"tempo": "fast"})", true, false},
    {"clip", "assets/anim/PhoenixWalk.json", nullptr, true, true},
    {"clip", nullptr, R"({"tracks": 3})", true, false},
    {"controller", "assets/anim/controllers/Phoenix.json", nullptr, true, true},
    {"controller", nullptr, R"({"layers": [{"states": [{"name": "A", "clip": "Missing"}]}]})", true, false},
    {"bindings", "tests/platform/input/fixtures/default_bindings.json", nullptr, true, true},
    {"bindings", nullptr, R"({"buttons": {"Jump": {"keys": ["Spaec"]}}})", false, false},
    {"timeline", "tests/fuzz/corpus/timeline/walk_jump.jsonl", nullptr, true, true},
    {"timeline", nullptr, R"({"frame": 2, "type": "KeyDown", "key": "Meta"})", false, false},
    {"mappings", "assets/input/controllers.txt", nullptr, true, true},
    {"mappings", nullptr, "030000005e0400008e02000000000000,Pad,a:b0,jump:b1,\n", false, false},
};

TEST(FuzzEntries, ReachTheirLoaders) {
    for (const Known& k : kKnown) {
        // Shows which row failed, by its path or by its literal text.
        SCOPED_TRACE(std::string(k.target) + ": " + (k.file ? k.file : k.text));
        const Entry* e = FindEntry(k.target);
        ASSERT_NE(e, nullptr);
        Outcome o = Feed(*e, k.file ? ReadBytes(fs::path(VORLAN_SOURCE_ROOT) / k.file) : k.text);
        EXPECT_TRUE(o.broken.empty()) << o.broken;
        EXPECT_EQ(o.loaded, k.loaded) << o.message;
        // Checks both directions: good data must leave no message, and refused or repaired data
        // must leave one.
        EXPECT_EQ(o.message.empty(), k.clean) << o.message;
    }
}

// Guards the table itself: a new entry fails here until it has a row that loads without a message.
// Without such a row, an entry that refuses all input could go unnoticed.
TEST(FuzzEntries, EachHasDataKnownToLoad) {
    for (const Entry& e : Entries())
        EXPECT_TRUE(std::any_of(std::begin(kKnown), std::end(kKnown),
                                [&](const Known& k) { return k.target == std::string(e.name) && k.loaded && k.clean; }))
            << e.name;
}

}  // namespace
}  // namespace vorlan::fuzz
