#pragma once
// One log for the whole program: stderr plus an optional file. Tests can
// capture the lines to check that a bad file was reported.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3 };

namespace log {
void SetLevel(LogLevel level);
LogLevel Level();
void SetFile(const std::string& path);  // empty closes it
// Every line also goes to the sink while one is set (tests).
void SetSink(std::function<void(LogLevel, std::string_view)> sink);
void Write(LogLevel level, std::string_view text);
// Also hears every warning and error while set; returns the tap it replaces
// (put it back when done). The level tools show load errors on screen this way.
using Tap = std::function<void(LogLevel, std::string_view)>;
Tap SetTap(Tap tap);

template <class... A>
std::string Cat(const A&... parts) {
    std::ostringstream s;
    (s << ... << parts);
    return s.str();
}
template <class... A>
void Debug(const A&... parts) {
    if (Level() <= LogLevel::Debug) Write(LogLevel::Debug, Cat(parts...));
}
template <class... A>
void Info(const A&... parts) {
    if (Level() <= LogLevel::Info) Write(LogLevel::Info, Cat(parts...));
}
template <class... A>
void Warn(const A&... parts) {
    Write(LogLevel::Warning, Cat(parts...));
}
template <class... A>
void Error(const A&... parts) {
    Write(LogLevel::Error, Cat(parts...));
}
}  // namespace log

// Collects log lines while alive (for tests).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    const std::string& Text() const { return text_; }
    bool Contains(std::string_view s) const { return text_.find(s) != std::string::npos; }
    int Lines() const { return lines_; }
    // Lines at warning level or above.
    int Problems() const { return problems_; }
    void Clear() { text_.clear(); lines_ = problems_ = 0; }

private:
    std::string text_;
    int lines_ = 0;
    int problems_ = 0;
};

}  // namespace engine
