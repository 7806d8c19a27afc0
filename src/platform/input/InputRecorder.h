#pragma once
// Writes down every event fed to an Input, with its frame (--record). Attach it
// before the first frame so that its frame numbers match a fresh replay.
#include <string>

#include "Input.h"
#include "InputTimeline.h"

namespace engine {

class InputRecorder {
  public:
    // Starts with the input's current screen size, which positions depend on.
    explicit InputRecorder(Input& input);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    const InputTimeline& timeline() const { return timeline_; }
    bool Save(const std::string& path) const { return timeline_.Save(path); }

  private:
    Input& input_;
    InputTimeline timeline_;
};

}  // namespace engine
