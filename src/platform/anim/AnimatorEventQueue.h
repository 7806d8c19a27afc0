#pragma once
// Clip events passed during one evaluation, in the order they happen within
// the frame (across layers and cross-fading states), fired after the pose is
// written so handlers see this frame's pose.
#include <vector>

#include "platform/anim/AnimatorLayerState.h"

namespace engine {

class Object;

class AnimatorEventQueue {
public:
    void Reserve(size_t n) { queue_.reserve(n); }
    // Layers of weight 0 fire nothing; a fading-out state still fires.
    void Collect(const AnimatorController& c, const std::vector<AnimatorLayerState>& layers);
    // Calls each event's operation on the components of `owner`; stops if
    // a handler deactivates it.
    void Fire(Object& owner);
    bool empty() const { return queue_.empty(); }

private:
    struct Due {
        double when;  // 0..1 through the frame
        const ClipEvent* event;
    };
    void CollectState(const AnimatorController& c, const AnimatorLayerState& layer, const AnimStatePlay& p);

    std::vector<Due> queue_;
};

}  // namespace engine
