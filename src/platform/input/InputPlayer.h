#pragma once
// Feeds a timeline back into an Input at the frames it was recorded in
// (--replay, tests and bots). While it plays, nothing else should feed the input.
#include <cstddef>
#include <utility>

#include "Input.h"
#include "InputTimeline.h"

namespace engine {

class InputPlayer {
  public:
    explicit InputPlayer(InputTimeline timeline) : timeline_(std::move(timeline)) {}

    // Applies the events due by the input's current frame; call it after
    // BeginFrame and before EndEvents.
    void Feed(Input& input);
    bool finished() const { return next_ >= timeline_.size(); }
    const InputTimeline& timeline() const { return timeline_; }

  private:
    InputTimeline timeline_;
    size_t next_ = 0;
};

}  // namespace engine
