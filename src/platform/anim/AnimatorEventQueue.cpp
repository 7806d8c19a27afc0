/*
 * Turns the clip events that the states passed in the last advance into messages to objects.
 * Collect empties the queue, adds the events of the current states and of those still fading out,
 * then sorts them by their moment in the frame. Fire sends them in that order and clears the queue
 * at the end.
 */
#include "AnimatorEventQueue.h"

#include <algorithm>
#include <utility>

#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace engine {

void AnimatorEventQueue::CollectState(const AnimatorController& c, const AnimatorLayerState& layer,
                                      const AnimStatePlay& p) {
    const AnimStateDef* d = layer.StateDef(p.state);
    const AnimationClip* clip = d ? c.StateClip(*d) : nullptr;
    if (!clip || p.time == p.prevTime) return;
    double t0 = p.prevTime, span = p.time - p.prevTime;
    clip->ForEachEventPassed(t0, p.time, d->loop, [&](const ClipEvent& e, double at) {
        // Dividing by the signed span also orders reverse playback: going from 1.5 to 1.0, an
        // event at 1.2 gets -0.3 / -0.5 = 0.6. The check for equal times above keeps the span from
        // being zero.
        queue_.push_back(Due{std::clamp((at - t0) / span, 0.0, 1.0), &e});
    });
}

void AnimatorEventQueue::Collect(const AnimatorController& c, const std::vector<AnimatorLayerState>& layers) {
    queue_.clear();
    for (size_t i = 0; i < layers.size(); ++i) {
        const AnimatorLayerState& l = layers[i];
        // The base layer takes part whatever its weight.
        if (i > 0 && !(l.weight > 0)) continue;
        CollectState(c, l, l.current());
        if (l.fromAdvanced()) CollectState(c, l, l.from());
    }
    // Stable insertion sort: a frame passes few events, and it never allocates.
    for (size_t i = 1; i < queue_.size(); ++i)
        for (size_t j = i; j > 0 && queue_[j].when < queue_[j - 1].when; --j) std::swap(queue_[j], queue_[j - 1]);
}

void AnimatorEventQueue::Fire(Object& owner) {
    ObjectRef self(&owner);
    for (size_t i = 0; i < queue_.size(); ++i) {
        if (!owner.activeInHierarchy()) break;
        const ClipEvent& e = *queue_[i].event;
        // An empty path means the owner itself; a path that finds no part drops the event.
        if (e.path.empty()) owner.SendMessage(e.op, e.arg);
        else if (Transform* t = owner.transform().Find(e.path)) t->gameObject().SendMessage(e.op, e.arg);
        // Gone at once (a scene built over this one): this queue went with it.
        if (!self) return;
    }
    queue_.clear();
}

}  // namespace engine
