/*
 * Plays a shared controller on one rig, keeping the parameters and layer states of this animator
 * to itself. The state and parameter calls go through Ready(), which loads the controller on first
 * use, and then change only that private state. Evaluate later turns it into a pose, writes the
 * pose to the rig, solves hand IK and fires clip events. The rig binding is separate from the
 * playing state: Rebind drops just the binding, while Reset drops both.
 */
#include "Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimationSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace engine {

static const auto animatorType = RegisterType<Animator>("Animator")
                                     .Field("controller", &Animator::controller)
                                     .Field("clip", &Animator::clip)
                                     .Field("speed", &Animator::speed)
                                     .Field("unscaledTime", &Animator::unscaledTime)
                                     .Field("leftHandChain", &Animator::leftHandChain)
                                     .Field("rightHandChain", &Animator::rightHandChain)
                                     .Op("Play", &Animator::PlayOp)
                                     .Op("SetTrigger", &Animator::SetTriggerOp)
                                     .Op("ResetTrigger", &Animator::ResetTriggerOp)
                                     .Op("Rebind", &Animator::Rebind);

namespace {
// CurrentStateName returns a reference, so its empty answer needs a string that outlives the call.
const std::string kNoState;
}

// The controller data is shared, but layers, parameters and rig binding are built afresh. Copying
// loadTried_ keeps a copy of an animator whose load failed from trying again.
Animator::Animator(const Animator& o)
    : Component(o),
      controller(o.controller),
      clip(o.clip),
      speed(o.speed),
      unscaledTime(o.unscaledTime),
      leftHandChain(o.leftHandChain),
      rightHandChain(o.rightHandChain),
      ctrl_(o.ctrl_),
      loadTried_(o.loadTried_) {
    if (ctrl_) Reset();
}

void Animator::Awake() { world().GetSubsystem<AnimationSystem>().Add(*this); }

void Animator::OnDisable() { disabledFrame_ = world().time().frameCount; }

// The mark is cleared whether or not it matches. Disabled in frame 120, a call with 120 gives true
// and a second one false; a first call with 121 gives false and also forgets the mark.
bool Animator::TakeFinalPass(int64_t frame) {
    bool due = disabledFrame_ == frame;
    disabledFrame_ = -1;
    return due;
}

// ---- controller

void Animator::SetController(ControllerPtr c) {
    ctrl_ = std::move(c);
    // Set even for a null controller, so passing null leaves the animator empty instead of loading
    // from the data fields later.
    loadTried_ = true;
    Reset();
}

const AnimatorController* Animator::runtimeController() const { return Ready() ? ctrl_.get() : nullptr; }

// The cast lets const queries load on demand, so even a getter may read files and reset the
// playing state the first time.
bool Animator::Ready() const { return const_cast<Animator*>(this)->EnsureReady(); }

bool Animator::EnsureReady() {
    if (ctrl_) return true;
    if (loadTried_) return false;
    // Set before loading, so a missing file is tried once and not on every call. Changing the
    // controller or clip field after this has no effect.
    loadTried_ = true;
    AnimationLibrary& lib = world().GetSubsystem<AnimationSystem>().library();
    // A controller name wins over a clip; the clip is not a fallback when that controller fails to
    // load.
    if (!controller.empty()) {
        ctrl_ = lib.Controller(controller);
    } else if (!clip.empty()) {
        if (ClipPtr c = lib.Clip(clip)) ctrl_ = AnimatorController::ForClip(std::move(c));
    }
    if (!ctrl_) return false;
    Reset();
    return true;
}

void Animator::Reset() {
    params_.Reset(ctrl_.get());
    // One entry per controller layer, in the same order: ResolveLayer checks an index against
    // ctrl_->layers, and Play and CrossFade then use it on layers_. Without a controller the list
    // is empty, so the loop below never touches ctrl_.
    layers_.assign(ctrl_ ? ctrl_->layers.size() : 0, AnimatorLayerState{});
    for (size_t i = 0; i < layers_.size(); ++i) layers_[i].Reset(*ctrl_, static_cast<int>(i));
    bound_ = false;
}

void Animator::Rebind() { bound_ = false; }

void Animator::Bind() {
    // The rig comes first because the IK and the pose are both set up from it. Needs a loaded
    // controller.
    rig_.Bind(gameObject(), *ctrl_);
    ik_.Bind(gameObject(), rig_, leftHandChain, rightHandChain);
    pose_.Prepare(rig_, layers_.size());
    events_.Reserve(16);
    bound_ = true;
}

// ---- parameters

void Animator::SetBool(std::string_view name, bool v) {
    // Loading has to come first: it resets the parameters, so a value stored earlier would be
    // lost.
    if (Ready()) params_.SetBool(name, v);
}
void Animator::SetFloat(std::string_view name, float v) {
    if (Ready()) params_.SetFloat(name, v);
}
void Animator::SetInteger(std::string_view name, int v) {
    if (Ready()) params_.SetInteger(name, v);
}
void Animator::SetTrigger(std::string_view name) {
    if (Ready()) params_.SetTrigger(name);
}
void Animator::ResetTrigger(std::string_view name) {
    if (Ready()) params_.ResetTrigger(name);
}
bool Animator::GetBool(std::string_view name) const { return Ready() && params_.GetBool(name); }
float Animator::GetFloat(std::string_view name) const { return Ready() ? params_.GetFloat(name) : 0.0f; }
int Animator::GetInteger(std::string_view name) const { return Ready() ? params_.GetInteger(name) : 0; }
bool Animator::HasParameter(std::string_view name) const { return Ready() && params_.Has(name); }

// ---- states

AnimatorLayerState* Animator::Layer(int layer) {
    if (!Ready() || layer < 0 || layer >= static_cast<int>(layers_.size())) return nullptr;
    return &layers_[static_cast<size_t>(layer)];
}

const AnimatorLayerState* Animator::Layer(int layer) const {
    return const_cast<Animator*>(this)->Layer(layer);
}

int Animator::ResolveLayer(std::string_view state, int layer) const {
    if (!Ready()) return -1;
    // A layer named by the caller is final: if it lacks the state the answer is -1, with no search
    // elsewhere. With two layers that both have "Idle", layer 1 gives 1, layer 5 gives -1, and a
    // negative layer gives 0.
    if (layer >= 0) {
        if (layer >= static_cast<int>(ctrl_->layers.size())) return -1;
        return ctrl_->layers[size_t(layer)].FindState(state) >= 0 ? layer : -1;
    }
    for (size_t i = 0; i < ctrl_->layers.size(); ++i)
        if (ctrl_->layers[i].FindState(state) >= 0) return static_cast<int>(i);
    return -1;
}

void Animator::ReportMissingState(std::string_view state) {
    // Game code may ask every frame; say it once per name.
    if (std::find(reportedStates_.begin(), reportedStates_.end(), state) != reportedStates_.end()) return;
    // The list survives a change of controller, so a name reported once stays silent for the life
    // of this animator.
    reportedStates_.emplace_back(state);
    log::Warn("Animator on \"", gameObject().name(), "\" (", ctrl_ ? ctrl_->file : std::string("no controller"),
              "): no state \"", state, "\"; ignored");
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    int l = ResolveLayer(state, layer);
    if (l < 0) return ReportMissingState(state);
    // NaN or infinity would spoil the state's clock; -1 is the default that does not ask for a
    // restart.
    if (!std::isfinite(normalizedTime)) normalizedTime = -1;
    AnimatorLayerState& ls = layers_[size_t(l)];
    ls.Play(ctrl_->layers[size_t(l)].FindState(state), normalizedTime);
}

void Animator::CrossFade(std::string_view state, float duration, int layer, float normalizedTime) {
    int l = ResolveLayer(state, layer);
    if (l < 0) return ReportMissingState(state);
    if (!std::isfinite(normalizedTime)) normalizedTime = -1;
    if (!std::isfinite(duration)) duration = 0;
    layers_[size_t(l)].CrossFade(ctrl_->layers[size_t(l)].FindState(state), duration, normalizedTime);
}

bool Animator::IsInState(std::string_view state, int layer) const {
    const AnimatorLayerState* l = Layer(layer);
    const AnimStateDef* d = l ? l->StateDef(l->current().state) : nullptr;
    return d && d->name == state;
}

// The reference may point into the controller, so copy the name if it must outlast a controller
// swap.
const std::string& Animator::CurrentStateName(int layer) const {
    const AnimatorLayerState* l = Layer(layer);
    const AnimStateDef* d = l ? l->StateDef(l->current().state) : nullptr;
    return d ? d->name : kNoState;
}

float Animator::NormalizedTime(int layer) const {
    const AnimatorLayerState* l = Layer(layer);
    return l ? l->NormalizedTime() : 0.0f;
}

bool Animator::IsInTransition(int layer) const {
    const AnimatorLayerState* l = Layer(layer);
    return l && l->fading();
}

// ---- layers

int Animator::layerCount() const { return Ready() ? static_cast<int>(layers_.size()) : 0; }

int Animator::GetLayerIndex(std::string_view name) const {
    if (!Ready()) return -1;
    for (size_t i = 0; i < ctrl_->layers.size(); ++i)
        if (ctrl_->layers[i].name == name) return static_cast<int>(i);
    return -1;
}

float Animator::GetLayerWeight(int layer) const {
    const AnimatorLayerState* l = Layer(layer);
    return l ? l->weight : 0.0f;
}

void Animator::SetLayerWeight(int layer, float weight) {
    AnimatorLayerState* l = Layer(layer);
    // NaN has to be turned away here because clamp would let it through.
    if (!l || layer == 0 || !std::isfinite(weight)) return;
    l->weight = std::clamp(weight, 0.0f, 1.0f);
}

// ---- hand IK

void Animator::SetIKPosition(IKGoal goal, Vec3 position) { ik_.SetPosition(goal, position); }
void Animator::SetIKPositionWeight(IKGoal goal, float weight) { ik_.SetWeight(goal, weight); }
void Animator::SetIKPosition(IKGoal goal, Vec3 position, float weight) {
    ik_.SetPosition(goal, position);
    ik_.SetWeight(goal, weight);
}
Vec3 Animator::GetIKPosition(IKGoal goal) const { return ik_.Position(world(), goal); }
float Animator::GetIKPositionWeight(IKGoal goal) const { return ik_.Weight(goal); }
void Animator::SolveIK() {
    if (ik_.any()) ik_.Solve(world());
}

// ---- evaluation

void Animator::Evaluate(float dt, bool fireEvents) {
    if (!EnsureReady()) return;
    // Binding waits until the first evaluation, and happens again after Reset or Rebind, so it
    // picks up the parts the rig has by then.
    if (!bound_) Bind();
    // Events may swap the controller; the clips they point into stay alive.
    ControllerPtr keep = ctrl_;
    // A dt of 0.02 at speed -0.5 steps by -0.01, which plays backwards.
    float step = dt * speed;
    if (!std::isfinite(step)) step = 0;
    for (AnimatorLayerState& l : layers_) {
        // Checked before time advances, so a parameter set during Update can change the state in
        // this same frame's pose.
        l.CheckTransitions(params_);
        l.Advance(step, params_);
    }
    // Gathered here but fired last: a handler may call Play or SetController, which would change
    // layers_ while the pose is still being worked out.
    if (fireEvents) events_.Collect(*keep, layers_);
    pose_.Evaluate(*keep, rig_, layers_);
    rig_.Apply(world(), pose_.values());
    if (ik_.any()) {
        // The pose is already on the rig, so handlers can place goals from this frame's bones, and
        // the solve below uses them.
        gameObject().SendMessage("OnIKPass", Value(0));
        ik_.Solve(world());
    }
    // A controller swapped in by a handler has its binding cleared and first poses the rig at the
    // next Evaluate.
    if (fireEvents) events_.Fire(gameObject());
}

}  // namespace engine
