#pragma once
// The playing state of one layer: the current state, the state (or frozen
// pose) it is cross-fading from, their times, and the transition rules.
// Transitions are checked before time advances, so a transition fired in a
// frame already shows that frame's progress.
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorParameters.h"

namespace engine {

struct AnimStatePlay {
    int state = -1;
    double time = 0;      // seconds, unwrapped for looping states
    double prevTime = 0;  // time before the last advance
};

class AnimatorLayerState {
public:
    void Reset(const AnimatorController& c, int layer);

    // normalizedTime < 0: switch without restarting a state already current.
    void Play(int state, float normalizedTime);
    void CrossFade(int state, float duration, float normalizedTime);
    // Fires at most one transition; true if one fired.
    bool CheckTransitions(AnimatorParameters& params);
    // dt is the frame time already multiplied by the animator's speed.
    void Advance(float dt, const AnimatorParameters& params);

    const AnimStatePlay& current() const { return cur_; }
    const AnimStatePlay& from() const { return from_; }
    bool fading() const { return fading_; }
    // The faded-out state moved in the last advance (its events are due),
    // also in the frame in which its fade ended.
    bool fromAdvanced() const { return fromAdvanced_; }
    // The cross-fade started from a frozen pose, not from a playing state.
    bool fromSnapshot() const { return fading_ && fromSnapshot_; }
    // Set when a cross-fade interrupted another: freeze the pose shown last.
    bool TakeSnapshotRequest();
    float fadeWeight() const;  // weight of the current state; 1 when not fading
    float NormalizedTime() const { return Normalized(cur_, cur_.time); }
    bool StateLoops(int state) const;
    float StateLength(int state) const;

    const AnimStateDef* StateDef(int state) const;

    float weight = 1;

private:
    double Normalized(const AnimStatePlay& p, double t) const;
    bool ExitTimeReached(const AnimTransition& t) const;
    bool CanFire(const AnimTransition& t, const AnimatorParameters& params) const;
    void Start(const AnimTransition& t);
    void AdvancePlay(AnimStatePlay& p, float dt, const AnimatorParameters& params) const;
    void BeginFade(int state, float duration, float normalizedTime);

    const AnimatorController* c_ = nullptr;
    const AnimLayerDef* layer_ = nullptr;
    AnimStatePlay cur_, from_;
    bool fading_ = false;
    bool fromSnapshot_ = false;
    bool snapshotRequest_ = false;
    bool fromAdvanced_ = false;
    float fadeElapsed_ = 0, fadeDuration_ = 0;
};

}  // namespace engine
