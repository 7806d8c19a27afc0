#pragma once
// An animator's state machine as data: parameters, and layers of states
// joined by transitions. Shared, read-only, by every animator that uses it.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationClip.h"

namespace engine {

enum class AnimParamType : uint8_t { Bool, Float, Int, Trigger };

struct AnimParamDef {
    std::string name;
    AnimParamType type = AnimParamType::Bool;
    float defaultValue = 0;  // bools and triggers: 0 or 1
};

enum class AnimConditionOp : uint8_t { True, False, Greater, Less, Equals, NotEquals, Trigger };

struct AnimCondition {
    int param = -1;
    AnimConditionOp op = AnimConditionOp::True;
    float threshold = 0;
};

struct AnimTransition {
    static constexpr int kAnyState = -1;
    int from = kAnyState;
    int to = -1;
    std::vector<AnimCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0;    // normalized time of the source state
    float duration = 0;    // cross-fade in seconds; 0 switches at once
    float offset = 0;      // normalized start time in the target state
    bool toSelf = false;   // may an any-state transition restart the current state
};

struct AnimStateDef {
    std::string name;
    int clip = -1;  // index into AnimatorController::clips; -1 poses nothing
    float speed = 1;
    bool loop = false;
    int speedParam = -1;  // float parameter that multiplies speed
};

struct AnimLayerDef {
    std::string name;
    float weight = 1;
    int defaultState = 0;
    std::vector<AnimStateDef> states;
    std::vector<AnimTransition> transitions;  // any-state ones first, then in file order

    int FindState(std::string_view n) const;
};

class AnimatorController {
public:
    std::string name;
    std::string file;
    std::vector<AnimParamDef> params;
    std::vector<AnimLayerDef> layers;
    std::vector<ClipPtr> clips;

    int FindParam(std::string_view n) const;
    // Seconds of one pass of a state (1 when it has no clip).
    float StateLength(const AnimStateDef& s) const;
    const AnimationClip* StateClip(const AnimStateDef& s) const;

    // One layer with one state named after the clip, playing it.
    static std::shared_ptr<const AnimatorController> ForClip(ClipPtr clip);
};

using ControllerPtr = std::shared_ptr<const AnimatorController>;

}  // namespace engine
