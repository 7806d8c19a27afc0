#include "InputPlayer.h"

namespace engine {

void InputPlayer::Feed(Input& input) {
    const auto& events = timeline_.events();
    // Events of frames already gone (a player started late) come now rather than never.
    while (next_ < events.size() && events[next_].frame <= input.frame())
        input.Apply(events[next_++].event);
}

}  // namespace engine
