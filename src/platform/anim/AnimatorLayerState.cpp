/*
 * Keeps the clock of one layer and decides which state it plays. Play, CrossFade and a fired
 * transition all replace cur_; a cross-fade also keeps the old state in from_, or asks for a
 * frozen pose if a fade was already running. Advance then moves the times and the fade, leaving
 * prevTime and time as the window that exit times and clip events are tested against. The state
 * keeps pointers into the controller given to Reset, so that controller must outlive it and its
 * layers must not be reallocated.
 */
#include "AnimatorLayerState.h"

#include <algorithm>
#include <cmath>

namespace engine {

void AnimatorLayerState::Reset(const AnimatorController& c, int layer) {
    c_ = &c;
    layer_ = &c.layers[static_cast<size_t>(layer)];
    // The base layer starts at full weight, whatever its definition says.
    weight = layer == 0 ? 1.0f : layer_->weight;
    fading_ = fromSnapshot_ = snapshotRequest_ = fromAdvanced_ = false;
    from_ = AnimStatePlay{};
    cur_ = AnimStatePlay{};
    // An out-of-range default is pulled to the nearest state; a layer without states keeps state
    // -1, which StateDef answers with null.
    if (!layer_->states.empty()) cur_.state = std::clamp(layer_->defaultState, 0, int(layer_->states.size()) - 1);
}

const AnimStateDef* AnimatorLayerState::StateDef(int state) const {
    if (!layer_ || state < 0 || state >= static_cast<int>(layer_->states.size())) return nullptr;
    return &layer_->states[static_cast<size_t>(state)];
}

bool AnimatorLayerState::StateLoops(int state) const {
    const AnimStateDef* d = StateDef(state);
    return d && d->loop;
}

float AnimatorLayerState::StateLength(int state) const {
    const AnimStateDef* d = StateDef(state);
    // The fallback of 1 gives Normalized a usable divisor when there is no state.
    return d ? c_->StateLength(*d) : 1.0f;
}

double AnimatorLayerState::Normalized(const AnimStatePlay& p, double t) const {
    return t / StateLength(p.state);
}

void AnimatorLayerState::Play(int state, float normalizedTime) {
    if (!StateDef(state)) return;
    if (normalizedTime < 0 && cur_.state == state) return;
    cur_.state = state;
    // Both times are set together, so the jump itself leaves an empty window and passes no events.
    cur_.time = cur_.prevTime = std::max(0.0f, normalizedTime) * double(StateLength(state));
    fading_ = fromSnapshot_ = false;
}

void AnimatorLayerState::CrossFade(int state, float duration, float normalizedTime) {
    if (!StateDef(state)) return;
    if (normalizedTime < 0 && cur_.state == state) return;
    if (!(duration > 0)) {
        Play(state, std::max(0.0f, normalizedTime));
        return;
    }
    BeginFade(state, duration, std::max(0.0f, normalizedTime));
}

void AnimatorLayerState::BeginFade(int state, float duration, float normalizedTime) {
    if (fading_) {
        // Two states in mid-blend cannot go on as one from_, so the new fade starts from the
        // layer's last blended pose. AnimatorPose copies that pose when it takes the request.
        fromSnapshot_ = true;
        snapshotRequest_ = true;
    } else {
        fromSnapshot_ = false;
        // Copied before cur_ is overwritten; with its times kept, the old state plays on while it
        // fades out.
        from_ = cur_;
    }
    cur_.state = state;
    cur_.time = cur_.prevTime = normalizedTime * double(StateLength(state));
    fading_ = true;
    fadeElapsed_ = 0;
    fadeDuration_ = duration;
}

bool AnimatorLayerState::TakeSnapshotRequest() {
    bool r = snapshotRequest_;
    snapshotRequest_ = false;
    return r;
}

float AnimatorLayerState::fadeWeight() const {
    if (!fading_ || !(fadeDuration_ > 0)) return 1.0f;
    return std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f);
}

bool AnimatorLayerState::ExitTimeReached(const AnimTransition& t) const {
    double n = Normalized(cur_, cur_.time);
    // A state that does not loop stays at its end, so its exit remains open until the conditions
    // hold too.
    if (!StateLoops(cur_.state)) return n >= t.exitTime;
    // A looping state offers its exit once per pass, when the mark is crossed.
    double e = t.exitTime;
    // Counts how often the mark has been passed, with -1 before the first time. For exit time
    // 0.75, moving from 0.7 to 0.8 goes from -1 to 0 and fires; 0.8 to 1.7 stays at 0; 1.7 to 1.8
    // goes from 0 to 1 and fires again. Playing backwards lowers the count, so it offers no exit.
    auto passes = [e](double x) { return x < e ? -1.0 : std::floor(x - e); };
    return passes(n) > passes(Normalized(cur_, cur_.prevTime));
}

bool AnimatorLayerState::CanFire(const AnimTransition& t, const AnimatorParameters& params) const {
    bool any = t.from == AnimTransition::kAnyState;
    if (any) {
        // Without this, an any-state transition whose conditions stay true would restart its own
        // target again and again.
        if (t.to == cur_.state && !t.toSelf) return false;
    } else {
        // A cross-fade runs to its end unless an any-state transition cuts in.
        if (fading_ || t.from != cur_.state) return false;
        if (t.hasExitTime && !ExitTimeReached(t)) return false;
    }
    return params.AllHold(t.conditions);
}

bool AnimatorLayerState::CheckTransitions(AnimatorParameters& params) {
    if (!layer_ || cur_.state < 0) return false;
    // List order is priority: the first transition that can fire wins, and triggers used only by
    // later ones stay pending.
    for (const AnimTransition& t : layer_->transitions) {
        if (!CanFire(t, params)) continue;
        params.ConsumeTriggers(t.conditions);
        Start(t);
        return true;
    }
    return false;
}

void AnimatorLayerState::Start(const AnimTransition& t) {
    // BeginFade has no check for the state being current already, so a self transition can fade a
    // state into a new run of itself.
    if (t.duration > 0) {
        BeginFade(t.to, t.duration, t.offset);
    } else {
        Play(t.to, t.offset);
    }
}

void AnimatorLayerState::AdvancePlay(AnimStatePlay& p, float dt, const AnimatorParameters& params) const {
    p.prevTime = p.time;
    const AnimStateDef* d = StateDef(p.state);
    if (!d) return;
    float speed = d->speed;
    if (d->speedParam >= 0) speed *= params.ValueAt(d->speedParam);
    double length = StateLength(p.state);
    double t = p.time + double(dt) * double(speed);
    if (!d->loop) {
        p.time = std::clamp(t, 0.0, length);
        return;
    }
    p.time = t;
    // Drop whole passes now and then so a long-playing loop keeps its precision;
    // both ends move together, so event and exit-time windows are unchanged.
    if (std::fabs(p.prevTime) > 4096.0 * length) {
        // With length 2, a prevTime of 8193 shifts by 8192 to 1, and a time of 8193.02 becomes
        // 1.02. Because floor rounds down, a large negative time also lands between 0 and the
        // length.
        double shift = std::floor(p.prevTime / length) * length;
        p.prevTime -= shift;
        p.time -= shift;
    }
}

void AnimatorLayerState::Advance(float dt, const AnimatorParameters& params) {
    AdvancePlay(cur_, dt, params);
    fromAdvanced_ = false;
    if (!fading_) return;
    if (!fromSnapshot_) {
        AdvancePlay(from_, dt, params);
        fromAdvanced_ = true;
    }
    // A negative dt plays the states backwards, but the fade still has to move towards its end.
    fadeElapsed_ += std::fabs(dt);
    if (fadeElapsed_ >= fadeDuration_) fading_ = fromSnapshot_ = false;
}

}  // namespace engine
