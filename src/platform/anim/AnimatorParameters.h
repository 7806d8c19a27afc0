#pragma once
// The live values of an animator's parameters. Setting or reading a name the
// controller does not have, or with the wrong type, does nothing.
#include <string_view>
#include <vector>

#include "platform/anim/AnimatorController.h"

namespace engine {

class AnimatorParameters {
public:
    void Reset(const AnimatorController* controller);

    void SetBool(std::string_view name, bool v);
    void SetFloat(std::string_view name, float v);
    void SetInteger(std::string_view name, int v);
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool GetBool(std::string_view name) const;  // also reads a pending trigger
    float GetFloat(std::string_view name) const;
    int GetInteger(std::string_view name) const;
    bool Has(std::string_view name) const { return Find(name) >= 0; }

    float ValueAt(int index) const { return values_[static_cast<size_t>(index)]; }
    bool Holds(const AnimCondition& c) const;
    bool AllHold(const std::vector<AnimCondition>& cs) const;
    // Triggers are used up by the transition that they fire.
    void ConsumeTriggers(const std::vector<AnimCondition>& cs);

private:
    int Find(std::string_view name) const;
    int FindTyped(std::string_view name, AnimParamType type) const;

    const AnimatorController* controller_ = nullptr;
    std::vector<float> values_;
};

}  // namespace engine
