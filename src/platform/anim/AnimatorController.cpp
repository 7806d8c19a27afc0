/*
 * Looks up states, parameters and clips in the controller data, and builds a small controller
 * around a single clip. Name searches run front to back, so the first of two equal names wins, and
 * -1 means not found.
 */
#include "AnimatorController.h"

namespace engine {

int AnimLayerDef::FindState(std::string_view n) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == n) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParam(std::string_view n) const {
    for (size_t i = 0; i < params.size(); ++i)
        if (params[i].name == n) return static_cast<int>(i);
    return -1;
}

const AnimationClip* AnimatorController::StateClip(const AnimStateDef& s) const {
    if (s.clip < 0 || s.clip >= static_cast<int>(clips.size())) return nullptr;
    return clips[static_cast<size_t>(s.clip)].get();
}

float AnimatorController::StateLength(const AnimStateDef& s) const {
    const AnimationClip* c = StateClip(s);
    // No clip, or a length that is not above zero, counts as one second, so the result is above
    // zero.
    return c && c->length > 0 ? c->length : 1.0f;
}

std::shared_ptr<const AnimatorController> AnimatorController::ForClip(ClipPtr clip) {
    auto c = std::make_shared<AnimatorController>();
    // Name, file and loop are read before the clip is moved away below.
    c->name = clip ? clip->name : std::string();
    c->file = clip ? clip->file : std::string();
    AnimLayerDef layer;
    layer.name = "Base";
    AnimStateDef state;
    state.name = c->name;
    state.loop = clip && clip->loop;
    if (clip) {
        state.clip = 0;
        c->clips.push_back(std::move(clip));
    }
    layer.states.push_back(std::move(state));
    c->layers.push_back(std::move(layer));
    return c;
}

}  // namespace engine
