#pragma once
// Mixes an animator's layers into one pose. Each layer overrides, by its
// weight, the properties its states animate and leaves the rest to the
// layers below; within a layer a cross-fade blends the two states, and a
// property only one of them animates blends against the value below.
#include <cstdint>
#include <vector>

#include "platform/anim/AnimatorLayerState.h"
#include "platform/anim/AnimatorRig.h"

namespace engine {

class AnimatorPose {
public:
    // Sizes every buffer once, so evaluation does not allocate.
    void Prepare(const AnimatorRig& rig, size_t layerCount);
    void Evaluate(const AnimatorController& c, const AnimatorRig& rig,
                  std::vector<AnimatorLayerState>& layers);
    const std::vector<CurveValue>& values() const { return pose_; }

private:
    struct LayerMemory {
        std::vector<CurveValue> last;  // the layer's own blend, before its weight
        std::vector<int> lastTouched;
        std::vector<CurveValue> snap;  // frozen pose a cross-fade starts from
        std::vector<int> snapTouched;
    };
    void EvaluateLayer(const AnimatorController& c, const AnimatorRig& rig,
                       AnimatorLayerState& layer, LayerMemory& mem);
    void SampleState(const AnimatorController& c, const AnimatorRig& rig, const AnimatorLayerState& layer,
                     const AnimStatePlay& play, std::vector<CurveValue>& into, std::vector<uint32_t>& mark);
    void Touch(int slot);
    void NextStamp();
    static CurveValue Blend(AnimProperty p, const CurveValue& a, const CurveValue& b, float t);

    std::vector<CurveValue> pose_, valA_, valB_;
    std::vector<uint32_t> markA_, markB_, touchMark_;
    std::vector<int> touched_;
    std::vector<LayerMemory> layers_;
    uint32_t stamp_ = 0;
};

}  // namespace engine
