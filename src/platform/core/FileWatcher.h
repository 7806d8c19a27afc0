#pragma once
// Tells which files of some directories were written since it was last asked:
// inotify on Linux, else (or when inotify is unavailable) a cheap poll of the
// files' modification times at most twice a second. For the level tools.
#include <chrono>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace engine {

class FileWatcher {
public:
    enum class Mode { Auto, Poll };
    explicit FileWatcher(Mode mode = Mode::Auto);
    ~FileWatcher();
    FileWatcher(const FileWatcher&) = delete;
    FileWatcher& operator=(const FileWatcher&) = delete;

    // The files directly in `dir` (not its subdirectories); false if it cannot be watched.
    bool Watch(const std::string& dir);
    // Paths ("dir/name") written, made or moved in since the last call, each
    // once, sorted; editors' scratch files (".name", "name~") are left out.
    std::vector<std::string> Changed();
    bool notifying() const { return fd_ >= 0; }
    // Seconds between polls (the polling mode only).
    void SetPollInterval(double seconds) { interval_ = std::chrono::duration<double>(seconds); }

private:
    struct Stamp {
        int64_t mtime = 0, size = 0;
        bool operator==(const Stamp&) const = default;
    };
    void Scan(const std::string& dir, std::map<std::string, Stamp>& into) const;

    int fd_ = -1;
    std::map<int, std::string> dirOfWatch_;
    std::vector<std::string> dirs_;
    std::map<std::string, Stamp> stamps_;  // polling: what each file looked like
    std::chrono::duration<double> interval_{0.5};
    std::chrono::steady_clock::time_point nextPoll_{};
};

}  // namespace engine
