/*
 * Keeps events sorted by frame and moves them to and from text. Save writes what ToText builds
 * with InputEventToLine; Load checks the file and hands its text to LoadText, which parses each
 * line with InputEventFromJson. Both loaders clear the old events first, so a failed load leaves
 * an empty timeline, not the old or half of the new.
 */
#include "InputTimeline.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "InputEventText.h"
#include "platform/core/Log.h"

namespace engine {

namespace {
constexpr size_t kMaxFileBytes = size_t{256} << 20;
}

void InputTimeline::Add(int64_t frame, const InputEvent& e) {
    // upper_bound finds the place after the last event of the same frame: adding frame 5 to 3, 5,
    // 8 gives 3, 5, 5, 8 with the new one third.
    auto at = std::upper_bound(events_.begin(), events_.end(), frame,
                               [](int64_t f, const TimedInputEvent& t) { return f < t.frame; });
    events_.insert(at, TimedInputEvent{frame, e});
}

std::string InputTimeline::ToText() const {
    std::string out;
    for (auto& t : events_) {
        out += InputEventToLine(t.frame, t.event);
        out += '\n';
    }
    return out;
}

bool InputTimeline::Save(const std::string& path) const {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << ToText();
    // Closing flushes the buffer, so the check below also catches a write that fails late.
    f.close();
    if (!f) log::Error(path, ": could not write the input timeline");
    return static_cast<bool>(f);
}

// Blank lines and lines starting with '#' are comments, for hand-written scripts.
bool InputTimeline::LoadText(const std::string& text, const std::string& source) {
    events_.clear();
    std::istringstream in(text);
    std::string line;
    int lineNo = 0;
    int64_t lastFrame = 0;
    auto fail = [&](const std::string& why) {
        log::Error(source, ":", lineNo, ": ", why, "; timeline refused");
        events_.clear();
        return false;
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.size() > kMaxLineBytes) return fail("line longer than 4096 bytes");
        auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') continue;
        if (events_.size() >= kMaxEvents) return fail("more than 10000000 events");
        // The false turns exceptions off; bad text gives a discarded value instead.
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_discarded()) return fail("not valid JSON");
        TimedInputEvent t;
        std::string error;
        if (!InputEventFromJson(j, t.frame, t.event, error)) return fail(error);
        // Equal frames are fine, only a step back is refused. This is what lets push_back keep the
        // order without a search.
        if (t.frame < lastFrame)
            return fail("frame " + std::to_string(t.frame) + " comes after frame " +
                        std::to_string(lastFrame));
        lastFrame = t.frame;
        events_.push_back(t);
    }
    return true;
}

bool InputTimeline::Load(const std::string& path) {
    events_.clear();
    std::ifstream f(path, std::ios::binary);
    if (!f) {
        log::Error(path, ": cannot open the input timeline");
        return false;
    }
    f.seekg(0, std::ios::end);
    // tellg gives -1 on failure, hence the test for a negative size before the cast to size_t.
    auto size = static_cast<long long>(f.tellg());
    if (size < 0 || static_cast<size_t>(size) > kMaxFileBytes) {
        log::Error(path, ": unreadable or larger than 256 MiB; timeline refused");
        return false;
    }
    f.seekg(0);
    std::ostringstream s;
    s << f.rdbuf();
    return LoadText(s.str(), path);
}

}  // namespace engine
