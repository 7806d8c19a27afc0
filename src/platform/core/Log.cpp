/*
 * Sends program log lines to stderr, to an optional append-mode file and to two callbacks. The
 * settings and callbacks live in one shared state that the log functions read and change. Write
 * applies the level per destination, and LogCapture uses the sink slot to collect text.
 */
#include "Log.h"

#include <cstdio>
#include <ctime>
#include <mutex>
#include <vector>

namespace engine {

namespace {
struct LogState {
    LogLevel level = LogLevel::Info;
    FILE* file = nullptr;
    std::vector<std::function<void(LogLevel, std::string_view)>*> sinks;
    std::function<void(LogLevel, std::string_view)> sink;
    log::Tap tap;
};
// A local static is built on first use, so logging from another file's static initialiser finds it
// ready.
LogState& S() {
    static LogState s;
    return s;
}
const char* LevelName(LogLevel l) {
    switch (l) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "?";
}
}  // namespace

namespace log {
void SetLevel(LogLevel level) { S().level = level; }
LogLevel Level() { return S().level; }
void SetFile(const std::string& path) {
    if (S().file) std::fclose(S().file);
    S().file = path.empty() ? nullptr : std::fopen(path.c_str(), "a");
}
void SetSink(std::function<void(LogLevel, std::string_view)> sink) { S().sink = std::move(sink); }
Tap SetTap(Tap tap) {
    // The swap leaves the previous tap in the parameter, which is then returned for the caller to
    // restore.
    std::swap(S().tap, tap);
    return tap;
}
void Write(LogLevel level, std::string_view text) {
    // The tap comes before the level tests, so with the level at Error it still hears warnings.
    if (level >= LogLevel::Warning && S().tap) S().tap(level, text);
    if (level < S().level && !S().sink) return;
    if (S().sink) S().sink(level, text);
    if (level < S().level) return;
    // A string_view need not end in a null byte, hence the explicit length.
    std::fprintf(stderr, "vorlan %s: %.*s\n", LevelName(level), static_cast<int>(text.size()),
                 text.data());
    if (S().file) {
        std::fprintf(S().file, "%s: %.*s\n", LevelName(level), static_cast<int>(text.size()),
                     text.data());
        std::fflush(S().file);
    }
}
}  // namespace log

LogCapture::LogCapture() {
    log::SetSink([this](LogLevel level, std::string_view t) {
        text_.append(t);
        text_.push_back('\n');
        ++lines_;
        if (level >= LogLevel::Warning) ++problems_;
    });
}
// The sink's lambda holds this, so it must go before the object does. It leaves no sink, even if
// one was set earlier.
LogCapture::~LogCapture() { log::SetSink(nullptr); }

}  // namespace engine
