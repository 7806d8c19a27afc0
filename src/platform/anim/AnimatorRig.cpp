/*
 * Links clip tracks to the parts they move and writes finished poses back to those parts. Bind
 * gives each animated property of a part one slot and notes for each clip and track which slot it
 * feeds. SampleTrack turns a curve value into a full slot value, and Apply writes one value per
 * slot to the parts. Slot numbers tie the rig to the pose buffers, so they stay fixed until Clear
 * or the next Bind.
 */
#include "AnimatorRig.h"

#include <mutex>
#include <set>

#include "platform/anim/AnimColorAccess.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace engine {

namespace {
CurveValue FromVec3(Vec3 v) { return {v.x, v.y, v.z, 0}; }
CurveValue FromQuat(Quat q) { return {q.x, q.y, q.z, q.w}; }
Vec3 ToVec3(const CurveValue& v) { return {v[0], v[1], v[2]}; }
}  // namespace

void AnimatorRig::Clear() {
    slots_.clear();
    trackSlots_.clear();
}

// Reads the rest values from the parts as they stand now, so it has to run while the rig is in its
// rest pose; bound in mid-animation, the animated pose would become the rest.
void AnimatorRig::Bind(Object& root, const AnimatorController& c) {
    Clear();
    trackSlots_.resize(c.clips.size());
    for (size_t ci = 0; ci < c.clips.size(); ++ci) {
        const AnimationClip& clip = *c.clips[ci];
        auto& map = trackSlots_[ci];
        // -1 marks a track without a part; SlotOf passes it on and the sampler skips the track.
        map.assign(clip.tracks.size(), -1);
        for (size_t ti = 0; ti < clip.tracks.size(); ++ti) {
            const ClipTrack& t = clip.tracks[ti];
            Transform* part = t.path.empty() ? &root.transform() : root.transform().Find(t.path);
            if (!part) {
                ReportMissing(clip, ti, root);
                continue;
            }
            map[ti] = FindOrAdd(part->gameObject(), t.property, t.colorName);
        }
    }
}

int AnimatorRig::AddRotationSlot(Object& part) { return FindOrAdd(part, AnimProperty::Rotation, ""); }

// Clips that move the same property of the same part get the same slot, which is what lets their
// states blend. The search is linear, but it runs only while binding.
int AnimatorRig::FindOrAdd(Object& part, AnimProperty prop, const std::string& colorName) {
    for (size_t i = 0; i < slots_.size(); ++i) {
        const AnimSlot& s = slots_[i];
        // Only colour slots compare the name, since one part can have several colours but just one
        // position, rotation and scale.
        if (s.property == prop && s.target.id() == part.id() &&
            (prop != AnimProperty::Color || s.colorName == colorName))
            return static_cast<int>(i);
    }
    AnimSlot s;
    s.target = ObjectRef(&part);
    s.property = prop;
    s.colorName = colorName;
    s.rest = RestOf(part, prop, colorName);
    if (prop == AnimProperty::Color) AnimColorAccess::Prepare(part, colorName);
    // Taken now because a one-component track needs the rest angles as Euler values, and the rest
    // quaternion does not hold them in that form.
    if (prop == AnimProperty::Rotation) s.restEuler = part.transform().localEulerAngles();
    slots_.push_back(std::move(s));
    return static_cast<int>(slots_.size() - 1);
}

CurveValue AnimatorRig::RestOf(Object& part, AnimProperty prop, const std::string& colorName) {
    const Transform& t = part.transform();
    switch (prop) {
        case AnimProperty::Position: return FromVec3(t.localPosition());
        case AnimProperty::Rotation: return FromQuat(t.localRotation());
        case AnimProperty::Scale: return FromVec3(t.localScale());
        case AnimProperty::Color: {
            // White remains the rest colour if Get does not write one.
            Color c = Color::White();
            AnimColorAccess::Get(part, colorName, c);
            return {c.r, c.g, c.b, c.a};
        }
    }
    return {};
}

void AnimatorRig::ReportMissing(const AnimationClip& clip, size_t track, const Object& root) {
    // Every instance of a rig shares its clips: say it once per clip and track.
    static std::mutex m;
    static std::set<std::string> said;
    // The root's name is part of the key, so a hundred copies with one name warn once, while a
    // root with another name gets its own warning.
    std::string key = clip.file + "#" + std::to_string(track) + "#" + root.name();
    // The set is shared by all rigs; the lock covers the log call as well.
    std::lock_guard<std::mutex> lock(m);
    if (!said.insert(key).second) return;
    log::Warn(clip.file, ": tracks[", track, "]: no part \"", clip.tracks[track].path, "\" under \"",
              root.name(), "\"; track not played");
}

int AnimatorRig::SlotOf(int clip, int track) const {
    if (clip < 0 || clip >= static_cast<int>(trackSlots_.size())) return -1;
    const auto& map = trackSlots_[static_cast<size_t>(clip)];
    return track >= 0 && track < static_cast<int>(map.size()) ? map[static_cast<size_t>(track)] : -1;
}

// The slot must be valid, as it is not checked here; AnimatorPose filters out -1 first.
CurveValue AnimatorRig::SampleTrack(const ClipTrack& track, float time, int slot) const {
    const AnimSlot& s = slots_[static_cast<size_t>(slot)];
    CurveValue v = track.curve.Sample(time);
    int n = track.curve.components();
    switch (s.property) {
        case AnimProperty::Rotation: {
            // A single component turns about z only: with rest angles (10, 20, 30) and a value of
            // 45 the result is (10, 20, 45).
            Vec3 e = n == 1 ? Vec3{s.restEuler.x, s.restEuler.y, v[0]} : ToVec3(v);
            return FromQuat(Quat::Euler(e));
        }
        case AnimProperty::Scale:
            // One component scales evenly: a value of 2 gives (2, 2, 2).
            if (n == 1) return {v[0], v[0], v[0], 0};
            [[fallthrough]];
        case AnimProperty::Position:
            // A track with x and y alone keeps the rest z: (1, 2) with rest z 5 gives (1, 2, 5). A
            // one-component position likewise keeps y and z.
            for (int i = n; i < 3; ++i) v[size_t(i)] = s.rest[size_t(i)];
            return v;
        case AnimProperty::Color: return v;
    }
    return v;
}

// The pose must have a value for each slot, in slot order. Slots that no playing clip touched
// carry their rest value, so writing them undoes last frame's changes such as the hand IK.
void AnimatorRig::Apply(World& world, const std::vector<CurveValue>& pose) const {
    for (size_t i = 0; i < slots_.size(); ++i) {
        Object* o = world.ResolveObject(slots_[i].target.id());
        if (!o) continue;  // the part was destroyed
        const CurveValue& v = pose[i];
        Transform& t = o->transform();
        switch (slots_[i].property) {
            case AnimProperty::Position: t.SetLocalPosition(ToVec3(v)); break;
            case AnimProperty::Rotation: t.SetLocalRotation(Quat{v[0], v[1], v[2], v[3]}); break;
            case AnimProperty::Scale: t.SetLocalScale(ToVec3(v)); break;
            case AnimProperty::Color:
                // The slot's colour name picks the same colour that Prepare and RestOf were given
                // when the slot was made.
                AnimColorAccess::Set(*o, slots_[i].colorName, Color{v[0], v[1], v[2], v[3]});
                break;
        }
    }
}

}  // namespace engine
