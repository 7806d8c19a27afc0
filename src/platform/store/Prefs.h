#pragma once
// The process-wide stored settings that game code uses. The app opens the
// file at start-up (Prefs::Open(SettingsPath(dataDir))) and saves on quit and
// when it goes to the background; game code reads and writes at any time.
#include <string>
#include <string_view>

#include "platform/store/PrefStore.h"

namespace engine {

class Prefs {
  public:
    static PrefStore& Instance();

    static bool Open(const std::string& path) { return Instance().Open(path); }
    static int GetInt(std::string_view key, int def = 0) { return Instance().GetInt(key, def); }
    static float GetFloat(std::string_view key, float def = 0.0f) {
        return Instance().GetFloat(key, def);
    }
    static std::string GetString(std::string_view key, std::string_view def = "") {
        return Instance().GetString(key, def);
    }
    static void SetInt(std::string_view key, int value) { Instance().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Instance().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) {
        Instance().SetString(key, value);
    }
    static bool HasKey(std::string_view key) { return Instance().HasKey(key); }
    static void DeleteKey(std::string_view key) { Instance().DeleteKey(key); }
    static void DeleteAll() { Instance().DeleteAll(); }
    static bool Save() { return Instance().Save(); }
    static bool SaveIfDirty() { return Instance().SaveIfDirty(); }
};

}  // namespace engine
