#pragma once
// A clip: curves for the local pose and colour of a rig's parts, keyed by
// child path, plus events that call named operations at marked times.
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationCurve.h"
#include "platform/core/Value.h"

namespace engine {

enum class AnimProperty : uint8_t { Position, Rotation, Scale, Color };

struct ClipTrack {
    std::string path;  // "" is the animator's own object
    AnimProperty property = AnimProperty::Position;
    std::string colorName = "_Color";  // material property for colour tracks
    // Position and scale: 1 to 3 numbers (a single scale number is uniform).
    // Rotation: Euler z, or Euler x, y, z, in degrees. Colour: r, g, b, a.
    AnimationCurve curve;
};

struct ClipEvent {
    float time = 0;
    std::string path;  // child that receives it; "" is the animator's own object
    std::string op;
    Value arg;
};

class AnimationClip {
public:
    std::string name;
    std::string file;
    float length = 1;
    bool loop = false;
    std::vector<ClipTrack> tracks;
    std::vector<ClipEvent> events;  // in time order

    // Clip-local time of an unwrapped state time.
    float LocalTime(double stateTime, bool looping) const;

    // Calls fn(event, occurrenceTime) for each event passed while the state
    // time moves from t0 to t1, in the order they are passed. Forward passes
    // take [t0, t1), backward ones (t1, t0]; a clamped clip also takes its end.
    // A frame that jumps over many loops fires at most kMaxPasses of them.
    template <class F>
    void ForEachEventPassed(double t0, double t1, bool looping, F&& fn) const;

    static constexpr int kMaxPasses = 64;

private:
    template <class F>
    void LoopForward(double t0, double t1, F& fn) const;
    template <class F>
    void LoopBackward(double t0, double t1, F& fn) const;
    double LoopEventTime(const ClipEvent& e) const;
};

using ClipPtr = std::shared_ptr<const AnimationClip>;

// ---- event enumeration (templates, used once per layer and frame)

inline double AnimationClip::LoopEventTime(const ClipEvent& e) const {
    // In a looping clip the end is the next pass's start.
    return e.time >= length ? 0.0 : e.time;
}

template <class F>
void AnimationClip::ForEachEventPassed(double t0, double t1, bool looping, F&& fn) const {
    if (events.empty() || t0 == t1 || !(length > 0) || !std::isfinite(t0) || !std::isfinite(t1)) return;
    if (looping) {
        if (t1 > t0) LoopForward(t0, t1, fn);
        else LoopBackward(t0, t1, fn);
        return;
    }
    double end = length;
    if (t1 > t0) {
        for (const ClipEvent& e : events)
            if (e.time >= t0 && (e.time < t1 || (t1 >= end && e.time <= end))) fn(e, double(e.time));
    } else {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->time <= t0 && (it->time > t1 || (t1 <= 0 && it->time >= 0))) fn(*it, double(it->time));
    }
}

template <class F>
void AnimationClip::LoopForward(double t0, double t1, F& fn) const {
    double L = length;
    // Passes are counted with an int and numbered in doubles: absurd speeds
    // must neither overflow an integer nor stall on a step lost to rounding.
    double first = std::floor(t0 / L), last = std::floor(t1 / L);
    int passes = last - first >= kMaxPasses ? kMaxPasses : static_cast<int>(last - first) + 1;
    first = last - (passes - 1);
    for (int i = 0; i < passes; ++i)
        for (const ClipEvent& e : events) {
            double at = LoopEventTime(e) + (first + i) * L;
            if (at >= t0 && at < t1) fn(e, at);
        }
}

template <class F>
void AnimationClip::LoopBackward(double t0, double t1, F& fn) const {
    double L = length;
    double first = std::floor(t0 / L), last = std::floor(t1 / L);
    int passes = first - last >= kMaxPasses ? kMaxPasses : static_cast<int>(first - last) + 1;
    for (int i = 0; i < passes; ++i)
        for (auto it = events.rbegin(); it != events.rend(); ++it) {
            double at = LoopEventTime(*it) + (first - i) * L;
            if (at <= t0 && at > t1) fn(*it, at);
        }
}

}  // namespace engine
