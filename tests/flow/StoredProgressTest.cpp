/*
 * Pins down the stored progress: the names, types, defaults and ranges of the keys, and the
 * functions that build on them for first launch, new game, upgrades, mech choice and finished
 * levels. Typed keys read and write one shared store, and a read through a key also repairs a bad
 * value, so the tests go through Prefs by name where they need the raw contents. A second store
 * opened from disk shows what was really committed. Table tests clear the shared store before each
 * row, because a key left over from the row before would change the result.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "FlowStoreFixture.h"
#include "common/DesktopKeys.h"
#include "common/StoredKeys.h"
#include "flow/StoredProgress.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace vorlan {
namespace {

using engine::Prefs;
using AnyKey = std::variant<IntKey, FloatKey, StringKey>;

// One expected key. The absent value is a float for int and float keys alike and goes unused in
// the fresh-store test for string keys, which are compared with an empty string there.
struct KeyCase {
    const char* name;
    AnyKey key;
    KeyType type;
    float absent;
};

// The contract, written out independently of the code's catalogue.
std::vector<KeyCase> ContractKeys() {
    // These 17 keys and the 20 upgrade tracks below make 37. The catalogue test compares sizes, so
    // a key added to the catalogue has to be added here too.
    std::vector<KeyCase> cases = {
        {"Credits", keys::Credits, KeyType::Int, 0},
        {"VorlanType", keys::VorlanType, KeyType::String, 0},
        {"BehemothColor", keys::BehemothColor, KeyType::Int, 0},
        {"PhoenixColor", keys::PhoenixColor, KeyType::Int, 0},
        {"LevelLoad", keys::LevelLoad, KeyType::Int, 0},
        {"LevelsFinished", keys::LevelsFinished, KeyType::Int, 0},
        {"hasData", keys::hasData, KeyType::Int, 0},
        {"GameFinish", keys::GameFinish, KeyType::Int, 0},
        {"BehemothFinish", keys::BehemothFinish, KeyType::Int, 0},
        {"PhoenixFinish", keys::PhoenixFinish, KeyType::Int, 0},
        {"ShownHardMode", keys::ShownHardMode, KeyType::Int, 0},
        {"HardMode", keys::HardMode, KeyType::Int, 0},
        {"EarlyAdopter", keys::EarlyAdopter, KeyType::Int, 0},
        {"FrameRate", keys::FrameRate, KeyType::Int, 30},
        {"ScreenShake", keys::ScreenShake, KeyType::Int, 0},
        {"MasterVolume", keys::MasterVolume, KeyType::Float, 1},
        {"MusicVolume", keys::MusicVolume, KeyType::Float, 1},
    };
    // The position in this list is the track number passed to keys::Upgrade, so the order matters:
    // entry 0 is HealthUpgrade and entry 19 is ShotgunBullets. Swapping two names makes the name
    // check on a fresh store fail.
    const char* upgrades[] = {
        "HealthUpgrade", "PistolDamage",  "CannonDamage",     "CannonBullets", "MachineGunDamage",
        "MachineGunBullets", "LaserDamage", "LaserBullets",   "BRDamage",      "BRBullets",
        "SpreadDamage",  "SpreadBullets", "HomingDamage",     "HomingBullets", "SMGDamage",
        "SMGBullets",    "StunDamage",    "StunBullets",      "ShotgunDamage", "ShotgunBullets"};
    for (int i = 0; i < 20; ++i) cases.push_back({upgrades[i], keys::Upgrade(i), KeyType::Int, 0});
    return cases;
}

std::string_view NameOf(const AnyKey& k) {
    return std::visit([](const auto& key) { return key.name; }, k);
}

class StoredKeysTest : public flowtest::StoreFixture {};

// A value the key accepts that differs from key to key where the range allows.
int InRange(const IntKey& k, size_t i) {
    // Open-ended ranges are dealt with first, because the count below would overflow: with lo 0,
    // hi INT_MAX and step 1 it would be INT_MAX + 1. For such a key, index 2 gives 102.
    if (k.hi == INT_MAX) return k.lo == INT_MIN ? static_cast<int>(100 + i) : k.lo + static_cast<int>(100 + i);
    // Counts the values from lo to hi, both included. A range of 0 to 5 with step 1 has 6 choices,
    // so index 7 wraps round to 1. A step of 0 is treated as 1, which also avoids dividing by
    // zero.
    const int choices = (k.hi - k.lo) / std::max(k.step, 1) + 1;
    return k.lo + static_cast<int>(i % static_cast<size_t>(choices)) * std::max(k.step, 1);
}

TEST_F(StoredKeysTest, EveryKeyReadsItsAbsentValueOnAFreshStore) {
    for (const KeyCase& c : ContractKeys()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NameOf(c.key), c.name);
        std::visit(
            [&](const auto& key) {
                using K = std::decay_t<decltype(key)>;
                // The choice is made at compile time, since comparing a string with the float in
                // the table would not compile.
                if constexpr (std::is_same_v<K, StringKey>) EXPECT_EQ(key.Get(), "");
                else EXPECT_EQ(key.Get(), c.absent);
                // Asked after Get on purpose: reading a missing key must hand back its default
                // without storing it.
                EXPECT_FALSE(key.Present());
            },
            c.key);
    }
    EXPECT_EQ(Prefs::Instance().Count(), 0u) << "reads must not write";
}

TEST_F(StoredKeysTest, CatalogueListsExactlyTheContractKeys) {
    auto contract = ContractKeys();
    auto all = AllStoredKeys();
    // Equal sizes together with every contract name being found below leave no room for an extra
    // catalogue entry. ASSERT stops here, since the name checks alone would not notice one.
    ASSERT_EQ(all.size(), contract.size());
    for (const KeyCase& c : contract) {
        SCOPED_TRACE(c.name);
        auto it = std::find_if(all.begin(), all.end(),
                               [&](const StoredKeyInfo& k) { return k.name == c.name; });
        // Has to be an ASSERT, because the next checks dereference the iterator.
        ASSERT_NE(it, all.end());
        EXPECT_EQ(it->type, c.type);
        EXPECT_EQ(it->absent, c.absent);
    }
    // Dereferences the search result without a check, so it is fit just for names the loop above
    // has already found in the catalogue.
    auto presence = [&](std::string_view n) {
        return std::find_if(all.begin(), all.end(), [&](auto& k) { return k.name == n; })
            ->presenceMatters;
    };
    EXPECT_TRUE(presence("hasData"));
    EXPECT_TRUE(presence("EarlyAdopter"));
    EXPECT_FALSE(presence("Credits"));
}

TEST_F(StoredKeysTest, EveryKeyRoundTripsThroughTheFile) {
    auto contract = ContractKeys();
    for (size_t i = 0; i < contract.size(); ++i)
        std::visit(
            [&](const auto& key) {
                using K = std::decay_t<decltype(key)>;
                // Floats alternate by index: MasterVolume at 15 gets 0.75 and MusicVolume at 16
                // gets 0.25, so two swapped volumes would show. Both numbers are exact in binary,
                // which lets the read-back use plain equality.
                if constexpr (std::is_same_v<K, IntKey>) key.Set(InRange(key, i));
                else if constexpr (std::is_same_v<K, FloatKey>) key.Set(0.25f + 0.5f * (i % 2));
                else key.Set("Phoenix");
            },
            contract[i].key);
    ASSERT_TRUE(Prefs::Save());

    // A store of its own, filled from the file, so that values still held in the shared store
    // cannot make the read-back pass.
    engine::PrefStore disk;
    OpenFromDisk(disk);
    for (size_t i = 0; i < contract.size(); ++i) {
        SCOPED_TRACE(contract[i].name);
        std::visit(
            [&](const auto& key) {
                using K = std::decay_t<decltype(key)>;
                if constexpr (std::is_same_v<K, IntKey>) EXPECT_EQ(key.Get(disk), InRange(key, i));
                else if constexpr (std::is_same_v<K, FloatKey>) EXPECT_EQ(key.Get(disk), 0.25f + 0.5f * (i % 2));
                else EXPECT_EQ(key.Get(disk), "Phoenix");
            },
            contract[i].key);
    }
}

class FirstLaunch : public flowtest::StoreFixture {
protected:
    engine::World world;  // the target frame rate lives on the current world
};

TEST_F(FirstLaunch, WritesMissingDefaultsThenAppliesTheStoredFrameRate) {
    struct Case {
        const char* name;
        // An empty optional means the key is not written at all, which is a different case from a
        // stored 0: a missing ScreenShake becomes 1, a stored 0 stays 0.
        std::optional<int> frameRate, screenShake;
        int expectFrameRate, expectScreenShake;
    };
    const Case cases[] = {
        {"fresh install", {}, {}, 30, 1},
        {"60 chosen", 60, {}, 60, 1},
        {"shake turned off", {}, 0, 30, 0},
        {"both chosen", 60, 0, 60, 0},
        {"a rate of 0 repaired to 30", 0, 1, 30, 1},
        {"an odd rate repaired to 30", 45, 1, 30, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        if (c.frameRate) keys::FrameRate.Set(*c.frameRate);
        if (c.screenShake) keys::ScreenShake.Set(*c.screenShake);
        if (!c.screenShake) {
            // The key's own default is 0 while first launch writes 1, so shake comes on just
            // because the launch step stores it. Changing one of the two does not change the
            // other.
            EXPECT_EQ(keys::ScreenShake.Get(), 0) << "no shake before first launch";
        }
        // No row expects a rate of 1, so the last check passes only if the call below really sets
        // the target rate.
        engine::Time::SetTargetFrameRate(1);

        ApplyFirstLaunchDefaults();

        // Read by name rather than through keys::FrameRate, whose Get would itself turn a 0 or 45
        // into 30 and hide a launch step that left the bad value stored.
        EXPECT_EQ(Prefs::GetInt("FrameRate"), c.expectFrameRate);
        EXPECT_EQ(Prefs::GetInt("ScreenShake"), c.expectScreenShake);
        EXPECT_EQ(engine::Time::targetFrameRate(), c.expectFrameRate);
    }
}

class NewGame : public flowtest::StoreFixture {};

TEST_F(NewGame, EraseWritesZeroToTheProgressKeysInOrder) {
    // Ten flags, counters and colours, then the 20 upgrade tracks, 30 names in all. The comparison
    // is of whole vectors, so order counts as well as content; hasData has to come first.
    const std::vector<std::string_view> expected = {
        "hasData", "LevelsFinished", "GameFinish", "BehemothFinish", "PhoenixFinish",
        "ShownHardMode", "HardMode", "Credits", "BehemothColor", "PhoenixColor",
        "HealthUpgrade", "PistolDamage", "CannonDamage", "CannonBullets", "MachineGunDamage",
        "MachineGunBullets", "LaserDamage", "LaserBullets", "BRDamage", "BRBullets",
        "SpreadDamage", "SpreadBullets", "HomingDamage", "HomingBullets", "SMGDamage",
        "SMGBullets", "StunDamage", "StunBullets", "ShotgunDamage", "ShotgunBullets"};
    auto keysErased = NewGameEraseKeys();
    EXPECT_EQ(std::vector<std::string_view>(keysErased.begin(), keysErased.end()), expected);
}

TEST_F(NewGame, EraseZeroesProgressKeepsTheRestAndCommits) {
    // These 7 and the 30 erased names account for all 37 catalogue keys, so a new key has to be
    // placed in one group or the other.
    const std::vector<std::string_view> kept = {"VorlanType",  "LevelLoad",    "EarlyAdopter",
                                                "FrameRate",   "ScreenShake",  "MasterVolume",
                                                "MusicVolume"};
    for (const StoredKeyInfo& k : AllStoredKeys()) {
        // Written by name because 3 is outside the range of some keys, HardMode among them. It
        // only has to differ from 0, so that a key the erase skips stands out.
        if (k.type == KeyType::Int) Prefs::SetInt(k.name, 3);
        if (k.type == KeyType::Float) Prefs::SetFloat(k.name, 0.4f);
        if (k.type == KeyType::String) Prefs::SetString(k.name, "Phoenix");
    }

    EraseProgressForNewGame();

    engine::PrefStore disk;
    OpenFromDisk(disk);
    // The test itself never saves, so the disk round passes only if the erase commits its own
    // changes.
    for (engine::PrefStore* s : {&Prefs::Instance(), &disk}) {
        SCOPED_TRACE(s == &disk ? "on disk" : "in memory");
        for (const StoredKeyInfo& k : AllStoredKeys()) {
            SCOPED_TRACE(std::string(k.name));
            bool keep = std::find(kept.begin(), kept.end(), k.name) != kept.end();
            if (k.type == KeyType::Float) EXPECT_EQ(s->GetFloat(k.name), 0.4f);
            else if (k.type == KeyType::String) EXPECT_EQ(s->GetString(k.name), "Phoenix");
            else EXPECT_EQ(s->GetInt(k.name, -1), keep ? 3 : 0);
        }
    }
}

TEST_F(NewGame, EraseOnAFreshStoreLeavesNoProgressAndKeepsTheGrantUnpaid) {
    // With no hasData in the store, two finished levels would count as saved progress. After the
    // erase hasData is present and 0, which is what makes HasSavedProgress false.
    keys::LevelsFinished.Set(2);
    EraseProgressForNewGame();
    EXPECT_TRUE(keys::hasData.Present());
    EXPECT_FALSE(HasSavedProgress());
    // An erase must not create keys it does not own. For EarlyAdopter presence itself carries
    // meaning, so even a stored 0 would be a change.
    for (std::string_view untouched : {"EarlyAdopter", "VorlanType", "LevelLoad", "FrameRate",
                                       "ScreenShake", "MasterVolume", "MusicVolume"})
        EXPECT_FALSE(Prefs::HasKey(untouched)) << untouched;
}

class Character : public flowtest::StoreFixture {};

TEST_F(Character, LoadOnAFreshStoreIsEmptyAndWritesNothing) {
    // An empty record stands for a character with no upgrades; loading one must not leave zeroes
    // behind in the store, which the count checks.
    EXPECT_EQ(LoadCharacter(), SaveData{});
    EXPECT_EQ(Prefs::Instance().Count(), 0u);
}

TEST_F(Character, SaveThenLoadReturnsTheSameRecordAndTheFileHasIt) {
    SaveData first;
    // With levels from 0 to 5 this gives 1, 4, 1, 4 and so on, so neighbouring tracks always
    // differ and a damage track swapped with its bullets track is noticed.
    for (int i = 0; i < SaveData::kCount; ++i) first.Set(i, (3 * i + 1) % (kTopUpgradeLevel + 1));
    SaveCharacter(first);
    EXPECT_EQ(LoadCharacter(), first);
    // Reading the first and last track by name ties the record's numbering to the stored names.
    // Track 19 gives (3 * 19 + 1) % 6 = 58 % 6 = 4. A save and load that shared the same wrong
    // names would still agree with each other.
    EXPECT_EQ(Prefs::GetInt("HealthUpgrade"), 1);
    EXPECT_EQ(Prefs::GetInt("ShotgunBullets"), 4);

    // A later purchase overwrites every track, zeroes included.
    SaveData second = first;
    // This track was stored as 1, so a save that skipped zeroes would leave the old 1 in place.
    second.HealthUpgrade = 0;
    second.SMGBullets = 5;
    SaveCharacter(second);
    EXPECT_EQ(LoadCharacter(), second);

    // Nothing here calls Save, so finding the second record on disk shows that SaveCharacter
    // commits by itself.
    engine::PrefStore disk;
    OpenFromDisk(disk);
    EXPECT_EQ(LoadCharacter(disk), second);
}

class Progress : public flowtest::StoreFixture {};

TEST_F(Progress, SavedProgressChoice) {
    struct Case {
        const char* name;
        std::optional<int> hasData;
        int levelsFinished;
        bool expected;
    };
    // hasData decides when it is there: 1 means progress and 0 means none, whatever LevelsFinished
    // says. LevelsFinished is consulted when hasData is missing. The last row must be false
    // although a bad hasData is dropped from the store once it is read, and a store with 4 levels
    // and no hasData counts as progress.
    const Case cases[] = {
        {"fresh install", {}, 0, false},
        {"old store with a finished level", {}, 1, true},
        {"new game before the cutscene ended", 0, 3, false},
        {"cutscene passed, nothing finished", 1, 0, true},
        {"cutscene passed, levels finished", 1, 4, true},
        {"unknown flag value", 2, 4, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Prefs::DeleteAll();
        if (c.hasData) keys::hasData.Set(*c.hasData);
        keys::LevelsFinished.Set(c.levelsFinished);
        EXPECT_EQ(HasSavedProgress(), c.expected);
    }
}

TEST_F(Progress, VorlanTypeUnknownToTheReaderBecomesBehemoth) {
    struct Case {
        std::optional<std::string> stored;
        // The accepted names depend on who is asking. Fenrir is good at level start but not in the
        // garage view, so the same stored text has two right answers.
        std::span<const std::string_view> known;
        const char* expected;
    };
    // Names are matched with their case, so "phoenix" is unknown and falls back to Behemoth. A
    // missing or empty name falls back too, but without a log line.
    const Case cases[] = {
        {{}, kLevelStartMechs, "Behemoth"},
        {"", kGarageViewMechs, "Behemoth"},
        {"Behemoth", kGarageViewMechs, "Behemoth"},
        {"Phoenix", kLevelStartMechs, "Phoenix"},
        {"Phoenix", kGarageViewMechs, "Phoenix"},
        {"Fenrir", kLevelStartMechs, "Fenrir"},
        {"Fenrir", kGarageViewMechs, "Behemoth"},
        {"phoenix", kLevelStartMechs, "Behemoth"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("(absent)"));
        Prefs::DeleteAll();
        if (c.stored) keys::VorlanType.Set(*c.stored);
        // Opened after the key is written, so that it collects the lines of the validation alone.
        engine::LogCapture log;
        EXPECT_EQ(ValidateVorlanType(c.known), c.expected);
        EXPECT_EQ(keys::VorlanType.Get(), c.expected) << "the store holds what was returned";
        // Only a name that is there and unknown is damage worth a line.
        const bool damaged = c.stored && !c.stored->empty() && *c.stored != c.expected;
        EXPECT_EQ(log.Problems(), damaged ? 1 : 0) << log.Text();
    }
}

TEST_F(Progress, FinishingALevelRaisesLevelsFinishedAndNeverLowersIt) {
    struct Case {
        int before;
        int hardMode;
        int position;
        int expected;
    };
    // A finished position counts as position + 1, plus 4 when hard mode is 1, and the larger of
    // that and the old value is kept. {4, 1, 0, 5} is 4 + 0 + 1 = 5; {6, 0, 2, 6} reaches just 3
    // and stays at 6. Positions run from 0 to 3, and -1 or 4 leave the value as it was.
    const Case cases[] = {
        {0, 0, 0, 1}, {1, 0, 0, 1}, {1, 0, 1, 2}, {3, 0, 3, 4},
        {4, 0, 0, 4},  // replaying Caran after finishing the game
        {2, 0, 3, 4},  // the debug skip to a later level
        {4, 1, 0, 5}, {5, 1, 1, 6}, {7, 1, 3, 8},
        {8, 1, 0, 8},  // hard-mode replay
        {6, 0, 2, 6},  // normal-mode replay after hard-mode progress
        {0, 2, 0, 1},  // hard mode is exactly 1
        {2, 0, -1, 2}, {2, 0, 4, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.before << " hard " << c.hardMode << " at " << c.position);
        Prefs::DeleteAll();
        keys::LevelsFinished.Set(c.before);
        keys::HardMode.Set(c.hardMode);
        engine::LogCapture log;
        EXPECT_EQ(RaiseLevelsFinished(c.position), c.expected);
        EXPECT_EQ(keys::LevelsFinished.Get(), c.expected);
        // A hard mode of 2 is repaired as it is read, with its own line.
        EXPECT_EQ(log.Lines(), (c.position < 0 || c.position > 3 ? 1 : 0) + (c.hardMode > 1 ? 1 : 0));
    }
}

}  // namespace
}  // namespace vorlan

namespace vorlan {
namespace {

// A damaged or hand-edited file, key by key: a value of the wrong kind or
// out of range reads as the key's default with one log line, and is repaired
// in the store, so a second read is quiet. Good values pass untouched.
TEST_F(StoredKeysTest, EachBadValueReadsAsItsDefaultWithOneLogLine) {
    // NaN needs a row of its own: comparisons such as nan < 0 and nan > 1 are both false, so a
    // check written as "below the low end or above the high end" would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* what;
        AnyKey key;
        // Stores the raw value by name, which allows a kind the key does not hold, such as text
        // under FrameRate.
        std::function<void()> write;
        // Two variants are equal only if they hold the same alternative, so a row has to spell the
        // key's own type: 0 for an int key, 0.0f for a float key, std::string() for a string key.
        std::variant<int, float, std::string> reads;
        int problems;
        // A repair has two forms. Most keys here get their default written back; VorlanType, the
        // two colours and hasData are removed instead.
        bool presentAfter;
    };
    // These helpers return the write instead of doing it, because each row clears the store before
    // its value goes in. The name is kept as a view, so the text behind it has to outlive the case
    // list.
    auto i = [](std::string_view k, int v) { return [k, v] { Prefs::SetInt(k, v); }; };
    auto f = [](std::string_view k, float v) { return [k, v] { Prefs::SetFloat(k, v); }; };
    auto s = [](std::string_view k, const char* v) { return [k, v] { Prefs::SetString(k, v); }; };
    // Kinds are not converted freely: the text "60" is no frame rate and 0.5 is no finish flag,
    // while a whole 0 is a fine volume. EarlyAdopter takes 77 as it is.
    std::vector<Case> cases = {
        {"FrameRate 0", keys::FrameRate, i("FrameRate", 0), 30, 1, true},
        {"FrameRate 45", keys::FrameRate, i("FrameRate", 45), 30, 1, true},
        {"FrameRate 1000", keys::FrameRate, i("FrameRate", 1000), 30, 1, true},
        {"FrameRate as text", keys::FrameRate, s("FrameRate", "60"), 30, 1, true},
        {"FrameRate 60 is fine", keys::FrameRate, i("FrameRate", 60), 60, 0, true},
        {"MasterVolume NaN", keys::MasterVolume, f("MasterVolume", nan), 1.0f, 1, true},
        {"MasterVolume infinite", keys::MasterVolume, f("MasterVolume", inf), 1.0f, 1, true},
        {"MasterVolume -infinite", keys::MasterVolume, f("MasterVolume", -inf), 1.0f, 1, true},
        {"MasterVolume 1.5", keys::MasterVolume, f("MasterVolume", 1.5f), 1.0f, 1, true},
        {"MasterVolume 0 is fine", keys::MasterVolume, f("MasterVolume", 0), 0.0f, 0, true},
        {"MasterVolume as a whole 0 is fine", keys::MasterVolume, i("MasterVolume", 0), 0.0f, 0, true},
        {"MusicVolume -5", keys::MusicVolume, f("MusicVolume", -5), 1.0f, 1, true},
        {"MusicVolume as text", keys::MusicVolume, s("MusicVolume", "loud"), 1.0f, 1, true},
        {"VorlanType 99", keys::VorlanType, i("VorlanType", 99), std::string(), 1, false},
        {"VorlanType 0.5", keys::VorlanType, f("VorlanType", 0.5f), std::string(), 1, false},
        {"VorlanType Phoenix is fine", keys::VorlanType, s("VorlanType", "Phoenix"), std::string("Phoenix"), 0, true},
        {"Credits -1", keys::Credits, i("Credits", -1), 0, 1, true},
        {"Credits as text", keys::Credits, s("Credits", "lots"), 0, 1, true},
        {"BehemothColor -1", keys::BehemothColor, i("BehemothColor", -1), 0, 1, false},
        {"PhoenixColor as text", keys::PhoenixColor, s("PhoenixColor", "gold"), 0, 1, false},
        {"LevelLoad 5", keys::LevelLoad, i("LevelLoad", 5), 0, 1, true},
        {"LevelLoad -1", keys::LevelLoad, i("LevelLoad", -1), 0, 1, true},
        {"LevelsFinished 9", keys::LevelsFinished, i("LevelsFinished", 9), 0, 1, true},
        {"LevelsFinished 8 is fine", keys::LevelsFinished, i("LevelsFinished", 8), 8, 0, true},
        {"hasData 2", keys::hasData, i("hasData", 2), 0, 1, false},
        {"GameFinish 2", keys::GameFinish, i("GameFinish", 2), 0, 1, true},
        {"BehemothFinish -1", keys::BehemothFinish, i("BehemothFinish", -1), 0, 1, true},
        {"PhoenixFinish 0.5", keys::PhoenixFinish, f("PhoenixFinish", 0.5f), 0, 1, true},
        {"ShownHardMode 3", keys::ShownHardMode, i("ShownHardMode", 3), 0, 1, true},
        {"HardMode 2", keys::HardMode, i("HardMode", 2), 0, 1, true},
        {"ScreenShake 2", keys::ScreenShake, i("ScreenShake", 2), 0, 1, true},
        {"ScreenShake -1", keys::ScreenShake, i("ScreenShake", -1), 0, 1, true},
        {"PauseOnFocusLoss 2", keys::PauseOnFocusLoss, i("PauseOnFocusLoss", 2), 1, 1, true},
        {"EarlyAdopter 77: only its presence counts", keys::EarlyAdopter, i("EarlyAdopter", 77), 77, 0, true},
    };
    // Tries both sides of the limits for each track: 5 is the highest level accepted, 6 and -1 are
    // reset to 0.
    for (int u = 0; u < SaveData::kCount; ++u) {
        std::string_view name = SaveData::Name(u);
        cases.push_back({"upgrade 6", keys::Upgrade(u), i(name, 6), 0, 1, true});
        cases.push_back({"upgrade -1", keys::Upgrade(u), i(name, -1), 0, 1, true});
        cases.push_back({"upgrade 5 is fine", keys::Upgrade(u), i(name, 5), 5, 0, true});
    }
    for (const Case& c : cases) {
        // The key's name is added because the three upgrade labels repeat for each track and would
        // not say which one failed.
        SCOPED_TRACE(std::string(c.what) + " (" + std::string(NameOf(c.key)) + ")");
        Prefs::DeleteAll();
        c.write();
        auto read = [&] {
            return std::visit([](const auto& k) -> std::variant<int, float, std::string> { return k.Get(); }, c.key);
        };
        engine::LogCapture log;
        EXPECT_EQ(read(), c.reads);
        EXPECT_EQ(log.Problems(), c.problems) << log.Text();
        // A new capture starts empty, so it shows whether the first read left the store repaired
        // or the same complaint would come back on each read.
        engine::LogCapture again;
        EXPECT_EQ(read(), c.reads);
        EXPECT_EQ(again.Problems(), 0) << again.Text();
        // Asked last, after both reads, since it is the read that repairs or removes the value.
        EXPECT_EQ(Prefs::HasKey(NameOf(c.key)), c.presentAfter);
    }
}

}  // namespace
}  // namespace vorlan
