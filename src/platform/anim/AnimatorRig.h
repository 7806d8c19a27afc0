#pragma once
// The parts of one rig that an animator's clips pose: one slot per animated
// (part, property), with the part's rest value. Every evaluation starts from
// the rest values, so poses written after animation never pile up.
#include <string>
#include <vector>

#include "platform/anim/AnimatorController.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {

class Object;
class Transform;
class World;

struct AnimSlot {
    ObjectRef target;
    AnimProperty property = AnimProperty::Position;
    std::string colorName;
    CurveValue rest{};  // position/scale xyz, rotation quaternion xyzw, colour rgba
    Vec3 restEuler;     // rotation slots: fills the axes a z-only track leaves out
};

class AnimatorRig {
public:
    // Binds every track of the controller's clips to the parts under `root`.
    void Bind(Object& root, const AnimatorController& c);
    // A rotation slot with no track (hand IK bones), so it is reset each frame.
    int AddRotationSlot(Object& part);
    void Clear();

    size_t size() const { return slots_.size(); }
    const AnimSlot& slot(size_t i) const { return slots_[i]; }
    int SlotOf(int clip, int track) const;
    // The slot's full value at `time`, with axes the track does not key taken from rest.
    CurveValue SampleTrack(const ClipTrack& track, float time, int slot) const;
    void Apply(World& world, const std::vector<CurveValue>& pose) const;

private:
    int FindOrAdd(Object& part, AnimProperty prop, const std::string& colorName);
    static CurveValue RestOf(Object& part, AnimProperty prop, const std::string& colorName);
    static void ReportMissing(const AnimationClip& clip, size_t track, const Object& root);

    std::vector<AnimSlot> slots_;
    std::vector<std::vector<int>> trackSlots_;  // [clip][track]
};

}  // namespace engine
