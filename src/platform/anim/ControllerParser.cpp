/*
 * Turns controller JSON into an AnimatorController in which names have been replaced by indexes
 * into the parameter, clip and state lists. Parameters are read first, then the layers, and within
 * a layer the states, the default state and the transitions, because each step looks up names that
 * an earlier one stored. A part that cannot be used is reported and left out, and the parts after
 * it are still read. Clips come from the caller's resolver and are shared by all layers through
 * one name table.
 */
#include "ControllerParser.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Compares exact lower-case names and leaves `out` alone when none matches, as OpFromName does
// below.
bool ParamTypeFromName(const std::string& s, AnimParamType& out) {
    if (s == "bool") out = AnimParamType::Bool;
    else if (s == "float") out = AnimParamType::Float;
    else if (s == "int") out = AnimParamType::Int;
    else if (s == "trigger") out = AnimParamType::Trigger;
    else return false;
    return true;
}

bool OpFromName(const std::string& s, AnimConditionOp& out) {
    if (s == "true") out = AnimConditionOp::True;
    else if (s == "false") out = AnimConditionOp::False;
    else if (s == "greater") out = AnimConditionOp::Greater;
    else if (s == "less") out = AnimConditionOp::Less;
    else if (s == "equals") out = AnimConditionOp::Equals;
    else if (s == "notEquals") out = AnimConditionOp::NotEquals;
    else if (s == "trigger") out = AnimConditionOp::Trigger;
    else return false;
    return true;
}

// Says which comparisons a parameter type allows. Equality is for Int alone: a Float can be tested
// with greater or less but not with equals. Bool and Trigger have operations of their own and
// share none with the numbers.
bool OpFits(AnimParamType t, AnimConditionOp op) {
    switch (t) {
        case AnimParamType::Bool: return op == AnimConditionOp::True || op == AnimConditionOp::False;
        case AnimParamType::Trigger: return op == AnimConditionOp::Trigger;
        case AnimParamType::Float: return op == AnimConditionOp::Greater || op == AnimConditionOp::Less;
        case AnimParamType::Int:
            return op == AnimConditionOp::Greater || op == AnimConditionOp::Less ||
                   op == AnimConditionOp::Equals || op == AnimConditionOp::NotEquals;
    }
    return false;
}

// The remaining operations, True, False and Trigger, are complete without a threshold, so a
// "value" written beside them is not read.
bool NeedsValue(AnimConditionOp op) {
    return op == AnimConditionOp::Greater || op == AnimConditionOp::Less ||
           op == AnimConditionOp::Equals || op == AnimConditionOp::NotEquals;
}

}  // namespace

ControllerPtr ControllerParser::FromText(const std::string& text, const std::string& file,
                                         const std::string& name, const ClipResolver& clips) {
    // Parsing without exceptions returns a discarded value for bad text, so that case is handled
    // here and FromJson sees parsed JSON only.
    nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) {
        AnimDataReport(file).Problem("", "not valid JSON; the controller is empty");
        auto c = std::make_shared<AnimatorController>();
        c->name = name;
        c->file = file;
        return c;
    }
    return FromJson(j, file, name, clips);
}

ControllerPtr ControllerParser::FromJson(const nlohmann::json& j, const std::string& file,
                                         const std::string& name, const ClipResolver& clips) {
    auto c = std::make_shared<AnimatorController>();
    c->name = name;
    c->file = file;
    // Name and file come first because the constructor passes `c.file` to the report. The parser
    // keeps references to the controller and the resolver, so it must not outlive this call.
    ControllerParser parser(*c, clips);
    parser.Read(j);
    return c;
}

void ControllerParser::Read(const nlohmann::json& j) {
    if (!j.is_object()) {
        report_.Problem("", "expected an object; the controller is empty");
        return;
    }
    report_.UnknownKeys(j, "controller", {"parameters", "layers"});
    // States and conditions look parameters up by name, so the list has to be complete before the
    // first layer is read.
    if (j.contains("parameters")) {
        const auto& ps = j["parameters"];
        if (!ps.is_array()) report_.Problem("parameters", "expected an array");
        else
            for (size_t i = 0; i < ps.size(); ++i) ReadParam(ps[i], "parameters[" + std::to_string(i) + "]");
    }
    // A missing key becomes a null value, so the one array test below covers both an absent list
    // and one of the wrong type. Parameters read so far are kept either way.
    const auto layers = j.contains("layers") ? j["layers"] : nlohmann::json();
    if (!layers.is_array() || layers.empty()) {
        report_.Problem("layers", "expected a non-empty array; the controller has no states");
        return;
    }
    for (size_t i = 0; i < layers.size(); ++i) ReadLayer(layers[i], "layers[" + std::to_string(i) + "]");
}

void ControllerParser::ReadParam(const nlohmann::json& j, const std::string& place) {
    report_.UnknownKeys(j, place, {"name", "type", "default"});
    AnimParamDef p;
    std::string type;
    if (!j.is_object() || !j.contains("name") || !report_.String(j["name"], place + ".name", p.name) ||
        p.name.empty()) {
        report_.Problem(place, "parameter without a name skipped");
        return;
    }
    if (!j.contains("type") || !j["type"].is_string() ||
        !ParamTypeFromName(j["type"].get<std::string>(), p.type)) {
        report_.Problem(place, "type must be bool, float, int or trigger; parameter skipped");
        return;
    }
    // The first definition of a name wins. Had a second been added, lookups by name could not tell
    // the two apart.
    if (c_.FindParam(p.name) >= 0) {
        report_.Problem(place, "a second parameter \"" + p.name + "\" skipped");
        return;
    }
    if (j.contains("default")) {
        const auto& d = j["default"];
        bool b = false;
        // Defaults are stored as floats for every type, so true becomes 1 and false becomes 0, for
        // triggers as well.
        if (p.type == AnimParamType::Bool || p.type == AnimParamType::Trigger) {
            if (report_.Bool(d, place + ".default", b)) p.defaultValue = b ? 1.0f : 0.0f;
        } else if (report_.Number(d, place + ".default", p.defaultValue) && p.type == AnimParamType::Int) {
            // An Int default is rounded and held within 2^24 either way, the range in which a
            // float represents every whole number exactly. 2.5 becomes 3, and 20000000 becomes
            // 16777216.
            p.defaultValue = std::clamp(std::round(p.defaultValue), -16777216.0f, 16777216.0f);
        }
    }
    c_.params.push_back(std::move(p));
}

void ControllerParser::ReadLayer(const nlohmann::json& j, const std::string& place) {
    AnimLayerDef layer;
    // Until a "name" is read, the layer goes by its place, such as layers[1].
    layer.name = place;
    // A broken layer is kept empty so that later layers keep their numbers.
    if (!j.is_object()) {
        report_.Problem(place, "expected an object; the layer is empty");
        c_.layers.push_back(std::move(layer));
        return;
    }
    report_.UnknownKeys(j, place, {"name", "weight", "defaultState", "states", "transitions"});
    if (j.contains("name")) report_.String(j["name"], place + ".name", layer.name);
    if (j.contains("weight") && report_.Number(j["weight"], place + ".weight", layer.weight))
        layer.weight = std::clamp(layer.weight, 0.0f, 1.0f);
    const auto states = j.contains("states") ? j["states"] : nlohmann::json();
    if (!states.is_array() || states.empty()) report_.Problem(place, "no states; the layer is empty");
    else
        for (size_t i = 0; i < states.size(); ++i)
            ReadState(states[i], place + ".states[" + std::to_string(i) + "]", layer);
    // Looked up once the states are in. The index counts stored states, not entries in the file:
    // if states[1] was skipped, states[2] has index 1. An unknown name leaves the layer's initial
    // `defaultState`.
    if (j.contains("defaultState")) {
        std::string d;
        if (report_.String(j["defaultState"], place + ".defaultState", d)) {
            int s = layer.FindState(d);
            if (s < 0) report_.Problem(place + ".defaultState", "no state \"" + d + "\"; the first state is used");
            else layer.defaultState = s;
        }
    }
    // Read after all states, so a transition may name a state that stands later in the file than
    // the one it leaves.
    if (j.contains("transitions")) {
        const auto& ts = j["transitions"];
        if (!ts.is_array()) report_.Problem(place + ".transitions", "expected an array");
        else
            for (size_t i = 0; i < ts.size(); ++i)
                ReadTransition(ts[i], place + ".transitions[" + std::to_string(i) + "]", layer);
    }
    // Has to wait until every transition has been added, since it reorders the finished list.
    OrderAnyStateFirst(layer);
    c_.layers.push_back(std::move(layer));
}

// Adds one state, or none if it lacks a name or repeats one. Trouble with its clip or speed
// parameter does not drop the state, so that transitions naming it still resolve.
void ControllerParser::ReadState(const nlohmann::json& j, const std::string& place, AnimLayerDef& layer) {
    AnimStateDef s;
    if (!j.is_object() || !j.contains("name") || !report_.String(j["name"], place + ".name", s.name) ||
        s.name.empty()) {
        report_.Problem(place, "state without a name skipped");
        return;
    }
    report_.UnknownKeys(j, place, {"name", "clip", "speed", "loop", "speedParameter"});
    if (layer.FindState(s.name) >= 0) {
        report_.Problem(place, "a second state \"" + s.name + "\" skipped");
        return;
    }
    std::string clipName;
    if (j.contains("clip") && report_.String(j["clip"], place + ".clip", clipName)) {
        // An unknown clip leaves -1 here and the state is stored all the same.
        s.clip = ClipIndex(clipName);
        if (s.clip < 0) report_.Problem(place + ".clip", "no clip \"" + clipName + "\"; the state poses nothing");
    }
    // The clip's own loop setting is the default and a "loop" in the state overrides it, so this
    // must run after the clip is resolved and before that key is read.
    if (const AnimationClip* clip = c_.StateClip(s)) s.loop = clip->loop;
    if (j.contains("loop")) report_.Bool(j["loop"], place + ".loop", s.loop);
    if (j.contains("speed")) report_.Number(j["speed"], place + ".speed", s.speed);
    std::string sp;
    if (j.contains("speedParameter") && report_.String(j["speedParameter"], place + ".speedParameter", sp)) {
        s.speedParam = c_.FindParam(sp);
        // The sign test comes first so that -1 is not used as an index. A parameter of another
        // type is treated like a missing one, and the reset to -1 then drops the index that was
        // found.
        if (s.speedParam < 0 || c_.params[size_t(s.speedParam)].type != AnimParamType::Float) {
            report_.Problem(place + ".speedParameter", "no float parameter \"" + sp + "\"; ignored");
            s.speedParam = -1;
        }
    }
    layer.states.push_back(std::move(s));
}

void ControllerParser::ReadTransition(const nlohmann::json& j, const std::string& place,
                                      AnimLayerDef& layer) {
    if (!j.is_object()) {
        report_.Problem(place, "expected an object; transition skipped");
        return;
    }
    report_.UnknownKeys(j, place, {"from", "to", "conditions", "exitTime", "duration", "offset", "toSelf"});
    AnimTransition t;
    std::string from, to;
    if (!j.contains("from") || !report_.String(j["from"], place + ".from", from) || !j.contains("to") ||
        !report_.String(j["to"], place + ".to", to)) {
        report_.Problem(place, "a transition needs \"from\" and \"to\"; skipped");
        return;
    }
    // The star has its meaning in "from" only; in "to" it is looked up like any other state name.
    t.from = from == "*" ? AnimTransition::kAnyState : layer.FindState(from);
    t.to = layer.FindState(to);
    // Asks for the star by name, so the result does not depend on the value of kAnyState. When
    // both ends are unknown, the report names the "to" state.
    if ((from != "*" && t.from < 0) || t.to < 0) {
        report_.Problem(place, "unknown state \"" + (t.to < 0 ? to : from) + "\"; transition skipped");
        return;
    }
    if (!ReadTransitionTimes(j, place, t)) return;
    if (j.contains("conditions")) {
        const auto& cs = j["conditions"];
        if (!cs.is_array()) {
            report_.Problem(place + ".conditions", "expected an array; transition skipped");
            return;
        }
        // A transition with a broken condition is dropped whole: without it,
        // it would fire when it should not.
        for (size_t i = 0; i < cs.size(); ++i) {
            AnimCondition c;
            if (!ReadCondition(cs[i], place + ".conditions[" + std::to_string(i) + "]", c)) return;
            t.conditions.push_back(c);
        }
    }
    layer.transitions.push_back(std::move(t));
}

// The fields differ in how they fail. A bad exit time drops the whole transition, as ignoring it
// would leave one that no longer waits for that time. A bad duration becomes 0, and an offset is
// clamped to 0 to 1.
bool ControllerParser::ReadTransitionTimes(const nlohmann::json& j, const std::string& place,
                                           AnimTransition& t) {
    if (j.contains("exitTime")) {
        if (!report_.Number(j["exitTime"], place + ".exitTime", t.exitTime) || t.exitTime < 0) {
            report_.Problem(place, "exitTime must be a number of at least 0; transition skipped");
            return false;
        }
        // Set only after a usable value, so an exit time of 0 can be told from none at all.
        t.hasExitTime = true;
    }
    if (j.contains("duration") &&
        (!report_.Number(j["duration"], place + ".duration", t.duration) || t.duration < 0)) {
        report_.Problem(place + ".duration", "must be a number of at least 0; 0 used");
        // A negative number has already been written to the field by now, so it must be
        // overwritten and not just reported.
        t.duration = 0;
    }
    if (j.contains("offset") && report_.Number(j["offset"], place + ".offset", t.offset))
        t.offset = std::clamp(t.offset, 0.0f, 1.0f);
    if (j.contains("toSelf")) report_.Bool(j["toSelf"], place + ".toSelf", t.toSelf);
    return true;
}

// Fills `out` and returns true only for a condition that can be evaluated as written. On false the
// caller abandons the whole transition.
bool ControllerParser::ReadCondition(const nlohmann::json& j, const std::string& place, AnimCondition& out) {
    std::string param, op;
    if (!j.is_object() || !j.contains("param") || !j["param"].is_string()) {
        report_.Problem(place, "a condition needs \"param\"; transition skipped");
        return false;
    }
    report_.UnknownKeys(j, place, {"param", "op", "value"});
    param = j["param"].get<std::string>();
    out.param = c_.FindParam(param);
    if (out.param < 0) {
        report_.Problem(place, "unknown parameter \"" + param + "\"; transition skipped");
        return false;
    }
    AnimParamType type = c_.params[size_t(out.param)].type;
    if (j.contains("op")) {
        // The order matters: the string test guards the conversion, which throws on other JSON
        // types, and OpFits needs the operation that OpFromName has just written.
        if (!j["op"].is_string() || !OpFromName(j["op"].get<std::string>(), out.op) || !OpFits(type, out.op)) {
            report_.Problem(place + ".op", "does not fit the parameter's type; transition skipped");
            return false;
        }
    } else if (type == AnimParamType::Bool || type == AnimParamType::Trigger) {
        out.op = type == AnimParamType::Bool ? AnimConditionOp::True : AnimConditionOp::Trigger;
    } else {
        report_.Problem(place, "a number parameter needs \"op\"; transition skipped");
        return false;
    }
    if (NeedsValue(out.op) &&
        (!j.contains("value") || !report_.Number(j["value"], place + ".value", out.threshold))) {
        report_.Problem(place, "comparison without a usable value; transition skipped");
        return false;
    }
    return true;
}

// Gives the clip's index in the controller, or -1 if there is none. Results are remembered by name
// for the whole parse, so two states that use "walk", even in different layers, share one entry in
// `clips`, and the resolver is asked once.
int ControllerParser::ClipIndex(const std::string& clipName) {
    auto it = clipIndex_.find(clipName);
    if (it != clipIndex_.end()) return it->second;
    // Calling an empty std::function throws, so without a resolver each name simply counts as not
    // found.
    ClipPtr clip = clips_ ? clips_(clipName) : nullptr;
    int index = -1;
    if (clip) {
        index = static_cast<int>(c_.clips.size());
        c_.clips.push_back(std::move(clip));
    }
    // Misses are stored too, so an unknown name is not looked up again.
    clipIndex_[clipName] = index;
    return index;
}

// Moves the any-state transitions to the front and keeps the file's order within both groups. A to
// B, * to C, B to A, * to D becomes * to C, * to D, A to B, B to A.
void ControllerParser::OrderAnyStateFirst(AnimLayerDef& layer) {
    std::stable_partition(layer.transitions.begin(), layer.transitions.end(),
                          [](const AnimTransition& t) { return t.from == AnimTransition::kAnyState; });
}

}  // namespace engine
