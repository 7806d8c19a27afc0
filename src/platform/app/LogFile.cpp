#include "LogFile.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
// The XDG rules ignore a relative XDG_*_HOME; a relative home would put our
// files under the current directory, so that is refused too.
std::string XdgDir(const char* variable, const char* underHome) {
    if (const char* xdg = std::getenv(variable); xdg && xdg[0] == '/')
        return std::string(xdg) + "/vorlan";
    std::string home;
    if (const char* h = std::getenv("HOME"); h && *h) home = h;
    else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) home = pw->pw_dir;
    if (home.empty() || home[0] != '/') return {};
    return home + underHome;
}
}  // namespace

std::string DefaultStateDir() {
    return XdgDir("XDG_STATE_HOME", "/.local/state/vorlan");
}

std::string DefaultConfigDir() {
    return XdgDir("XDG_CONFIG_HOME", "/.config/vorlan");
}

bool OpenLogFile(const std::string& stateDir) {
    if (stateDir.empty()) {
        log::Warn("no home directory: logging to stderr only");
        return false;
    }
    std::error_code ec;
    fs::create_directories(stateDir, ec);
    if (ec) {
        log::Warn("cannot create ", stateDir, " (", ec.message(), "): logging to stderr only");
        return false;
    }
    fs::path file = fs::path(stateDir) / "vorlan.log";
    if (fs::exists(file, ec)) {
        fs::rename(file, fs::path(stateDir) / "vorlan.log.1", ec);
        if (ec) log::Warn("cannot keep the previous log ", file.string(), ": ", ec.message());
    }
    // Log::SetFile fails silently, so check that the file can be written first.
    if (FILE* probe = std::fopen(file.c_str(), "a")) {
        std::fclose(probe);
    } else {
        log::Warn("cannot write ", file.string(), ": logging to stderr only");
        return false;
    }
    log::SetFile(file.string());
    return true;
}

}  // namespace engine
