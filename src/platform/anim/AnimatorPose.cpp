/*
 * Works out one value per rig slot for the current frame. Evaluate starts from the rest values and
 * lets the layers write over them from the bottom up, so each layer sees the result of those below
 * it. Within a layer the current state is sampled into the B buffers and the fade source into the
 * A buffers, then the two are mixed. Marks equal to stamp_ tell which entries belong to the layer
 * being evaluated, so the buffers need no clearing between layers.
 */
#include "AnimatorPose.h"

#include <algorithm>

namespace engine {

// Has to run again when slots or layers are added, since Evaluate only covers what the buffers
// hold. It also drops the remembered poses.
void AnimatorPose::Prepare(const AnimatorRig& rig, size_t layerCount) {
    size_t n = rig.size();
    pose_.assign(n, CurveValue{});
    valA_.assign(n, CurveValue{});
    valB_.assign(n, CurveValue{});
    markA_.assign(n, 0);
    markB_.assign(n, 0);
    touchMark_.assign(n, 0);
    touched_.clear();
    touched_.reserve(n);
    layers_.assign(layerCount, LayerMemory{});
    for (LayerMemory& m : layers_) {
        m.last.assign(n, CurveValue{});
        m.snap.assign(n, CurveValue{});
        m.lastTouched.reserve(n);
        m.snapTouched.reserve(n);
    }
    stamp_ = 0;
}

void AnimatorPose::Evaluate(const AnimatorController& c, const AnimatorRig& rig,
                            std::vector<AnimatorLayerState>& layers) {
    for (size_t i = 0; i < rig.size() && i < pose_.size(); ++i) pose_[i] = rig.slot(i).rest;
    for (size_t l = 0; l < layers.size() && l < layers_.size(); ++l) EvaluateLayer(c, rig, layers[l], layers_[l]);
}

void AnimatorPose::Touch(int slot) {
    // Both states may animate the same slot; the mark lets it into touched_ once, so the layer's
    // weight is not applied to it twice.
    if (touchMark_[size_t(slot)] == stamp_) return;
    touchMark_[size_t(slot)] = stamp_;
    touched_.push_back(slot);
}

void AnimatorPose::SampleState(const AnimatorController& c, const AnimatorRig& rig,
                               const AnimatorLayerState& layer, const AnimStatePlay& play,
                               std::vector<CurveValue>& into, std::vector<uint32_t>& mark) {
    const AnimStateDef* d = layer.StateDef(play.state);
    if (!d || d->clip < 0 || d->clip >= static_cast<int>(c.clips.size())) return;
    const AnimationClip& clip = *c.clips[size_t(d->clip)];
    float t = clip.LocalTime(play.time, d->loop);
    for (size_t ti = 0; ti < clip.tracks.size(); ++ti) {
        int s = rig.SlotOf(d->clip, static_cast<int>(ti));
        // A track whose part was not found has slot -1 and is left out, so the other tracks of the
        // clip still play.
        if (s < 0 || size_t(s) >= into.size()) continue;
        into[size_t(s)] = rig.SampleTrack(clip.tracks[ti], t, s);
        mark[size_t(s)] = stamp_;
        Touch(s);
    }
}

void AnimatorPose::NextStamp() {
    // Stamps start at 1, because 0 is what fresh marks contain.
    if (++stamp_ != 0) return;
    // After a wrap old marks could match again.
    std::fill(markA_.begin(), markA_.end(), 0);
    std::fill(markB_.begin(), markB_.end(), 0);
    std::fill(touchMark_.begin(), touchMark_.end(), 0);
    stamp_ = 1;
}

void AnimatorPose::EvaluateLayer(const AnimatorController& c, const AnimatorRig& rig,
                                 AnimatorLayerState& layer, LayerMemory& mem) {
    // Must come before sampling: mem.last still holds the blend of the previous evaluation here,
    // and the loop at the end overwrites it.
    if (layer.TakeSnapshotRequest()) {
        for (int s : mem.lastTouched) mem.snap[size_t(s)] = mem.last[size_t(s)];
        mem.snapTouched.assign(mem.lastTouched.begin(), mem.lastTouched.end());
    }
    NextStamp();
    touched_.clear();
    SampleState(c, rig, layer, layer.current(), valB_, markB_);
    bool fading = layer.fading();
    if (fading && layer.fromSnapshot()) {
        for (int s : mem.snapTouched) {
            valA_[size_t(s)] = mem.snap[size_t(s)];
            markA_[size_t(s)] = stamp_;
            // Slots that only the frozen pose has must be touched too, or they would snap to the
            // value below instead of fading there.
            Touch(s);
        }
    } else if (fading) {
        SampleState(c, rig, layer, layer.from(), valA_, markA_);
    }
    float f = layer.fadeWeight();
    float w = layer.weight;
    mem.lastTouched.clear();
    for (int si : touched_) {
        size_t s = size_t(si);
        AnimProperty p = rig.slot(s).property;
        const CurveValue below = pose_[s];
        CurveValue lv = markB_[s] == stamp_ ? valB_[s] : below;
        // For a plain number with 2 in the old state, 6 in the new one and f = 0.25, the layer's
        // value is 2 + 4 * 0.25 = 3. With 0 below and layer weight 0.5, the pose gets 1.5.
        if (fading) lv = Blend(p, markA_[s] == stamp_ ? valA_[s] : below, lv, f);
        // Stored before the weight is applied; a frozen pose is weighted again when it is used,
        // and would otherwise count the weight twice.
        mem.last[s] = lv;
        mem.lastTouched.push_back(si);
        pose_[s] = Blend(p, below, lv, w);
    }
}

CurveValue AnimatorPose::Blend(AnimProperty p, const CurveValue& a, const CurveValue& b, float t) {
    // The ends return their input unchanged, so full weight gives exactly the sampled value.
    if (t <= 0) return a;
    if (t >= 1) return b;
    if (p == AnimProperty::Rotation) {
        // Mixing quaternions component by component would not keep their length at 1, so rotations
        // take the spherical path.
        Quat q = Quat::Slerp(Quat{a[0], a[1], a[2], a[3]}, Quat{b[0], b[1], b[2], b[3]}, t);
        return {q.x, q.y, q.z, q.w};
    }
    CurveValue out{};
    for (size_t i = 0; i < 4; ++i) out[i] = a[i] + (b[i] - a[i]) * t;
    return out;
}

}  // namespace engine
