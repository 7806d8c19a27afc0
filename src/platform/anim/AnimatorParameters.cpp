/*
 * Holds the parameters of one animator as plain floats, one per entry of the controller's list and
 * in the same order. Callers set and read them by name, which is resolved to an index and checked
 * against the declared type on each call. Transition conditions carry the index and go straight to
 * the values. A fired transition then clears the triggers it used.
 */
#include "AnimatorParameters.h"

#include <cmath>

namespace engine {

// Puts all values back to their defaults. With a null controller the list stays empty, so lookups
// by name fail and conditions do not hold.
void AnimatorParameters::Reset(const AnimatorController* controller) {
    controller_ = controller;
    values_.clear();
    if (!controller) return;
    for (const AnimParamDef& p : controller->params) values_.push_back(p.defaultValue);
}

int AnimatorParameters::Find(std::string_view name) const {
    return controller_ ? controller_->FindParam(name) : -1;
}

int AnimatorParameters::FindTyped(std::string_view name, AnimParamType type) const {
    int i = Find(name);
    // A wrong type looks the same as an unknown name, so the setters ignore it and the getters
    // fall through to their default.
    if (i < 0 || controller_->params[static_cast<size_t>(i)].type != type) return -1;
    return i;
}

void AnimatorParameters::SetBool(std::string_view name, bool v) {
    if (int i = FindTyped(name, AnimParamType::Bool); i >= 0) values_[size_t(i)] = v ? 1.0f : 0.0f;
}

void AnimatorParameters::SetFloat(std::string_view name, float v) {
    // NaN would make every comparison false; keep the last good value.
    if (!std::isfinite(v)) return;
    if (int i = FindTyped(name, AnimParamType::Float); i >= 0) values_[size_t(i)] = v;
}

void AnimatorParameters::SetInteger(std::string_view name, int v) {
    // Whole numbers are exact in a float up to 16777216; larger ones may be rounded.
    if (int i = FindTyped(name, AnimParamType::Int); i >= 0) values_[size_t(i)] = static_cast<float>(v);
}

void AnimatorParameters::SetTrigger(std::string_view name) {
    if (int i = FindTyped(name, AnimParamType::Trigger); i >= 0) values_[size_t(i)] = 1;
}

void AnimatorParameters::ResetTrigger(std::string_view name) {
    if (int i = FindTyped(name, AnimParamType::Trigger); i >= 0) values_[size_t(i)] = 0;
}

bool AnimatorParameters::GetBool(std::string_view name) const {
    int i = FindTyped(name, AnimParamType::Bool);
    if (i < 0) i = FindTyped(name, AnimParamType::Trigger);
    return i >= 0 && values_[size_t(i)] != 0;
}

float AnimatorParameters::GetFloat(std::string_view name) const {
    int i = FindTyped(name, AnimParamType::Float);
    return i >= 0 ? values_[size_t(i)] : 0.0f;
}

int AnimatorParameters::GetInteger(std::string_view name) const {
    int i = FindTyped(name, AnimParamType::Int);
    return i >= 0 ? static_cast<int>(values_[size_t(i)]) : 0;
}

bool AnimatorParameters::Holds(const AnimCondition& c) const {
    // A condition on a parameter that does not exist counts as not met, so its transition stays
    // blocked instead of firing freely.
    if (c.param < 0 || c.param >= static_cast<int>(values_.size())) return false;
    float v = values_[size_t(c.param)];
    switch (c.op) {
        // Both ask for a non-zero value; the difference is that ConsumeTriggers resets only the
        // Trigger kind.
        case AnimConditionOp::True:
        case AnimConditionOp::Trigger: return v != 0;
        case AnimConditionOp::False: return v == 0;
        case AnimConditionOp::Greater: return v > c.threshold;
        case AnimConditionOp::Less: return v < c.threshold;
        // An exact comparison, which suits integers; a computed float may miss the threshold by a
        // rounding step.
        case AnimConditionOp::Equals: return v == c.threshold;
        case AnimConditionOp::NotEquals: return v != c.threshold;
    }
    return false;
}

bool AnimatorParameters::AllHold(const std::vector<AnimCondition>& cs) const {
    // An empty list holds, so a transition can fire on its exit time alone.
    for (const AnimCondition& c : cs)
        if (!Holds(c)) return false;
    return true;
}

void AnimatorParameters::ConsumeTriggers(const std::vector<AnimCondition>& cs) {
    // Runs only after AllHold has passed for the whole list; clearing during the test would lose a
    // trigger when a later condition fails.
    for (const AnimCondition& c : cs)
        if (c.op == AnimConditionOp::Trigger && c.param >= 0 && c.param < static_cast<int>(values_.size()))
            values_[size_t(c.param)] = 0;
}

}  // namespace engine
