/*
 * Reads files up to a size limit and replaces them through a rename, so the path leads to either
 * the old contents or the new. WriteAtomically fills a temporary file beside the target, flushes
 * it, renames it over the target and then flushes the directory; that order must stay. MoveAside
 * keeps a damaged file under a time-stamped name. RemoveStaleTemps clears temporary files whose
 * writing process has ended, and reads the process id from the name WriteAtomically gives them, so
 * the two must agree on the pattern.
 */
#include "AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>

namespace engine::store {

namespace fs = std::filesystem;

namespace {

std::string ErrnoText(int e) {
    return std::strerror(e);
}

// Closes a descriptor when it goes out of scope.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    ~Fd() {
        if (fd >= 0) ::close(fd);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    // Hands the descriptor over, so the destructor cannot close a number that may by then belong
    // to another file.
    int Release() {
        int f = fd;
        fd = -1;
        return f;
    }
};

bool WriteAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = ::write(fd, text.data(), text.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take only part of the text: if 4 of 10 bytes went out, the next turn sends the
        // other 6.
        text.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string DirectoryOf(const std::string& path) {
    fs::path dir = fs::path(path).parent_path();
    // A bare file name has no parent path and means the current directory.
    return dir.empty() ? std::string(".") : dir.string();
}

// The rename itself is only durable once the directory entry is on disk.
bool SyncDirectory(const std::string& dir) {
    Fd d(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (d.fd < 0) return false;
    while (::fsync(d.fd) != 0) {
        // Some file systems cannot fsync a directory; the rename still stands.
        if (errno == EINVAL || errno == EROFS || errno == ENOTSUP) return true;
        if (errno != EINTR) return false;
    }
    return true;
}

bool Exists(const std::string& path) {
    struct stat st;
    // lstat also sees a link whose target is gone, so MoveAside does not take that name as free.
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace

ReadResult ReadBounded(const std::string& path, std::size_t maxBytes) {
    ReadResult r;
    // O_NONBLOCK keeps a FIFO at the path from hanging the game.
    Fd f(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    if (f.fd < 0) {
        // ENOTDIR means that something along the path is a file, so the wanted file cannot exist
        // either.
        if (errno == ENOENT || errno == ENOTDIR) return r;  // Missing
        r.status = ReadStatus::Failed;
        r.problem = "cannot be opened (" + ErrnoText(errno) + ")";
        return r;
    }
    // Failure is assumed from here on, so the early returns need only a problem text; the last
    // lines alone set Ok.
    r.status = ReadStatus::Failed;
    struct stat st;
    // The open descriptor is examined, not the path, so the checks apply to the file being read
    // even if the path is replaced meanwhile.
    if (::fstat(f.fd, &st) != 0) {
        r.problem = "cannot be examined (" + ErrnoText(errno) + ")";
        return r;
    }
    if (!S_ISREG(st.st_mode)) {
        r.problem = S_ISDIR(st.st_mode) ? "is a directory, not a file" : "is not a regular file";
        return r;
    }
    auto tooLarge = [&](std::size_t size) {
        r.problem = "is too large (" + std::to_string(size) + " bytes; at most " +
                    std::to_string(maxBytes) + " are read)";
        return r;
    };
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        return tooLarge(static_cast<std::size_t>(st.st_size));
    // The size may change while we read, so the limit is kept while reading too.
    r.text.resize(static_cast<std::size_t>(st.st_size) + 1);
    std::size_t have = 0;
    for (;;) {
        // The buffer starts one byte above the reported size, so an unchanged file reaches its end
        // without growing it. Growth stops at maxBytes + 1: with a limit of 100, a 101st byte is
        // enough to prove the file too large.
        if (have == r.text.size()) {
            if (have > maxBytes) return tooLarge(have);
            r.text.resize(std::min(maxBytes + 1, have * 2 + 4096));
        }
        ssize_t n = ::read(f.fd, r.text.data() + have, r.text.size() - have);
        if (n < 0) {
            if (errno == EINTR) continue;
            r.problem = "cannot be read (" + ErrnoText(errno) + ")";
            r.text.clear();
            return r;
        }
        if (n == 0) break;
        have += static_cast<std::size_t>(n);
    }
    if (have > maxBytes) return tooLarge(have);
    r.text.resize(have);
    r.status = ReadStatus::Ok;
    return r;
}

bool WriteAtomically(const std::string& path, std::string_view text, std::string& problem) {
    const std::string dir = DirectoryOf(path);
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        problem = "cannot create the directory " + dir + " (" + ec.message() + ")";
        return false;
    }
    // The temporary file sits in the target's directory because rename cannot cross file systems.
    // mkostemp replaces the six X in this string, so afterwards it holds the real name.
    std::string temp = path + ".tmp-" + std::to_string(::getpid()) + "-XXXXXX";
    Fd f(::mkostemp(temp.data(), O_CLOEXEC));
    if (f.fd < 0) {
        problem = "cannot create a temporary file in " + dir + " (" + ErrnoText(errno) + ")";
        return false;
    }
    auto fail = [&](const char* what) {
        // The text is made before close and unlink, which could change errno.
        problem = std::string(what) + " " + temp + " (" + ErrnoText(errno) + ")";
        if (f.fd >= 0) ::close(f.Release());
        ::unlink(temp.c_str());
        return false;
    };
    // mkostemp makes the file 0600; settings are the player's own, keep it so.
    if (!WriteAll(f.fd, text)) return fail("cannot write");
    // Without this flush, a power cut after the rename could leave the new name on incomplete
    // data.
    if (::fsync(f.fd) != 0) return fail("cannot flush");
    // Released first, so the descriptor is not closed a second time even when close reports an
    // error.
    if (::close(f.Release()) != 0) return fail("cannot close");
    if (::rename(temp.c_str(), path.c_str()) != 0) return fail("cannot rename");
    if (!SyncDirectory(dir)) {
        // The new file is in place; only its durability across a power cut is unsure.
        problem = "cannot flush the directory " + dir + " (" + ErrnoText(errno) + ")";
        return false;
    }
    return true;
}

std::string MoveAside(const std::string& path, std::string& problem) {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    ::localtime_r(&now, &tm);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
    std::string base = path + ".damaged-" + stamp;
    std::string aside = base;
    // rename would silently replace an existing file, so a free name is sought first. Copies made
    // within the same second become base, base-2, base-3 and so on up to base-1000.
    for (int n = 2; Exists(aside); ++n) {
        if (n > 1000) {
            problem = "too many damaged copies named " + base;
            return "";
        }
        aside = base + "-" + std::to_string(n);
    }
    if (::rename(path.c_str(), aside.c_str()) != 0) {
        problem = "cannot rename it to " + aside + " (" + ErrnoText(errno) + ")";
        return "";
    }
    // The result is ignored, since the file has already been moved.
    SyncDirectory(DirectoryOf(path));
    return aside;
}

void RemoveStaleTemps(const std::string& path) {
    fs::path p(path);
    const std::string prefix = p.filename().string() + ".tmp-";
    std::error_code ec;
    fs::directory_iterator it(p.parent_path().empty() ? fs::path(".") : p.parent_path(), ec);
    // Errors end the loop instead of throwing, so a missing directory just means nothing is
    // removed.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string name = it->path().filename().string();
        if (!name.starts_with(prefix)) continue;
        std::string rest = name.substr(prefix.size());
        auto dash = rest.find('-');
        if (dash == 0 || dash == std::string::npos) continue;
        // Digits must run right up to the first dash: \"4242-a1B2c3\" passes, \"42x-a1B2c3\" does
        // not.
        if (rest.find_first_not_of("0123456789") != dash) continue;
        pid_t pid = 0;
        auto [end, err] = std::from_chars(rest.data(), rest.data() + dash, pid);
        // A number too large for pid_t is refused here, and so is zero, which kill would take as
        // the whole process group.
        if (err != std::errc() || end != rest.data() + dash || pid <= 0) continue;
        if (pid == ::getpid()) continue;  // perhaps another store of ours mid-save
        // Signal 0 sends nothing and only asks whether the process exists. A refusal for lack of
        // permission still means it runs, so only ESRCH lets the file go.
        if (::kill(pid, 0) == 0 || errno != ESRCH) continue;  // its writer still runs
        std::error_code rm;
        // A failed removal is ignored; the file stays for a later call.
        fs::remove(it->path(), rm);
    }
}

}  // namespace engine::store
