/*
 * Reads a call binding from JSON and later runs it on its target object. Reading is strict: a
 * wrong type or unknown key fails with a message. Running is lenient: a missing target or
 * operation logs a warning and carries on.
 */
#include "UiCall.h"

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"

namespace engine {

namespace {
bool ReadArg(const Json& j, Value& out, std::string& err) {
    if (j.is_null()) out = Value();
    else if (j.is_boolean()) out = Value(j.get<bool>());
    else if (j.is_number_integer()) out = Value(j.get<int>());
    else if (j.is_number()) out = Value(j.get<float>());
    else if (j.is_string()) out = Value(j.get<std::string>());
    else {
        err = "\"arg\" must be an int, float, string or bool";
        return false;
    }
    return true;
}
}  // namespace

bool FieldTraits<UiCall>::Read(const Json& j, UiCall& out, FieldContext& ctx, std::string& err) {
    if (!j.is_object()) {
        err = "expected {\"target\": {\"ref\": ...}, \"op\": ...}";
        return false;
    }
    // Starts from defaults, so keys left out don't keep earlier contents.
    out = UiCall();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        if (k == "target") {
            if (!FieldTraits<ObjectRef>::Read(*it, out.target, ctx, err)) return false;
        } else if (k == "op" || k == "component") {
            if (!it->is_string()) {
                err = "\"" + k + "\" must be a string";
                return false;
            }
            (k == "op" ? out.op : out.component) = it->get<std::string>();
        } else if (k == "arg") {
            if (!ReadArg(*it, out.arg, err)) return false;
        } else {
            err = "unknown key \"" + k + "\" in an interface call";
            return false;
        }
    }
    // "op" is the one required key; without "component", any component may supply the operation.
    if (out.op.empty()) {
        err = "interface call without \"op\"";
        return false;
    }
    return true;
}

void UiCall::Invoke(const Value& eventValue) const {
    Object* o = target.get();
    // A constant from the data replaces the event's value; an absent or null "arg" lets it
    // through.
    const Value& a = arg.IsNone() ? eventValue : arg;
    if (o) {
        for (auto& c : o->components()) {
            if (!component.empty() && c->type().name != component) continue;
            // The first matching component takes the call and the search stops there.
            if (c->type().FindOp(op)) {
                c->Call(op, a);
                return;
            }
        }
    }
    // Logged once per binding, so a slider being dragged doesn't flood the log.
    if (warned) return;
    warned = true;
    if (!o)
        log::Warn("interface: call \"", op, "\" has no target object (destroyed or unset)");
    else
        log::Warn("interface: object \"", o->name(), "\" has no operation \"", op, "\"",
                  component.empty() ? "" : " on ", component);
}

void InvokeAll(const std::vector<UiCall>& calls, const Value& eventValue) {
    for (const UiCall& c : calls) c.Invoke(eventValue);
}

}  // namespace engine
