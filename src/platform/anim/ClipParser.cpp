/*
 * Turns clip JSON into an AnimationClip that the parser fills through a reference while the static
 * entry points own it. Control runs from text to a JSON tree, then down through tracks, keys and
 * values, and each level passes a place string so that a report can name the exact spot. A fault
 * costs the smallest part that cannot be used: a key, a track or an event. Tracks are read before
 * the length is settled and events after it, since each step uses what the one before left in the
 * clip.
 */
#include "ClipParser.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/core/Math.h"

namespace engine {

namespace {

// Longer clips are treated as damaged data.
constexpr float kMaxLength = 3600.0f;

// Matches exact lower-case names and writes `out` on success only, so a caller's default survives
// an unknown name. InterpolationFromName works the same way.
bool PropertyFromName(const std::string& s, AnimProperty& out) {
    if (s == "position") out = AnimProperty::Position;
    else if (s == "rotation") out = AnimProperty::Rotation;
    else if (s == "scale") out = AnimProperty::Scale;
    else if (s == "color") out = AnimProperty::Color;
    else return false;
    return true;
}

bool InterpolationFromName(const std::string& s, CurveInterpolation& out) {
    if (s == "linear") out = CurveInterpolation::Linear;
    else if (s == "step") out = CurveInterpolation::Step;
    else if (s == "smooth") out = CurveInterpolation::Smooth;
    else return false;
    return true;
}

// Judges the count as written in the file, before ReadValue adds a missing alpha. Rotation takes
// one number or three, so a pair is refused, while scale takes one, two or three.
bool CountFits(AnimProperty p, int n) {
    switch (p) {
        case AnimProperty::Position: return n == 2 || n == 3;
        case AnimProperty::Rotation: return n == 1 || n == 3;
        case AnimProperty::Scale: return n >= 1 && n <= 3;
        case AnimProperty::Color: return n == 3 || n == 4;
    }
    return false;
}

}  // namespace

ClipPtr ClipParser::FromText(const std::string& text, const std::string& file, const std::string& name) {
    // With exceptions turned off, bad text comes back as a discarded value, which has to be tested
    // before anything reads it.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        AnimDataReport(file).Problem("", "not valid JSON; the clip is empty");
        auto clip = std::make_shared<AnimationClip>();
        clip->name = name;
        clip->file = file;
        return clip;
    }
    return FromJson(j, file, name);
}

ClipPtr ClipParser::FromJson(const nlohmann::json& j, const std::string& file, const std::string& name) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->file = file;
    // The file name must be set by now, because the constructor hands `clip.file` to the report.
    ClipParser parser(*clip);
    parser.Read(j);
    return clip;
}

void ClipParser::Read(const nlohmann::json& j) {
    if (!j.is_object()) {
        report_.Problem("", "expected an object; the clip is empty");
        return;
    }
    report_.UnknownKeys(j, "clip", {"length", "loop", "tracks", "events"});
    if (j.contains("loop")) report_.Bool(j["loop"], "loop", clip_.loop);
    if (j.contains("tracks")) {
        const auto& tracks = j["tracks"];
        if (!tracks.is_array()) report_.Problem("tracks", "expected an array");
        else
            for (size_t i = 0; i < tracks.size(); ++i)
                ReadTrack(tracks[i], "tracks[" + std::to_string(i) + "]");
    }
    bool given = false;
    if (j.contains("length")) {
        float len = 0;
        if (report_.Number(j["length"], "length", len)) {
            // A given length may be shorter than the last key; it is kept as it stands. A refused
            // one leaves `given` false, so the length is worked out from the tracks as if none had
            // been written.
            if (len > 0 && len <= kMaxLength) {
                clip_.length = len;
                given = true;
            } else {
                report_.Problem("length", "must be above 0 and at most 3600 s");
            }
        }
    }
    // Must follow the tracks, whose end times it reads, and come before the events, which
    // ReadEvent clamps to the final length.
    FinishLength(given);
    if (j.contains("events")) {
        const auto& events = j["events"];
        if (!events.is_array()) report_.Problem("events", "expected an array");
        else
            for (size_t i = 0; i < events.size(); ++i)
                ReadEvent(events[i], "events[" + std::to_string(i) + "]");
    }
    // Events with equal times keep their order in the file. This includes those that clamping
    // moved onto the same end of the clip.
    std::stable_sort(clip_.events.begin(), clip_.events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
}

void ClipParser::FinishLength(bool given) {
    if (given) return;
    // Without a usable length the clip ends at its last key.
    float end = 0;
    for (const ClipTrack& t : clip_.tracks) end = std::max(end, t.curve.endTime());
    // Tracks ending at 0.5 and 2.0 give a length of 2.0, and a last key at 4000 gives 3600. With
    // no tracks, or with keys at time 0 only, the clip gets 1 second, so the length stays above
    // zero.
    clip_.length = end > 0 ? std::min(end, kMaxLength) : 1.0f;
}

void ClipParser::ReadTrack(const nlohmann::json& j, const std::string& place) {
    if (!j.is_object()) {
        report_.Problem(place, "expected an object; track skipped");
        return;
    }
    report_.UnknownKeys(j, place, {"path", "property", "interpolation", "material", "keys"});
    ClipTrack track;
    // A missing path is accepted and leaves the track's default, but an unreadable one drops the
    // track, since its keys would otherwise go to a target the file did not name.
    if (j.contains("path") && !report_.String(j["path"], place + ".path", track.path)) return;
    std::string interp = "linear";
    if (!j.contains("property") || !j["property"].is_string() ||
        !PropertyFromName(j["property"].get<std::string>(), track.property)) {
        report_.Problem(place, "property must be position, rotation, scale or color; track skipped");
        return;
    }
    CurveInterpolation ci = CurveInterpolation::Linear;
    // Unlike a bad property, a bad interpolation does not cost the track: `ci` is written only
    // when a name matches, so it is still Linear here.
    if (j.contains("interpolation") &&
        (!report_.String(j["interpolation"], place + ".interpolation", interp) ||
         !InterpolationFromName(interp, ci)))
        report_.Problem(place + ".interpolation", "must be linear, step or smooth; linear used");
    if (j.contains("material")) report_.String(j["material"], place + ".material", track.colorName);
    if (!j.contains("keys") || !j["keys"].is_array() || j["keys"].empty()) {
        report_.Problem(place, "no keys; track skipped");
        return;
    }
    // The component count is not known yet, so the curve starts with 0 and carries just the
    // interpolation until the first usable key replaces it.
    track.curve = AnimationCurve(0, ci);
    const auto& keys = j["keys"];
    // Remembered so that the check after the loop can tell whether any key has already explained
    // why the curve is empty.
    int before = report_.problems();
    for (size_t i = 0; i < keys.size(); ++i)
        ReadKey(keys[i], place + ".keys[" + std::to_string(i) + "]", track, track.curve.empty());
    if (track.curve.empty()) {
        // The skipped keys were reported already.
        if (report_.problems() == before) report_.Problem(place, "no usable keys; track skipped");
        return;
    }
    clip_.tracks.push_back(std::move(track));
}

// Appends one key or leaves the curve untouched. `first` means that the curve is still empty, not
// that this is element 0: if keys[0] is skipped, keys[1] decides the component count.
bool ClipParser::ReadKey(const nlohmann::json& j, const std::string& place, ClipTrack& track,
                         bool first) {
    if (!j.is_array() || j.size() != 2) {
        report_.Problem(place, "a key is [time, value]; key skipped");
        return false;
    }
    float time = 0;
    if (!report_.Number(j[0], place + ".time", time)) return false;
    if (time < 0) {
        report_.Problem(place, "negative time; key skipped");
        return false;
    }
    CurveValue v{};
    int count = 0;
    if (!ReadValue(j[1], place, track.property, v, count)) return false;
    // Rebuilds the curve with the real component count and takes the interpolation over from the
    // placeholder. Later keys must match this count, so a scale track that starts with [1, 1]
    // refuses a following [1, 1, 1].
    if (first) {
        track.curve = AnimationCurve(count, track.curve.interpolation());
    } else if (count != track.curve.components()) {
        report_.Problem(place, "value has a different size from the first key; key skipped");
        return false;
    }
    track.curve.AddKey(time, v);
    return true;
}

// Fills `out` from the front and sets `count` to the number of components in use. Both are
// meaningful only when it returns true, as a failure halfway through an array leaves the earlier
// elements written.
bool ClipParser::ReadValue(const nlohmann::json& j, const std::string& place, AnimProperty prop,
                           CurveValue& out, int& count) {
    if (prop == AnimProperty::Color && j.is_string()) {
        Color c;
        if (!Color::FromHex(j.get<std::string>().c_str(), c)) {
            report_.Problem(place, "colour is not \"#rrggbb\" or \"#rrggbbaa\"; key skipped");
            return false;
        }
        // A hex colour counts as four components whether or not it spells out alpha, so it skips
        // CountFits and can share a track with number arrays.
        out = {c.r, c.g, c.b, c.a};
        count = 4;
        return true;
    }
    // A bare number is a single component, which CountFits then allows for rotation and scale but
    // not for position or colour.
    if (j.is_number()) {
        count = 1;
        if (!report_.Number(j, place + ".value", out[0])) return false;
    } else if (j.is_array() && !j.empty() && j.size() <= 4) {
        count = static_cast<int>(j.size());
        for (int i = 0; i < count; ++i)
            if (!report_.Number(j[i], place + ".value[" + std::to_string(i) + "]", out[i])) return false;
    } else {
        report_.Problem(place, "value must be a number or an array of numbers; key skipped");
        return false;
    }
    if (!CountFits(prop, count)) {
        report_.Problem(place, "wrong number of values for this property; key skipped");
        return false;
    }
    // [1, 0.5, 0] becomes [1, 0.5, 0, 1] with a count of 4. Colour curves thus have four
    // components throughout, and keys with and without alpha can be mixed.
    if (prop == AnimProperty::Color && count == 3) {
        out[3] = 1;
        count = 4;
    }
    return true;
}

// Needs the final `clip_.length`. An event without a time or an operation is dropped, while a bad
// path or argument costs just that field.
void ClipParser::ReadEvent(const nlohmann::json& j, const std::string& place) {
    if (!j.is_object()) {
        report_.Problem(place, "expected an object; event skipped");
        return;
    }
    report_.UnknownKeys(j, place, {"time", "path", "op", "arg"});
    ClipEvent e;
    if (!j.contains("time") || !report_.Number(j["time"], place + ".time", e.time)) {
        report_.Problem(place, "event without a usable time skipped");
        return;
    }
    if (!j.contains("op") || !j["op"].is_string() || j["op"].get<std::string>().empty()) {
        report_.Problem(place, "event without an operation name skipped");
        return;
    }
    e.op = j["op"].get<std::string>();
    if (j.contains("path")) {
        if (j["path"].is_string()) e.path = j["path"].get<std::string>();
        else report_.Problem(place + ".path", "expected a string; sent to the animator's own object");
    }
    // In a clip of length 2, an event at 2.5 moves to 2 and one at -1 moves to 0; neither is lost.
    if (e.time < 0 || e.time > clip_.length) {
        report_.Problem(place, "time outside the clip; moved to its nearest end");
        e.time = std::clamp(e.time, 0.0f, clip_.length);
    }
    if (j.contains("arg")) {
        const auto& a = j["arg"];
        // An integer stays an int only if its magnitude is at most 2147483647; the test is made in
        // double, where that limit is exact. 3000000000 fails it and goes on to the float branch,
        // as does 3.0, which JSON reads as a floating-point number.
        if (a.is_number_integer() && std::fabs(a.get<double>()) <= double(INT32_MAX))
            e.arg = Value(static_cast<int>(a.get<double>()));
        else if (a.is_number()) {
            float f = 0;
            if (report_.Number(a, place + ".arg", f)) e.arg = Value(f);
        } else if (a.is_string()) e.arg = Value(a.get<std::string>());
        else if (a.is_boolean()) e.arg = Value(a.get<bool>());
        else report_.Problem(place + ".arg", "must be a number, string or bool; no argument passed");
    }
    clip_.events.push_back(std::move(e));
}

}  // namespace engine
