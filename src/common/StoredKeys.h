#pragma once
// Every key the game keeps in the stored settings, with its type and the
// value a reader gets while it is absent. Readers go to the store each time
// (no cache), so a write by one component is seen by every later read.
//
//   keys::Credits.Get()            reads with the key's absent value
//   keys::Credits.Set(500)         writes; Prefs::Save() commits
//   Prefs::GetInt(keys::Credits)   a key is also its name
//
// See docs/stored-progress.md for who writes and reads each key.
#include <climits>
#include <span>
#include <string>
#include <string_view>

#include "common/SaveData.h"
#include "platform/store/Prefs.h"

namespace vorlan {

// Every read is checked: a value of the wrong kind or outside what readers
// accept (a damaged or hand-edited file) is said once in the log and
// repaired in the store, so this and every later reader get the default.
struct IntKey {
    std::string_view name;
    int absent = 0;
    int lo = INT_MIN, hi = INT_MAX;  // accepted: lo, lo + step, ... up to hi
    int step = 1;
    bool dropWhenBad = false;   // a bad value is removed, not overwritten with `absent`,
                                // where absence itself means something
    bool presenceOnly = false;  // any value counts: never checked
    constexpr operator std::string_view() const { return name; }  // NOLINT: a key is its name
    constexpr bool Accepts(int v) const { return v >= lo && v <= hi && (step <= 1 || (v - lo) % step == 0); }
    int Get(engine::PrefStore& s = engine::Prefs::Instance()) const;
    void Set(int v, engine::PrefStore& s = engine::Prefs::Instance()) const { s.SetInt(name, v); }
    bool Present(engine::PrefStore& s = engine::Prefs::Instance()) const { return s.HasKey(name); }
};

struct FloatKey {
    std::string_view name;
    float absent = 0;
    float lo = 0, hi = 1;  // finite values in lo..hi; a whole number stored is taken as it is
    constexpr operator std::string_view() const { return name; }  // NOLINT: a key is its name
    float Get(engine::PrefStore& s = engine::Prefs::Instance()) const;
    void Set(float v, engine::PrefStore& s = engine::Prefs::Instance()) const { s.SetFloat(name, v); }
    bool Present(engine::PrefStore& s = engine::Prefs::Instance()) const { return s.HasKey(name); }
};

struct StringKey {
    std::string_view name;  // absent reads as ""; a value that is not text is removed
    constexpr operator std::string_view() const { return name; }  // NOLINT: a key is its name
    std::string Get(engine::PrefStore& s = engine::Prefs::Instance()) const;
    void Set(std::string_view v, engine::PrefStore& s = engine::Prefs::Instance()) const {
        s.SetString(name, v);
    }
    bool Present(engine::PrefStore& s = engine::Prefs::Instance()) const { return s.HasKey(name); }
};

// The highest level of every upgrade track (the garage sells five per row).
inline constexpr int kTopUpgradeLevel = 5;

namespace keys {
// A flag: 0 or 1.
constexpr IntKey Flag(std::string_view name) { return IntKey{.name = name, .lo = 0, .hi = 1}; }
// Progress
inline constexpr IntKey Credits{.name = "Credits", .lo = 0};  // credit balance
inline constexpr StringKey VorlanType{"VorlanType"};           // "Behemoth", "Phoenix" (or "Fenrir")
// Skin indexes; 5 is gold. Readers check the top against their tables.
inline constexpr IntKey BehemothColor{.name = "BehemothColor", .lo = 0, .dropWhenBad = true};
inline constexpr IntKey PhoenixColor{.name = "PhoenixColor", .lo = 0, .dropWhenBad = true};
inline constexpr IntKey LevelLoad{.name = "LevelLoad", .lo = 0, .hi = 4};  // 0 Caran .. 3 FlyScene, 4 TrainingRoom
inline constexpr IntKey LevelsFinished{.name = "LevelsFinished", .lo = 0, .hi = 8};  // 1..4 normal, 5..8 hard
// Presence matters (HasSavedProgress): a bad value is removed, not zeroed.
inline constexpr IntKey hasData{.name = "hasData", .lo = 0, .hi = 1, .dropWhenBad = true};
inline constexpr IntKey GameFinish = Flag("GameFinish");          // 1 once the final level is done
inline constexpr IntKey BehemothFinish = Flag("BehemothFinish");  // ... with a Large mech
inline constexpr IntKey PhoenixFinish = Flag("PhoenixFinish");    // ... with a Small mech
inline constexpr IntKey ShownHardMode = Flag("ShownHardMode");    // 1 once the banner played
inline constexpr IntKey HardMode = Flag("HardMode");              // 1 while hard mode is on
inline constexpr IntKey EarlyAdopter{.name = "EarlyAdopter", .presenceOnly = true};  // only its presence counts
// Options
inline constexpr IntKey FrameRate{.name = "FrameRate", .absent = 30, .lo = 30, .hi = 60, .step = 30};  // 30 or 60
inline constexpr IntKey ScreenShake{.name = "ScreenShake", .lo = 0, .hi = 1};  // 1 on; 0 until first launch writes 1
inline constexpr FloatKey MasterVolume{"MasterVolume", 1.0f};  // 0..1, the listener
inline constexpr FloatKey MusicVolume{"MusicVolume", 1.0f};    // 0..1, music ceiling = x 0.1

// The twenty upgrade levels, in SaveData ordinal order; absent reads as 0.
constexpr IntKey Upgrade(int ordinal) {
    return IntKey{.name = SaveData::Name(ordinal), .lo = 0, .hi = kTopUpgradeLevel};
}
}  // namespace keys

// The mech names stored in "VorlanType".
namespace mechs {
inline constexpr std::string_view Behemoth = "Behemoth";
inline constexpr std::string_view Phoenix = "Phoenix";
inline constexpr std::string_view Fenrir = "Fenrir";  // placed with the Behemoth's body, no skin
}  // namespace mechs

enum class KeyType { Int, Float, String };

// One entry of the key catalogue.
struct StoredKeyInfo {
    std::string_view name;
    KeyType type;
    float absent;          // for Int and Float keys; String keys read as ""
    bool presenceMatters;  // a reader tests HasKey, so absent and 0 differ
};

// All 37 keys: the progress and option keys above, then the upgrade keys.
std::span<const StoredKeyInfo> AllStoredKeys();

}  // namespace vorlan
