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
#include <span>
#include <string>
#include <string_view>

#include "common/SaveData.h"
#include "platform/store/Prefs.h"

namespace vorlan {

struct IntKey {
    std::string_view name;
    int absent = 0;
    constexpr operator std::string_view() const { return name; }
    int Get(engine::PrefStore& s = engine::Prefs::Instance()) const { return s.GetInt(name, absent); }
    void Set(int v, engine::PrefStore& s = engine::Prefs::Instance()) const { s.SetInt(name, v); }
    bool Present(engine::PrefStore& s = engine::Prefs::Instance()) const { return s.HasKey(name); }
};

struct FloatKey {
    std::string_view name;
    float absent = 0;
    constexpr operator std::string_view() const { return name; }
    float Get(engine::PrefStore& s = engine::Prefs::Instance()) const {
        return s.GetFloat(name, absent);
    }
    void Set(float v, engine::PrefStore& s = engine::Prefs::Instance()) const { s.SetFloat(name, v); }
    bool Present(engine::PrefStore& s = engine::Prefs::Instance()) const { return s.HasKey(name); }
};

struct StringKey {
    std::string_view name;  // absent reads as ""
    constexpr operator std::string_view() const { return name; }
    std::string Get(engine::PrefStore& s = engine::Prefs::Instance()) const {
        return s.GetString(name, "");
    }
    void Set(std::string_view v, engine::PrefStore& s = engine::Prefs::Instance()) const {
        s.SetString(name, v);
    }
    bool Present(engine::PrefStore& s = engine::Prefs::Instance()) const { return s.HasKey(name); }
};

namespace keys {
// Progress
inline constexpr IntKey Credits{"Credits"};                // credit balance
inline constexpr StringKey VorlanType{"VorlanType"};       // "Behemoth", "Phoenix" (or "Fenrir")
inline constexpr IntKey BehemothColor{"BehemothColor"};    // skin index; 5 is gold
inline constexpr IntKey PhoenixColor{"PhoenixColor"};      // skin index; 5 is gold
inline constexpr IntKey LevelLoad{"LevelLoad"};            // 0 Caran .. 3 FlyScene, 4 TrainingRoom
inline constexpr IntKey LevelsFinished{"LevelsFinished"};  // 1..4 normal mode, 5..8 hard mode
inline constexpr IntKey hasData{"hasData"};                // presence matters (HasSavedProgress)
inline constexpr IntKey GameFinish{"GameFinish"};          // 1 once the final level is done
inline constexpr IntKey BehemothFinish{"BehemothFinish"};  // ... with a Large mech
inline constexpr IntKey PhoenixFinish{"PhoenixFinish"};    // ... with a Small mech
inline constexpr IntKey ShownHardMode{"ShownHardMode"};    // 1 once the banner played
inline constexpr IntKey HardMode{"HardMode"};              // 1 while hard mode is on
inline constexpr IntKey EarlyAdopter{"EarlyAdopter"};      // only its presence counts
// Options
inline constexpr IntKey FrameRate{"FrameRate", 30};        // 30 or 60; written at first launch
inline constexpr IntKey ScreenShake{"ScreenShake"};        // 1 on; 0 until first launch writes 1
inline constexpr FloatKey MasterVolume{"MasterVolume", 1.0f};  // 0..1, the listener
inline constexpr FloatKey MusicVolume{"MusicVolume", 1.0f};    // 0..1, music ceiling = x 0.1

// The twenty upgrade levels, in SaveData ordinal order; absent reads as 0.
constexpr IntKey Upgrade(int ordinal) { return IntKey{SaveData::Name(ordinal), 0}; }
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
