/*
 * Opens the timeline with the screen size, then adds each event the input's tap reports, until the
 * destructor removes the tap.
 */
#include "InputRecorder.h"

#include <algorithm>

namespace engine {

InputRecorder::InputRecorder(Input& input) : input_(input) {
    int64_t now = std::max<int64_t>(input.frame(), 0);
    timeline_.Add(now, InputEvent::MakeScreenSize(input.width(), input.height()));
    input.SetEventTap([this](int64_t frame, const InputEvent& e) {
        timeline_.Add(std::max<int64_t>(frame, 0), e);
    });
}

InputRecorder::~InputRecorder() {
    input_.SetEventTap(nullptr);
}

}  // namespace engine
