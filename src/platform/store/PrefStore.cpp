/*
 * Holds typed settings in a map in memory and moves them to and from one file. Load replaces the
 * whole state; Set and the delete calls change the map, mark it dirty and advance changes_. Save
 * encodes a snapshot under mutex_, writes it with that lock free, and then uses the counter to
 * tell whether the map moved on meanwhile. Where both locks are held, saveMutex_ comes first, and
 * neither is recursive, so a method that locks mutex_ must not be called with it held.
 */
#include "PrefStore.h"

#include <pwd.h>
#include <unistd.h>

#include <bit>
#include <cstdlib>

#include "platform/core/Log.h"
#include "platform/store/AtomicFile.h"

namespace engine {

namespace {

constexpr std::size_t kMaxSkipLines = 10;

// An empty HOME counts as unset. The user database is asked next, and the working directory is the
// last resort, so the result is never empty because of a missing variable.
std::string HomeDir() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

// Types are never converted: a key holding the int 5 read as a float gives def, not 5.0. The map
// is read by reference, so callers hold mutex_ during the call.
template <class T>
T Read(const store::PrefMap& values, std::string_view key, T def) {
    auto it = values.find(key);
    if (it == values.end()) return def;
    if (auto* v = std::get_if<T>(&it->second)) return *v;
    return def;
}

}  // namespace

std::string DefaultDataDir() {
    // The XDG rules ignore a relative XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/vorlan";
    return HomeDir() + "/.local/share/vorlan";
}

// "/data" and "/data/" both give "/data/settings.json". An empty directory gives the bare file
// name, relative to the working directory, where adding the slash would point at the file system
// root.
std::string SettingsPath(const std::string& dataDir) {
    if (dataDir.empty()) return kSettingsFileName;
    return dataDir.back() == '/' ? dataDir + kSettingsFileName : dataDir + "/" + kSettingsFileName;
}

bool PrefStore::Open(const std::string& path) { return Load(path, true); }

bool PrefStore::OpenInMemory(const std::string& path) { return Load(path, false); }

bool PrefStore::inMemory() const {
    std::lock_guard lock(mutex_);
    return inMemory_;
}

bool PrefStore::Load(const std::string& path, bool touchDisk) {
    // Both locks stay held to the end: a running save finishes with its old path first, and no
    // reader sees a half-loaded store.
    std::lock_guard save(saveMutex_);
    std::lock_guard lock(mutex_);
    values_.clear();
    path_ = path;
    inMemory_ = !touchDisk;
    dirty_ = false;
    ++changes_;
    // Forgetting the last problem lets a failure be logged again after a reopen, even if its text
    // is the same.
    lastSaveProblem_.clear();
    if (path.empty() && !touchDisk) return true;

    // This changes the directory, so the in-memory mode must skip it.
    if (touchDisk) store::RemoveStaleTemps(path);
    store::ReadResult file = store::ReadBounded(path, store::kMaxSettingsBytes);
    if (file.status == store::ReadStatus::Missing) {
        log::Debug("stored settings: ", path, " does not exist yet; starting from defaults");
        return true;
    }
    // values_ is still empty from the clear above, so both failure paths leave an empty store
    // without undoing anything.
    if (file.status == store::ReadStatus::Failed) return StartFromDefaults(path, file.problem, touchDisk);
    store::DecodeResult decoded = store::DecodeSettings(file.text);
    if (!decoded.ok) return StartFromDefaults(path, decoded.problem, touchDisk);

    for (std::size_t i = 0; i < decoded.skipped.size() && i < kMaxSkipLines; ++i)
        log::Warn("stored settings: ", path, ": ", decoded.skipped[i]);
    // With 14 skipped values, ten get a line each and this one reports the other 4.
    if (decoded.skipped.size() > kMaxSkipLines)
        log::Warn("stored settings: ", path, ": ", decoded.skipped.size() - kMaxSkipLines,
                  " more values skipped");
    // dirty_ stays false even when values were skipped, so SaveIfDirty leaves the file alone until
    // something changes.
    values_ = std::move(decoded.values);
    log::Debug("stored settings: read ", values_.size(), " values from ", path);
    return true;
}

// Runs with both locks held by Load, so it must not call anything here that locks mutex_. It
// returns false on every path, which becomes the result of Open.
bool PrefStore::StartFromDefaults(const std::string& path, const std::string& problem, bool touchDisk) {
    if (!touchDisk) {
        log::Warn("stored settings: ", path, " ", problem, "; starting from defaults");
        return false;
    }
    std::string moveProblem;
    // An empty name means the move failed, with the reason in moveProblem.
    std::string aside = store::MoveAside(path, moveProblem);
    if (aside.empty())
        log::Warn("stored settings: ", path, " ", problem, "; it could not be set aside (",
                  moveProblem, "); starting from defaults");
    else
        log::Warn("stored settings: ", path, " ", problem, "; kept as ", aside,
                  "; starting from defaults");
    return false;
}

std::string PrefStore::Path() const {
    std::lock_guard lock(mutex_);
    return path_;
}

int PrefStore::GetInt(std::string_view key, int def) const {
    std::lock_guard lock(mutex_);
    return Read<int>(values_, key, def);
}

float PrefStore::GetFloat(std::string_view key, float def) const {
    std::lock_guard lock(mutex_);
    return Read<float>(values_, key, def);
}

// The result is a copy made under the lock, so it stays valid when another thread replaces or
// deletes the value.
std::string PrefStore::GetString(std::string_view key, std::string_view def) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it != values_.end())
        if (auto* v = std::get_if<std::string>(&it->second)) return *v;
    return std::string(def);
}

void PrefStore::SetInt(std::string_view key, int value) {
    Set(key, value);
}
void PrefStore::SetFloat(std::string_view key, float value) {
    Set(key, value);
}
void PrefStore::SetString(std::string_view key, std::string_view value) {
    Set(key, std::string(value));
}

// Storing what is already there leaves dirty_ and changes_ alone, so setting the same value every
// frame causes no saves. Replacing the float 1.0 with the int 1 is a change, because the type
// differs.
void PrefStore::Set(std::string_view key, store::PrefValue value) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) {
        values_.emplace(std::string(key), std::move(value));
    } else {
        // Compared by bits so that -0 and NaN count as changes like any other value.
        bool same = it->second.index() == value.index() &&
                    (std::holds_alternative<float>(value)
                         ? std::bit_cast<std::uint32_t>(std::get<float>(value)) ==
                               std::bit_cast<std::uint32_t>(std::get<float>(it->second))
                         : it->second == value);
        // 0.0f over -0.0f gets past this, since the sign bit differs although == calls them equal.
        // A NaN over the same NaN bits returns here, where == would report a change each time.
        if (same) return;
        it->second = std::move(value);
    }
    dirty_ = true;
    ++changes_;
}

bool PrefStore::HasKey(std::string_view key) const {
    std::lock_guard lock(mutex_);
    return values_.find(key) != values_.end();
}

PrefKind PrefStore::KindOf(std::string_view key) const {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    if (it == values_.end()) return PrefKind::None;
    if (std::holds_alternative<int>(it->second)) return PrefKind::Int;
    if (std::holds_alternative<float>(it->second)) return PrefKind::Float;
    // Whatever is neither int nor float is reported as a string, so a new type in PrefValue needs
    // its own test above.
    return PrefKind::String;
}

void PrefStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    auto it = values_.find(key);
    // Deleting an absent key is no change and must not make the store dirty.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
    ++changes_;
}

void PrefStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
    ++changes_;
}

std::size_t PrefStore::Count() const {
    std::lock_guard lock(mutex_);
    return values_.size();
}

std::vector<std::string> PrefStore::Keys() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (const auto& [key, value] : values_) keys.push_back(key);
    return keys;
}

bool PrefStore::Save() {
    // Held across the file write, so that a slower, older save cannot finish last and replace
    // newer text.
    std::lock_guard save(saveMutex_);
    std::string path, text;
    std::uint64_t changes = 0;
    {
        std::lock_guard lock(mutex_);
        // Success is reported without clearing dirty_, so an in-memory store stays dirty once
        // changed.
        if (inMemory_) return true;
        path = path_;
        // Read under the same lock as the values, so the number stands for exactly the state that
        // is encoded.
        changes = changes_;
        if (!path.empty()) text = store::EncodeSettings(values_);
    }
    if (path.empty()) {
        ReportSaveProblem("stored settings: nowhere to save, no settings file was opened");
        return false;
    }
    // The file is written outside mutex_ so that reads and writes go on meanwhile.
    std::string problem;
    if (!store::WriteAtomically(path, text, problem)) {
        ReportSaveProblem("stored settings: could not save " + path + ": " + problem);
        return false;
    }
    std::lock_guard lock(mutex_);
    // If the text was encoded at change 7 and a SetInt during the write made it 8, the file lacks
    // that value; dirty_ then stays true and the next SaveIfDirty writes again.
    if (changes_ == changes) dirty_ = false;
    lastSaveProblem_.clear();
    return true;
}

// Takes mutex_ itself, so Save calls it only while that lock is free. Only the latest text is
// remembered: two problems that alternate are logged every time.
void PrefStore::ReportSaveProblem(const std::string& text) {
    std::lock_guard lock(mutex_);
    // A game that saves often on a full disk should not flood the log.
    if (text == lastSaveProblem_) return;
    lastSaveProblem_ = text;
    log::Warn(text);
}

bool PrefStore::SaveIfDirty() {
    // dirty() has released mutex_ before Save takes it. A change that lands after a false answer
    // waits for the next call.
    return dirty() ? Save() : true;
}

bool PrefStore::dirty() const {
    std::lock_guard lock(mutex_);
    return dirty_;
}

}  // namespace engine
