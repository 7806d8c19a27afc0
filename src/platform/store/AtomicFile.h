#pragma once
// File operations the stored settings need: a bounded read, an atomic
// replace (write aside, flush, fsync, rename, fsync the directory), and
// setting a damaged file aside under a new name. POSIX.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::store {

// A settings file larger than this is refused as damaged; nothing bigger is
// ever read into memory.
inline constexpr std::size_t kMaxSettingsBytes = 4u << 20;

enum class ReadStatus { Ok, Missing, Failed };
struct ReadResult {
    ReadStatus status = ReadStatus::Missing;
    std::string text;
    std::string problem;  // when Failed, e.g. "is too large (...)"
};
ReadResult ReadBounded(const std::string& path, std::size_t maxBytes);

// Replaces the file at path by text so that a crash at any moment leaves
// either the old file or the new one. Creates missing parent directories.
// On failure the temporary file is removed and problem says why.
bool WriteAtomically(const std::string& path, std::string_view text, std::string& problem);

// Renames the file to "<path>.damaged-YYYYMMDD-HHMMSS[-N]" (never over an
// existing file). Returns the new name, or "" with problem set.
std::string MoveAside(const std::string& path, std::string& problem);

// The temporary files WriteAtomically uses are "<path>.tmp-<pid>-XXXXXX".
// Removes those left by processes that no longer run (killed mid-save).
void RemoveStaleTemps(const std::string& path);

}  // namespace engine::store
