/*
 * Feeds the preference store broken files and checks that it carries on with defaults while losing
 * nothing. A file that is unusable as a whole is moved aside under a new name with its bytes kept,
 * Open returns false, and the store can still be filled and saved. A file that is sound but holds
 * bad entries stays in place, and those entries alone are skipped. The tests work in temporary
 * directories and capture the log before calling Open, because the number of log lines is part of
 * what they check.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <random>
#include <set>

#include "StoreTestDir.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"

using engine::PrefStore;
using storetest::TempDir;

namespace {

// Takes its text from a real save, so the truncated and doubled cases below are made from what the
// store itself writes.
std::string ValidFile() {
    TempDir d;
    PrefStore s;
    s.Open(d.File("settings.json"));
    for (int i = 0; i < 20; ++i) s.SetString(storetest::Numbered("key", i), "value");
    s.Save();
    return storetest::ReadFile(d.File("settings.json"));
}

// The fixed seed gives the same bytes on each run, so a failure can be repeated. The cast keeps
// the low byte of each random number.
std::string Garbage() {
    std::mt19937 rng(7);
    std::string bytes(4096, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    return bytes;
}

struct DamagedCase {
    const char* name;
    // A string with its own length and not a C string, because some cases contain NUL bytes that
    // would otherwise end the content early.
    std::string content;
    const char* reason;  // a piece of the log line
};

// The cases run from files with no content, through broken syntax, to valid JSON of the wrong
// shape, and each one names the reason expected in the log. The deep nesting case is a million
// open brackets: it must come back as a truncated file and not exhaust the stack.
std::vector<DamagedCase> DamagedCases() {
    std::string valid = ValidFile();
    return {
        {"empty file", "", "is empty"},
        {"white space only", "  \n\t\n", "white space"},
        {"syntax error", "{\"version\": 1, \"values\": {\"a\": {\"int\": 1},,}}", "not valid JSON"},
        {"truncated", valid.substr(0, valid.size() / 2), "truncated"},
        {"truncated by one byte", valid.substr(0, valid.size() - 2), "truncated"},
        {"binary garbage", Garbage(), "not valid JSON"},
        {"NUL bytes", std::string(64, '\0'), "not valid JSON"},
        {"invalid UTF-8 in a string", "{\"version\":1,\"values\":{\"a\":{\"string\":\"\xff\"}}}",
         "not valid JSON"},
        {"top level is an array", "[1, 2, 3]", "top level is array"},
        {"top level is a string", "\"settings\"", "top level is string"},
        {"top level is a number", "42", "top level is number"},
        {"top level is null", "null", "top level is null"},
        {"no version", "{\"values\": {}}", "no version"},
        {"version not a number", "{\"version\": \"1\", \"values\": {}}", "no version"},
        {"unknown version", "{\"version\": 99, \"values\": {}}", "version 99"},
        {"no values", "{\"version\": 1}", "no \"values\""},
        {"values not an object", "{\"version\": 1, \"values\": [1]}",
         "\"values\" member of type array"},
        {"hexKeys not an object", "{\"version\": 1, \"values\": {}, \"hexKeys\": 3}",
         "\"hexKeys\" member of type number"},
        {"deep nesting", std::string(1 << 20, '['), "truncated"},
        {"two documents", valid + valid, "not valid JSON"},
    };
}

// After a damaged file: set aside with its bytes kept, one log line, defaults.
void ExpectSetAside(const TempDir& dir, const std::string& path, const std::string& content,
                    const engine::LogCapture& log, const char* reason) {
    // One line has to carry the path, the reason and the new name together, since no second line
    // is allowed.
    EXPECT_EQ(log.Lines(), 1) << log.Text();
    EXPECT_TRUE(log.Contains(path)) << log.Text();
    EXPECT_TRUE(log.Contains(reason)) << log.Text();
    EXPECT_TRUE(log.Contains("damaged-")) << log.Text();
    EXPECT_FALSE(std::filesystem::exists(path));
    auto entries = dir.Entries();
    // Stops here if the count is wrong, because the checks below read the first entry.
    ASSERT_EQ(entries.size(), 1u);
    // Only the start of the name is fixed; the rest is left to the store.
    EXPECT_TRUE(entries[0].starts_with("settings.json.damaged-")) << entries[0];
    EXPECT_EQ(storetest::ReadFile(dir.File(entries[0])), content);
}

TEST(DamagedFile, IsSetAsideReportedOnceAndDefaultsUsed) {
    for (const DamagedCase& c : DamagedCases()) {
        SCOPED_TRACE(c.name);
        // A fresh directory for each case, so a copy set aside by one case cannot disturb the
        // entry counts of the next.
        TempDir dir;
        std::string path = dir.File("settings.json");
        storetest::WriteFile(path, c.content);

        engine::LogCapture log;
        PrefStore s;
        // False says that the file was not loaded, not that the store is unusable: the same object
        // is read, changed and saved below.
        EXPECT_FALSE(s.Open(path));
        ExpectSetAside(dir, path, c.content, log, c.reason);
        EXPECT_EQ(s.Count(), 0u);
        EXPECT_EQ(s.GetInt("key0"), 0);
        EXPECT_EQ(s.GetString("key0"), "");
        // Falling back to defaults does not count as a change, so there is nothing waiting to be
        // saved.
        EXPECT_FALSE(s.dirty());

        // The game goes on: it saves and reopens without another word.
        s.SetInt("Credits", 1);
        ASSERT_TRUE(s.Save());
        PrefStore t;
        EXPECT_TRUE(t.Open(path));
        EXPECT_EQ(t.GetInt("Credits"), 1);
        // The capture has been running since before the first Open, so the one line is still the
        // report of the damage.
        EXPECT_EQ(log.Lines(), 1) << log.Text();
        // The damaged copy and the newly saved file stand side by side; saving must not remove the
        // copy.
        EXPECT_EQ(dir.Entries().size(), 2u);
    }
}

TEST(DamagedFile, HugeFileIsRefusedWithoutReadingIt) {
    TempDir dir;
    std::string path = dir.File("settings.json");
    {
        // Sparse: 1 GiB long, nothing on disk.
        int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ASSERT_GE(fd, 0);
        // Extending the file this way sets its length without writing data, so the test stays
        // quick.
        ASSERT_EQ(::ftruncate(fd, off_t(1) << 30), 0);
        ::close(fd);
    }
    engine::LogCapture log;
    PrefStore s;
    EXPECT_FALSE(s.Open(path));
    EXPECT_EQ(log.Lines(), 1) << log.Text();
    EXPECT_TRUE(log.Contains("too large")) << log.Text();
    EXPECT_FALSE(std::filesystem::exists(path));
    auto entries = dir.Entries();
    ASSERT_EQ(entries.size(), 1u);
    // The full length survives under the new name, so the file was neither cut nor replaced by an
    // empty one.
    EXPECT_EQ(std::filesystem::file_size(dir.File(entries[0])), std::uintmax_t(1) << 30);
}

TEST(DamagedFile, JustOverTheLimitIsRefused) {
    TempDir dir;
    std::string path = dir.File("settings.json");
    // The JSON is valid, so size is the only ground for refusal. The text alone is 4 x 1,048,576 =
    // 4,194,304 bytes, and the wrapping around it adds a few dozen more.
    std::string big =
        "{\"version\":1,\"values\":{\"a\":{\"string\":\"" + std::string(4u << 20, 'x') + "\"}}}";
    storetest::WriteFile(path, big);
    engine::LogCapture log;
    PrefStore s;
    EXPECT_FALSE(s.Open(path));
    EXPECT_TRUE(log.Contains("too large")) << log.Text();
}

TEST(DamagedFile, UnreadablePathIsSetAside) {
    TempDir dir;
    std::string path = dir.File("settings.json");
    // A directory standing where the file should be cannot be read as one, but it can be renamed
    // like one.
    std::filesystem::create_directory(path);
    storetest::WriteFile(path + "/inside", "kept");
    engine::LogCapture log;
    PrefStore s;
    EXPECT_FALSE(s.Open(path));
    EXPECT_EQ(log.Lines(), 1) << log.Text();
    EXPECT_TRUE(log.Contains("is a directory")) << log.Text();
    auto entries = dir.Entries();
    ASSERT_EQ(entries.size(), 1u);
    // The directory was moved with its contents, not emptied or deleted.
    EXPECT_EQ(storetest::ReadFile(dir.File(entries[0]) + "/inside"), "kept");
    s.SetInt("x", 1);
    // Saving works because the path was freed; a directory still standing there would block the
    // new file.
    EXPECT_TRUE(s.Save());
}

TEST(DamagedFile, RepeatedDamageKeepsEveryCopy) {
    TempDir dir;
    std::string path = dir.File("settings.json");
    for (int i = 0; i < 3; ++i) {
        // The three texts differ, so a copy that overwrote another would be missed below. None of
        // them is valid JSON.
        storetest::WriteFile(path, storetest::Numbered("broken ", i));
        PrefStore s;
        EXPECT_FALSE(s.Open(path));
    }
    auto entries = dir.Entries();
    ASSERT_EQ(entries.size(), 3u);
    std::set<std::string> contents;
    for (const auto& e : entries) contents.insert(storetest::ReadFile(dir.File(e)));
    // Compared as a set of contents, because neither the names of the copies nor their order
    // matter here.
    EXPECT_EQ(contents, (std::set<std::string>{"broken 0", "broken 1", "broken 2"}));
}

TEST(DamagedFile, BadValuesAreSkippedOneLineEach) {
    TempDir dir;
    std::string path = dir.File("settings.json");
    // Three entries are good: a plain int, a whole number accepted as a float, and a key spelled
    // in hex. The rest fail on type, range, hex form or shape; 3000000000, for example, is above
    // the 32-bit limit of 2147483647. The last hex key spells Good, which is already taken under
    // values.
    storetest::WriteFile(path, R"({
  "version": 1,
  "comment": "unknown top-level members are ignored",
  "values": {
    "Good":        {"int": 1},
    "GoodFloat":   {"float": 2},
    "IntAsString": {"int": "5"},
    "Fraction":    {"int": 1.5},
    "TooBig":      {"int": 3000000000},
    "TooSmall":    {"int": -3000000000},
    "HugeFloat":   {"float": 1e300},
    "FloatWord":   {"float": "many"},
    "StringNum":   {"string": 5},
    "BadHex":      {"hex": "zz"},
    "OddHex":      {"hex": "abc"},
    "NotObject":   5,
    "TwoTypes":    {"int": 1, "float": 2.0},
    "NoType":      {},
    "OddType":     {"bool": true}
  },
  "hexKeys": {
    "4b6579": {"string": "from hex"},
    "nothex": {"int": 1},
    "476f6f64": {"int": 2}
  }
})");
    engine::LogCapture log;
    PrefStore s;
    // Bad entries do not make the file damaged, so Open still succeeds.
    EXPECT_TRUE(s.Open(path));
    EXPECT_EQ(s.Keys(), (std::vector<std::string>{"Good", "GoodFloat", "Key"}));
    // The plain entry keeps its 1; the hex spelling of the same key, holding 2, is counted among
    // the skipped.
    EXPECT_EQ(s.GetInt("Good"), 1);
    EXPECT_EQ(s.GetFloat("GoodFloat"), 2.0f);
    EXPECT_EQ(s.GetString("Key"), "from hex");
    // The first ten in key order get a line of their own.
    for (const char* key : {"BadHex", "FloatWord", "Fraction", "HugeFloat", "IntAsString", "NoType",
                            "NotObject", "OddHex", "OddType", "StringNum"}) {
        EXPECT_TRUE(log.Contains(std::string("\"") + key + "\" skipped")) << key << log.Text();
    }
    // 15 bad values: ten lines, then one with the count of the rest.
    EXPECT_EQ(log.Lines(), 11) << log.Text();
    // The five are TooBig, TooSmall and TwoTypes, which sort after the first ten, and the two bad
    // hexKeys entries.
    EXPECT_TRUE(log.Contains("5 more values skipped")) << log.Text();
    EXPECT_TRUE(std::filesystem::exists(path));  // not set aside
    EXPECT_EQ(dir.Entries().size(), 1u);
}

TEST(DamagedFile, FewBadValuesGetALineEach) {
    TempDir dir;
    std::string path = dir.File("settings.json");
    storetest::WriteFile(path, R"({"version": 1, "values": {
        "A": {"int": "x"}, "B": {"float": null}, "C": {"string": "ok"}}})");
    engine::LogCapture log;
    PrefStore s;
    EXPECT_TRUE(s.Open(path));
    // Two bad values stay under the limit of ten, so no summary line follows.
    EXPECT_EQ(log.Lines(), 2) << log.Text();
    EXPECT_TRUE(log.Contains(path));
    // The message gives the key, the declared type and the type actually found, which is enough to
    // mend the file by hand.
    EXPECT_TRUE(log.Contains("\"A\" skipped: \"int\" holds string")) << log.Text();
    EXPECT_TRUE(log.Contains("\"B\" skipped: \"float\" holds null")) << log.Text();
    // A good entry that follows two bad ones is still loaded.
    EXPECT_EQ(s.GetString("C"), "ok");
}

}  // namespace
