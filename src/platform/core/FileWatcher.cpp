/*
 * Collects changed file paths in one of two ways, chosen once in the constructor. With a valid
 * fd_, Watch registers directories with inotify and Changed drains the queued events. With a
 * negative fd_, Watch records a first set of stamps and Changed compares a fresh scan against it.
 */
#include "FileWatcher.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#ifdef __linux__
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#endif

#include "Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// Editors' temporary and backup files ("." first, "~" last) are not the data.
bool Scratch(std::string_view name) { return name.empty() || name.front() == '.' || name.back() == '~'; }
}  // namespace

FileWatcher::FileWatcher(Mode mode) {
#ifdef __linux__
    if (mode == Mode::Auto) {
        // Non-blocking, because Changed reads until nothing is left and would otherwise hang on an
        // empty queue.
        fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (fd_ < 0) log::Info("file watching: no inotify (", errno, "); polling instead");
    }
#else
    (void)mode;
#endif
}

FileWatcher::~FileWatcher() {
#ifdef __linux__
    if (fd_ >= 0) close(fd_);
#endif
}

bool FileWatcher::Watch(const std::string& dir) {
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return false;
    if (std::find(dirs_.begin(), dirs_.end(), dir) != dirs_.end()) return true;
#ifdef __linux__
    if (fd_ >= 0) {
        // Editors either write in place (close after writing) or write a new file and move it over.
        int wd = inotify_add_watch(fd_, dir.c_str(), IN_CLOSE_WRITE | IN_MOVED_TO);
        if (wd < 0) return false;
        // Events carry only the watch number, so this map is what turns them back into paths.
        dirOfWatch_[wd] = dir;
        dirs_.push_back(dir);
        return true;
    }
#endif
    dirs_.push_back(dir);
    // Taken as the baseline, so files already there are not reported by the next poll.
    Scan(dir, stamps_);
    return true;
}

void FileWatcher::Scan(const std::string& dir, std::map<std::string, Stamp>& into) const {
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || Scratch(it->path().filename().string())) continue;
        Stamp s;
        s.mtime = static_cast<int64_t>(it->last_write_time(ec).time_since_epoch().count());
        s.size = static_cast<int64_t>(it->file_size(ec));
        into[dir + "/" + it->path().filename().string()] = s;
    }
}

std::vector<std::string> FileWatcher::Changed() {
    std::vector<std::string> out;
#ifdef __linux__
    if (fd_ >= 0) {
        // Events are read in place from this buffer, so it needs their alignment.
        alignas(inotify_event) char buf[4096];
        for (;;) {
            ssize_t n = read(fd_, buf, sizeof buf);
            if (n <= 0) break;
            for (ssize_t at = 0; at < n;) {
                auto* e = reinterpret_cast<const inotify_event*>(buf + at);
                auto dir = dirOfWatch_.find(e->wd);
                // Events without a name have a zero length and give no path to report.
                if (dir != dirOfWatch_.end() && e->len > 0 && !(e->mask & IN_ISDIR) && !Scratch(e->name))
                    out.push_back(dir->second + "/" + e->name);
                // Events vary in size: the name and its padding follow the fixed part and are
                // counted in len.
                at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            }
        }
        // Sorting puts repeats side by side, which unique needs to drop them.
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }
#endif
    auto now = std::chrono::steady_clock::now();
    // An early call returns nothing but loses nothing: the stamps stay untouched, so a later poll
    // still sees the change.
    if (now < nextPoll_) return out;
    nextPoll_ = now + std::chrono::duration_cast<std::chrono::steady_clock::duration>(interval_);
    std::map<std::string, Stamp> seen;
    for (const std::string& d : dirs_) Scan(d, seen);
    for (const auto& [path, stamp] : seen) {
        auto was = stamps_.find(path);
        if (was == stamps_.end() || !(was->second == stamp)) out.push_back(path);
    }
    // Replacing the whole map forgets deleted files. A deletion is not reported, but a file made
    // again later counts as new.
    stamps_ = std::move(seen);
    return out;  // sorted: the map's order
}

}  // namespace engine
