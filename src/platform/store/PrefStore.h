#pragma once
// Stored settings: int, float and string values by key, kept in one file.
//
// A key holds one value of one type; setting another type replaces it, and
// reading with the wrong type gives the default. Writes are seen by every
// later read at once; Save() commits them to the file atomically, so a crash
// leaves either the old or the new file whole. A damaged file is set aside
// (renamed, kept), reported once in the log, and the store starts empty.
// See docs/stored-settings.md.
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/SettingsCodec.h"

namespace engine {

// $XDG_DATA_HOME/vorlan, else $HOME/.local/share/vorlan.
std::string DefaultDataDir();
inline constexpr const char* kSettingsFileName = "settings.json";
// dataDir + "/settings.json".
std::string SettingsPath(const std::string& dataDir);

// What a stored value is; None while the key is absent.
enum class PrefKind { None, Int, Float, String };

class PrefStore {
  public:
    PrefStore() = default;
    PrefStore(const PrefStore&) = delete;
    PrefStore& operator=(const PrefStore&) = delete;

    // Forgets every value, then loads the file at path, which later saves
    // write. A missing file is an empty store (true); a damaged one is set
    // aside and logged (false). Either way the store is usable.
    bool Open(const std::string& path);
    // Forgets every value, then reads the file at path if there is one (an
    // empty path: none), changing nothing on disk; from then on saves keep
    // the values in memory only. For runs that must start alike every time.
    bool OpenInMemory(const std::string& path);
    bool inMemory() const;
    std::string Path() const;

    int GetInt(std::string_view key, int def = 0) const;
    float GetFloat(std::string_view key, float def = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view def = "") const;
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    PrefKind KindOf(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    std::size_t Count() const;
    std::vector<std::string> Keys() const;  // sorted

    // Writes every value to the file now. False (and one log line per new
    // kind of failure) if it could not; the values stay in memory and dirty.
    bool Save();
    // Saves only when something changed since the last Open or Save.
    bool SaveIfDirty();
    bool dirty() const;

  private:
    void Set(std::string_view key, store::PrefValue value);
    bool Load(const std::string& path, bool touchDisk);
    bool StartFromDefaults(const std::string& path, const std::string& problem, bool touchDisk);
    void ReportSaveProblem(const std::string& text);

    mutable std::mutex mutex_;  // guards the members below
    std::mutex saveMutex_;      // one save at a time; taken before mutex_
    store::PrefMap values_;
    std::string path_;
    bool dirty_ = false;
    bool inMemory_ = false;
    std::uint64_t changes_ = 0;
    std::string lastSaveProblem_;
};

}  // namespace engine
