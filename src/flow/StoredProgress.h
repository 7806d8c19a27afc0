#pragma once
// Operations on the stored progress that several scenes share. Each takes the
// store to use; game code leaves it out and gets the process-wide one.
#include <span>
#include <string>
#include <string_view>

#include "common/SaveData.h"
#include "common/StoredKeys.h"

namespace vorlan {

// A fresh record with every upgrade level read from its key (absent = 0).
SaveData LoadCharacter(engine::PrefStore& store = engine::Prefs::Instance());

// A damaged or hand-edited file: every stored upgrade level outside
// 0..kTopUpgradeLevel is stored as 0 (never bought), one log line each.
// The garage and the level start run it before anything reads the levels.
// Returns how many were repaired.
int RepairUpgradeLevels(engine::PrefStore& store = engine::Prefs::Instance());

// The same for a negative "Credits": stored as 0, one log line. Returns
// whether it was repaired.
bool RepairCredits(engine::PrefStore& store = engine::Prefs::Instance());

// Writes all twenty levels in ordinal order and commits the store.
void SaveCharacter(const SaveData& data, engine::PrefStore& store = engine::Prefs::Instance());

// Startup: "FrameRate" 30 and "ScreenShake" 1 when absent, then the engine's
// target frame rate becomes the stored "FrameRate".
void ApplyFirstLaunchDefaults(engine::PrefStore& store = engine::Prefs::Instance());

// The keys a new game zeroes, in the order it writes them. Everything else
// (the chosen mech, the level to load, the welcome grant, the options) stays.
std::span<const std::string_view> NewGameEraseKeys();

// Zeroes NewGameEraseKeys() in order and commits. The caller then starts the
// opening cutscene.
void EraseProgressForNewGame(engine::PrefStore& store = engine::Prefs::Instance());

// Title screen: continue rather than new game. With "hasData" present, exactly
// when it is 1; without, when "LevelsFinished" is above 0.
bool HasSavedProgress(engine::PrefStore& store = engine::Prefs::Instance());

// The stored skin under `key` ("BehemothColor" / "PhoenixColor") for a
// table of `size` skins. A value outside it is damage: it is stored as 0
// and read as 0, with one log line.
int StoredSkinIndex(const IntKey& key, int size, engine::PrefStore& store = engine::Prefs::Instance());

// Mech names known to the two readers that repair "VorlanType".
inline constexpr std::string_view kLevelStartMechs[] = {mechs::Behemoth, mechs::Fenrir,
                                                        mechs::Phoenix};
inline constexpr std::string_view kGarageViewMechs[] = {mechs::Behemoth, mechs::Phoenix};

// Reads "VorlanType" for a reader that knows the names in `known`. A value
// that is none of them is stored as "Behemoth" (one log line) and returned as such.
std::string ValidateVorlanType(std::span<const std::string_view> known,
                               engine::PrefStore& store = engine::Prefs::Instance());

// Finishing the level at `position` (0 Caran .. 3 the stronghold) raises
// "LevelsFinished" to at least position + 1, or position + 5 while "HardMode"
// is 1; it never lowers it. Returns the stored value afterwards. A position
// outside 0..3 changes nothing (logged).
int RaiseLevelsFinished(int position, engine::PrefStore& store = engine::Prefs::Instance());

}  // namespace vorlan
