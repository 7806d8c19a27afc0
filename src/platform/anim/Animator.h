#pragma once
// Plays an animator controller on the rig under its object: parameters,
// states by name, layers with weights, cross-fades, clip events and hand IK.
// The AnimationSystem evaluates every enabled animator once per frame, after
// Update; a disabled animator keeps its last pose.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorEventQueue.h"
#include "platform/anim/AnimatorIK.h"
#include "platform/anim/AnimatorLayerState.h"
#include "platform/anim/AnimatorParameters.h"
#include "platform/anim/AnimatorPose.h"
#include "platform/anim/AnimatorRig.h"
#include "platform/core/Component.h"

namespace engine {

class Animator : public Component {
public:
    // Data: a controller under anim/controllers, or else a single clip under
    // anim/ played as a one-state controller named after the clip.
    std::string controller;
    std::string clip;
    float speed = 1;            // multiplies every state's speed; negative plays back
    bool unscaledTime = false;  // keep playing while the game is paused
    std::vector<std::string> leftHandChain, rightHandChain;  // upper arm, forearm, hand

    Animator() = default;
    Animator(const Animator& o);  // the settings, not the playing state

    void Awake() override;
    void OnDisable() override;

    void SetController(ControllerPtr c);
    const AnimatorController* runtimeController() const;
    // Binds the rig again (parts added or renamed after the first frame).
    void Rebind();

    // Parameters: unknown names and wrong types are ignored.
    void SetBool(std::string_view name, bool v);
    void SetFloat(std::string_view name, float v);
    void SetInteger(std::string_view name, int v);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool HasParameter(std::string_view name) const;

    // layer -1: the first layer that has the state. normalizedTime < 0:
    // switch to the state but do not restart it if already in it; 0 restarts.
    void Play(std::string_view state, int layer = -1, float normalizedTime = -1);
    // Blends into the state over `duration` seconds.
    void CrossFade(std::string_view state, float duration, int layer = -1, float normalizedTime = -1);
    // The state a layer is in (the target, once a cross-fade has begun).
    bool IsInState(std::string_view state, int layer = 0) const;
    const std::string& CurrentStateName(int layer = 0) const;
    float NormalizedTime(int layer = 0) const;
    bool IsInTransition(int layer = 0) const;

    int layerCount() const;
    int GetLayerIndex(std::string_view name) const;
    float GetLayerWeight(int layer) const;
    void SetLayerWeight(int layer, float weight);  // the base layer stays at 1

    void SetIKPosition(IKGoal goal, Vec3 position);
    void SetIKPositionWeight(IKGoal goal, float weight);
    void SetIKPosition(IKGoal goal, Vec3 position, float weight);
    Vec3 GetIKPosition(IKGoal goal) const;
    float GetIKPositionWeight(IKGoal goal) const;
    // Solves the hand goals again against the pose as it stands, for a goal
    // on a bone the game moves after the animation pass (an aimed arm).
    void SolveIK();

    // One evaluation: transitions, time, pose, hand IK (after the operation
    // "OnIKPass" is sent to the object), then events.
    void Evaluate(float dt, bool fireEvents = true);
    // True once for an animator disabled during `frame`: it still gets that
    // frame's evaluation, so settings made just before disabling show.
    bool TakeFinalPass(int64_t frame);

    // Named-operation forms for data (buttons, events, timed calls).
    void PlayOp(std::string state) { Play(state); }
    void SetTriggerOp(std::string name) { SetTrigger(name); }
    void ResetTriggerOp(std::string name) { ResetTrigger(name); }

private:
    bool Ready() const;  // loads the controller on first use
    bool EnsureReady();
    void Reset();
    void Bind();
    int ResolveLayer(std::string_view state, int layer) const;
    AnimatorLayerState* Layer(int layer);
    const AnimatorLayerState* Layer(int layer) const;
    void ReportMissingState(std::string_view state);

    ControllerPtr ctrl_;
    bool loadTried_ = false;
    bool bound_ = false;
    AnimatorParameters params_;
    std::vector<AnimatorLayerState> layers_;
    AnimatorRig rig_;
    AnimatorPose pose_;
    AnimatorIK ik_;
    AnimatorEventQueue events_;
    std::vector<std::string> reportedStates_;
    int64_t disabledFrame_ = -1;
};

}  // namespace engine
