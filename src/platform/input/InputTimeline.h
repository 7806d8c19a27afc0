#pragma once
// Input events stamped with the frame they belong to: what a recorded session
// fed, or what a test or bot script wants fed. Saved as JSON lines, one event a
// line, so a person can read and edit one.
#include <cstdint>
#include <string>
#include <vector>

#include "InputEvent.h"

namespace engine {

struct TimedInputEvent {
    int64_t frame = 0;
    InputEvent event;
    bool operator==(const TimedInputEvent&) const = default;
};

class InputTimeline {
  public:
    static constexpr int64_t kMaxFrame = 1'000'000'000;
    static constexpr size_t kMaxEvents = 10'000'000;
    static constexpr size_t kMaxLineBytes = 4096;

    // Kept in frame order; events of one frame stay in the order added.
    void Add(int64_t frame, const InputEvent& e);
    const std::vector<TimedInputEvent>& events() const { return events_; }
    size_t size() const { return events_.size(); }
    bool empty() const { return events_.empty(); }
    void Clear() { events_.clear(); }

    std::string ToText() const;
    bool Save(const std::string& path) const;
    // Replaces the contents. A bad line gives one log line naming `source` and
    // the line number, and the timeline is left empty (false).
    bool LoadText(const std::string& text, const std::string& source);
    bool Load(const std::string& path);

  private:
    std::vector<TimedInputEvent> events_;
};

}  // namespace engine
