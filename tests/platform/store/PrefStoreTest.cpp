/*
 * Checks a typed key-value store through the files it writes. The usual path is to set values in
 * one PrefStore, save, open the same path again and compare, so that memory and disk are both
 * tested. The fixture gives a test its own folder and settings path; the process-wide Prefs and
 * the environment variables are shared by the whole run, so the tests that change them put them
 * back or point them elsewhere. The last part covers stores that read a file but keep their
 * changes in memory.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <fstream>
#include <iterator>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>

#include "StoreTestDir.h"
#include "platform/core/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/store/Prefs.h"

using engine::PrefStore;
using storetest::TempDir;

namespace {

// Keys and strings that a naive file format would break.
const std::vector<std::string>& TrickyStrings() {
    // Entries with a nul byte give their length, as a string built from a plain pointer would end
    // at the nul: "nul\0inside" would keep 3 of its 10 bytes. "ff00" is ordinary text that looks
    // like the hex form used for bytes that are not UTF-8, and must come back as text.
    static const std::vector<std::string> table = {
        "",
        "plain",
        "with \"quotes\" and 'apostrophes'",
        "back\\slash \\\" \\n \\u0041",
        "new\nline\r\nand\ttab",
        std::string("nul\0inside", 10),
        std::string(1, '\0'),
        "caf\xc3\xa9 \xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e \xf0\x9f\x9a\x80",  // café 日本語 🚀
        "\xe2\x80\xa8 line separator",
        "\xef\xbb\xbf starts with a BOM",
        "\xff\xfe not UTF-8",
        "\xc0\xaf overlong slash",
        "\xed\xa0\x80 surrogate",
        "\x80 lone continuation",
        "cut short \xe6\x97",
        "\xf4\x90\x80\x80 above U+10FFFF",
        "}, \"values\": {\"evil\": {\"int\": 1}}",
        "{\"int\": 5}",
        "ff00",
        "\x7f\x01\x1f controls",
        std::string(100000, 'x') + "\xff",
    };
    return table;
}

class PrefStoreTest : public ::testing::Test {
  protected:
    // Declared before `path`, whose initialiser uses it; members are initialised in order of
    // declaration.
    TempDir dir;
    std::string path = dir.File("settings.json");
};

TEST_F(PrefStoreTest, AbsentKeysReadTheDefaults) {
    PrefStore s;
    // A file that does not exist yet is no failure: Open succeeds with an empty, unchanged store,
    // and reading defaults must not add keys or mark it dirty.
    EXPECT_TRUE(s.Open(path));
    EXPECT_EQ(s.GetInt("Credits"), 0);
    EXPECT_EQ(s.GetInt("Credits", 7), 7);
    EXPECT_EQ(s.GetFloat("Volume"), 0.0f);
    EXPECT_EQ(s.GetFloat("Volume", 0.75f), 0.75f);
    EXPECT_EQ(s.GetString("Name"), "");
    EXPECT_EQ(s.GetString("Name", "Ada"), "Ada");
    EXPECT_FALSE(s.HasKey("Credits"));
    EXPECT_FALSE(s.dirty());
}

TEST_F(PrefStoreTest, WritesAreSeenAtOnce) {
    // Never opened: values can be set and read without a file.
    PrefStore s;
    s.SetInt("Credits", 5);
    s.SetFloat("Volume", 0.5f);
    s.SetString("Name", "Ada");
    EXPECT_EQ(s.GetInt("Credits"), 5);
    EXPECT_EQ(s.GetFloat("Volume"), 0.5f);
    EXPECT_EQ(s.GetString("Name"), "Ada");
    EXPECT_TRUE(s.HasKey("Credits"));
    EXPECT_EQ(s.Count(), 3u);
}

TEST_F(PrefStoreTest, SettingAnotherTypeReplacesTheValue) {
    struct Case {
        const char* name;
        void (*set)(PrefStore&);
        int asInt;
        float asFloat;
        const char* asString;
    };
    // Each row gives what the three getters return afterwards. A getter of another type returns
    // its default and converts nothing, so the string "3" read as an int gives -1.
    const Case cases[] = {
        {"int", [](PrefStore& s) { s.SetInt("K", 3); }, 3, -1.0f, "def"},
        {"float", [](PrefStore& s) { s.SetFloat("K", 2.5f); }, -1, 2.5f, "def"},
        {"string", [](PrefStore& s) { s.SetString("K", "3"); }, -1, -1.0f, "3"},
    };
    for (const Case& first : cases) {
        // All nine pairs, including a type followed by itself.
        for (const Case& second : cases) {
            SCOPED_TRACE(std::string(first.name) + " then " + second.name);
            PrefStore s;
            ASSERT_TRUE(s.Open(path));
            first.set(s);
            second.set(s);
            for (int pass = 0; pass < 2; ++pass) {  // in memory, then from the file
                // One entry, so the old type's value is not left beside the new one.
                EXPECT_EQ(s.Count(), 1u);
                EXPECT_EQ(s.GetInt("K", -1), second.asInt);
                EXPECT_EQ(s.GetFloat("K", -1.0f), second.asFloat);
                EXPECT_EQ(s.GetString("K", "def"), second.asString);
                // Saving and reopening at the end of the first pass makes the second pass read the
                // same expectations from disk.
                ASSERT_TRUE(s.Save());
                ASSERT_TRUE(s.Open(path));
            }
        }
    }
}

TEST_F(PrefStoreTest, TrickyKeysAndStringsRoundTrip) {
    const auto& table = TrickyStrings();
    {
        // The writer goes out of scope before the reader opens the file, so what is read below can
        // only come from disk.
        PrefStore s;
        ASSERT_TRUE(s.Open(path));
        for (std::size_t i = 0; i < table.size(); ++i) {
            s.SetString(storetest::Numbered("value ", i), table[i]);
            s.SetInt(table[i], static_cast<int>(i));  // the same strings as keys
        }
        ASSERT_TRUE(s.Save());
    }
    engine::LogCapture log;
    PrefStore s;
    ASSERT_TRUE(s.Open(path));
    EXPECT_EQ(log.Lines(), 0) << log.Text();
    // Each of the 21 strings is used once as a value and once as a key, giving 42 entries. Fewer
    // would mean that two keys were merged, for instance by cutting one at its nul.
    EXPECT_EQ(s.Count(), table.size() * 2);
    for (std::size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(s.GetString(storetest::Numbered("value ", i), "missing"), table[i]);
        EXPECT_TRUE(s.HasKey(table[i]));
        EXPECT_EQ(s.GetInt(table[i], -1), static_cast<int>(i));
    }
    // The file stays valid JSON whatever the bytes were.
    EXPECT_TRUE(nlohmann::json::accept(storetest::ReadFile(path)));
}

TEST_F(PrefStoreTest, IntExtremesRoundTrip) {
    const int table[] = {0, 1, -1, 42, INT_MAX, INT_MIN, INT_MAX - 1, INT_MIN + 1};
    {
        PrefStore s;
        ASSERT_TRUE(s.Open(path));
        for (int v : table) s.SetInt(storetest::Numbered("i", v), v);
        ASSERT_TRUE(s.Save());
    }
    PrefStore s;
    ASSERT_TRUE(s.Open(path));
    // The default 12345 is not in the table, so a lost key cannot pass for a stored value.
    for (int v : table) EXPECT_EQ(s.GetInt(storetest::Numbered("i", v), 12345), v);
}

TEST_F(PrefStoreTest, FloatsRoundTripBitForBit) {
    using L = std::numeric_limits<float>;
    // Holds both zeros, the smallest and largest magnitudes and the infinities. 16777217 is 2^24 +
    // 1, which a float cannot hold, so it is already rounded to 16777216 before it is stored.
    std::vector<float> table = {
        0.0f,          -0.0f,       0.1f,        -0.1f,        1.0f / 3.0f,
        -1.5f,         3.14159265f, 1e-7f,       16777216.0f,  16777217.0f,
        1e20f,         -1e-20f,     L::min(),    -L::min(),    L::denorm_min(),
        L::max(),      -L::max(),   L::lowest(), L::epsilon(), L::infinity(),
        -L::infinity()};
    // And a spread of arbitrary bit patterns (NaN aside, checked below).
    uint32_t x = 0x12345678u;
    while (table.size() < 3000) {
        // Unsigned arithmetic wraps at 2^32, and the fixed start gives the same values on every
        // run, so a failing index can be found again.
        x = x * 1664525u + 1013904223u;
        float f = std::bit_cast<float>(x);
        if (!std::isnan(f)) table.push_back(f);
    }
    {
        PrefStore s;
        ASSERT_TRUE(s.Open(path));
        for (std::size_t i = 0; i < table.size(); ++i)
            s.SetFloat(storetest::Numbered("f", i), table[i]);
        s.SetFloat("nan", L::quiet_NaN());
        ASSERT_TRUE(s.Save());
    }
    PrefStore s;
    ASSERT_TRUE(s.Open(path));
    for (std::size_t i = 0; i < table.size(); ++i) {
        float got = s.GetFloat(storetest::Numbered("f", i), 999.0f);
        // Compared as bits, because == takes 0.0 and -0.0 as equal and would miss a lost sign.
        EXPECT_EQ(std::bit_cast<uint32_t>(got), std::bit_cast<uint32_t>(table[i]))
            << "index " << i << ": wrote " << table[i] << ", read " << got;
    }
    // NaN equals nothing, itself included, so it is only asked whether it is still one.
    EXPECT_TRUE(std::isnan(s.GetFloat("nan")));
}

TEST_F(PrefStoreTest, FloatsAreWrittenWithFewDigits) {
    PrefStore s;
    ASSERT_TRUE(s.Open(path));
    s.SetFloat("Volume", 0.1f);
    ASSERT_TRUE(s.Save());
    auto doc = nlohmann::json::parse(storetest::ReadFile(path));
    // Widened to a double, 0.1f is 0.10000000149011612. The file has to hold the short form, which
    // still reads back as the same float.
    EXPECT_EQ(doc["values"]["Volume"]["float"].dump(), "0.1");
}

TEST_F(PrefStoreTest, FileIsReadableJson) {
    PrefStore s;
    ASSERT_TRUE(s.Open(path));
    s.SetInt("Credits", 5);
    s.SetFloat("Volume", 0.5f);
    s.SetString("Name", "Ada");
    // The length is given because the second byte is a nul. These bytes are not valid UTF-8, so
    // they are stored under "hex" as "ff00".
    s.SetString("Blob", std::string("\xff\x00", 2));
    s.SetInt("\xff key", 9);
    ASSERT_TRUE(s.Save());
    auto doc = nlohmann::json::parse(storetest::ReadFile(path));
    EXPECT_EQ(doc["version"], 1);
    EXPECT_EQ(doc["values"]["Credits"], nlohmann::json({{"int", 5}}));
    EXPECT_EQ(doc["values"]["Volume"], nlohmann::json({{"float", 0.5}}));
    EXPECT_EQ(doc["values"]["Name"], nlohmann::json({{"string", "Ada"}}));
    EXPECT_EQ(doc["values"]["Blob"], nlohmann::json({{"hex", "ff00"}}));
    // A key that is not UTF-8 cannot be a JSON name, so it goes into a separate object under its
    // bytes in hex: ff, 20 for the space, then 6b 65 79 for "key".
    EXPECT_EQ(doc["hexKeys"]["ff206b6579"], nlohmann::json({{"int", 9}}));
    // One line per value, so a person can read and edit it.
    std::string text = storetest::ReadFile(path);
    EXPECT_NE(text.find("\n    \"Credits\": {\"int\":5}"), std::string::npos) << text;
    // Five of the twelve line ends belong to the values; a value spread over several lines would
    // raise the count.
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 12) << text;
}

TEST_F(PrefStoreTest, DeleteKeyAndDeleteAllSurviveSaveAndReopen) {
    PrefStore s;
    ASSERT_TRUE(s.Open(path));
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.SetString("c", "three");
    ASSERT_TRUE(s.Save());

    s.DeleteKey("b");
    // Deleting an absent key does nothing and is no error.
    s.DeleteKey("never there");
    EXPECT_FALSE(s.HasKey("b"));
    EXPECT_EQ(s.GetInt("b"), 0);
    ASSERT_TRUE(s.Save());
    // Opening again drops what is in memory and loads the file, so the same object can check its
    // own save.
    ASSERT_TRUE(s.Open(path));
    EXPECT_EQ(s.Keys(), (std::vector<std::string>{"a", "c"}));

    s.DeleteAll();
    EXPECT_EQ(s.Count(), 0u);
    // An empty store is still written; otherwise the old keys would return with the next open.
    ASSERT_TRUE(s.Save());
    ASSERT_TRUE(s.Open(path));
    EXPECT_EQ(s.Count(), 0u);
    EXPECT_FALSE(s.HasKey("a"));
}

TEST_F(PrefStoreTest, DirtyFollowsChangesAndSaves) {
    PrefStore s;
    ASSERT_TRUE(s.Open(path));
    EXPECT_FALSE(s.dirty());
    // Success with nothing written: a clean store does not even create its file.
    EXPECT_TRUE(s.SaveIfDirty());  // nothing to do
    EXPECT_FALSE(std::filesystem::exists(path));

    s.SetInt("a", 1);
    EXPECT_TRUE(s.dirty());
    EXPECT_TRUE(s.SaveIfDirty());
    EXPECT_FALSE(s.dirty());
    EXPECT_TRUE(std::filesystem::exists(path));

    // Setting an equal value of the same type leaves the store clean, which spares SaveIfDirty a
    // write.
    s.SetInt("a", 1);  // unchanged
    EXPECT_FALSE(s.dirty());
    s.SetFloat("a", 1.0f);  // another type is a change
    EXPECT_TRUE(s.dirty());
    ASSERT_TRUE(s.Save());
    s.DeleteKey("missing");
    EXPECT_FALSE(s.dirty());
    s.DeleteKey("a");
    EXPECT_TRUE(s.dirty());
    // Opening discards the unsaved delete and clears the dirty flag.
    ASSERT_TRUE(s.Open(path));
    EXPECT_FALSE(s.dirty());
    EXPECT_EQ(s.GetFloat("a"), 1.0f);  // the delete was never saved
}

TEST_F(PrefStoreTest, SaveLeavesOnlyTheFile) {
    PrefStore s;
    ASSERT_TRUE(s.Open(path));
    for (int i = 0; i < 20; ++i) {
        s.SetInt("n", i);
        ASSERT_TRUE(s.Save());
    }
    // Saves go through temporary files beside the target, and after twenty of them none may
    // remain.
    EXPECT_EQ(dir.Entries(), (std::vector<std::string>{"settings.json"}));
}

TEST_F(PrefStoreTest, SaveCreatesMissingDirectories) {
    std::string deep = dir.File("a/b/c/settings.json");
    PrefStore s;
    // Open accepts a path whose folders do not exist; it is Save that creates them.
    ASSERT_TRUE(s.Open(deep));
    s.SetInt("x", 1);
    ASSERT_TRUE(s.Save());
    PrefStore t;
    ASSERT_TRUE(t.Open(deep));
    EXPECT_EQ(t.GetInt("x"), 1);
}

TEST_F(PrefStoreTest, FailedSaveIsReportedOnceAndKeepsValues) {
    // A plain file in the place of a folder stops the save for any user, where missing write
    // permission would not stop root.
    storetest::WriteFile(dir.File("blocker"), "a file where a directory should be");
    std::string bad = dir.File("blocker/settings.json");
    PrefStore s;
    ASSERT_TRUE(s.Open(bad));
    s.SetInt("x", 1);
    // Starts after Open, so the single line counted below comes from the two saves: the second
    // failure is silent.
    engine::LogCapture log;
    EXPECT_FALSE(s.Save());
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(log.Lines(), 1) << log.Text();
    EXPECT_TRUE(log.Contains(bad));
    // Still dirty after the failure, so a later SaveIfDirty tries again instead of taking the
    // values as written.
    EXPECT_TRUE(s.dirty());
    EXPECT_EQ(s.GetInt("x"), 1);
}

TEST_F(PrefStoreTest, SaveWithoutAFileFails) {
    engine::LogCapture log;
    PrefStore s;
    s.SetInt("x", 1);
    // With no path opened there is nowhere to write: Save fails with one log line and the value
    // stays in memory.
    EXPECT_FALSE(s.Save());
    EXPECT_EQ(log.Lines(), 1);
    EXPECT_EQ(s.GetInt("x"), 1);
}

TEST_F(PrefStoreTest, StaleTemporaryFilesAreCleanedOnOpen) {
    // A writer that died mid-save (pid 2^22+ is above Linux's pid_max default
    // and unused here), and one that still runs (us, through our parent).
    std::string dead = path + ".tmp-4194999-abcdef";
    // The number after ".tmp-" is the writer's process id. The parent is still running, so its
    // file may be in the middle of a save and must stay.
    std::string live = path + storetest::Numbered(".tmp-", ::getppid()) + "-abcdef";
    storetest::WriteFile(dead, "{");
    storetest::WriteFile(live, "{");
    PrefStore s;
    ASSERT_TRUE(s.Open(path));
    EXPECT_FALSE(std::filesystem::exists(dead));
    EXPECT_TRUE(std::filesystem::exists(live));
}

TEST_F(PrefStoreTest, ProcessWideInstance) {
    ASSERT_TRUE(engine::Prefs::Open(path));
    engine::Prefs::SetInt("Credits", 3);
    engine::Prefs::SetFloat("Volume", 0.25f);
    engine::Prefs::SetString("Name", "Ada");
    // Every call returns the same object, which is what lets the static functions share their
    // values.
    EXPECT_EQ(&engine::Prefs::Instance(), &engine::Prefs::Instance());
    EXPECT_EQ(engine::Prefs::GetInt("Credits"), 3);
    EXPECT_TRUE(engine::Prefs::HasKey("Name"));
    ASSERT_TRUE(engine::Prefs::Save());
    // A separate store reads the file, so the values are known to be on disk and not just in the
    // shared instance.
    PrefStore s;
    ASSERT_TRUE(s.Open(path));
    EXPECT_EQ(s.GetInt("Credits"), 3);
    EXPECT_EQ(s.GetFloat("Volume"), 0.25f);
    EXPECT_EQ(s.GetString("Name"), "Ada");
    engine::Prefs::DeleteAll();
    // Saved before the switch below, so the shared instance carries no unsaved change over to the
    // next path.
    EXPECT_TRUE(engine::Prefs::SaveIfDirty());
    engine::Prefs::Open(dir.File("unused.json"));  // leave no path into a removed dir
}

// Restores an environment variable when it goes out of scope.
class EnvVar {
  public:
    explicit EnvVar(const char* name) : name_(name) {
        // The value is copied because a later setenv may invalidate the pointer from getenv.
        // `had_` is needed beside it: an empty `old_` could mean either unset or set to nothing.
        if (const char* v = std::getenv(name)) old_ = v, had_ = true;
    }
    ~EnvVar() { had_ ? ::setenv(name_, old_.c_str(), 1) : ::unsetenv(name_); }
    // Null removes the variable, while "" sets it to an empty value.
    void Set(const char* v) { v ? ::setenv(name_, v, 1) : ::unsetenv(name_); }

  private:
    // Only the pointer is kept, and the destructor still uses it, so the name must outlive the
    // object, as a literal does.
    const char* name_;
    std::string old_;
    bool had_ = false;
};

TEST(DefaultDataDir, FollowsXdgThenHome) {
    // Both old values are taken before either variable changes, and the destructors restore them
    // even when a check fails.
    EnvVar xdg("XDG_DATA_HOME"), home("HOME");
    home.Set("/home/tester");
    xdg.Set("/data/here");
    EXPECT_EQ(engine::DefaultDataDir(), "/data/here/vorlan");
    xdg.Set("relative/path");  // ignored, as the XDG rules say
    EXPECT_EQ(engine::DefaultDataDir(), "/home/tester/.local/share/vorlan");
    xdg.Set("");
    EXPECT_EQ(engine::DefaultDataDir(), "/home/tester/.local/share/vorlan");
    xdg.Set(nullptr);
    EXPECT_EQ(engine::DefaultDataDir(), "/home/tester/.local/share/vorlan");
    EXPECT_EQ(engine::SettingsPath("/d"), "/d/settings.json");
    // A trailing slash in the folder must not be doubled.
    EXPECT_EQ(engine::SettingsPath("/d/"), "/d/settings.json");
}

}  // namespace

namespace {

// Returns the raw bytes, with no translation of line ends, so that two readings can be compared
// exactly. A file that cannot be opened gives an empty string.
std::string FileText(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

// A store kept in memory reads the file but never changes what is on disk,
// not even to set a damaged file aside.
TEST_F(PrefStoreTest, InMemoryStoreReadsTheFileAndLeavesItAsItWas) {
    {
        PrefStore s;
        ASSERT_TRUE(s.Open(path));
        s.SetInt("Credits", 40);
        ASSERT_TRUE(s.Save());
    }
    const std::string before = FileText(path);
    PrefStore m;
    ASSERT_TRUE(m.OpenInMemory(path));
    EXPECT_TRUE(m.inMemory());
    EXPECT_EQ(m.GetInt("Credits"), 40);
    m.SetInt("Credits", 0);
    m.SetString("VorlanType", "Phoenix");
    // Save reports success although it writes nothing, so callers need no special case for a store
    // in memory; the comparison below shows the file unchanged.
    EXPECT_TRUE(m.Save());
    EXPECT_EQ(m.GetInt("Credits"), 0);
    EXPECT_EQ(FileText(path), before);

    const std::string damaged = dir.File("damaged.json");
    { std::ofstream(damaged) << "{ not settings"; }
    EXPECT_FALSE(m.OpenInMemory(damaged));
    // A failed open leaves nothing of the earlier contents: Credits and VorlanType are gone too.
    EXPECT_EQ(m.Count(), 0u);
    EXPECT_EQ(FileText(damaged), "{ not settings");

    EXPECT_TRUE(m.OpenInMemory(""));
    EXPECT_EQ(m.Count(), 0u);
    EXPECT_TRUE(m.Save());
    // An ordinary Open takes the same object out of memory mode. It reads 40 again, since the 0
    // set above never reached the file.
    ASSERT_TRUE(m.Open(path));
    EXPECT_FALSE(m.inMemory());
    EXPECT_EQ(m.GetInt("Credits"), 40);
}

}  // namespace
