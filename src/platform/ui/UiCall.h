#pragma once
// A binding set in data: call the named operation on a target object with an
// optional constant argument. Written in scene files as
//   {"target": {"ref": "id"}, "op": "SetLevel", "arg": 2, "component": "Shop"}
// ("arg" and "component" optional; "component" picks the receiving type,
// otherwise the first component that has the operation receives it).
#include <functional>
#include <string>
#include <vector>

#include "platform/core/FieldTraits.h"
#include "platform/core/Value.h"

namespace engine {

struct UiCall {
    ObjectRef target;
    std::string op;
    std::string component;
    Value arg;  // none: the event's own value (if it has one) is passed
    mutable bool warned = false;

    // Calls the operation; logs once when the target or operation is missing.
    void Invoke(const Value& eventValue = {}) const;
};

void InvokeAll(const std::vector<UiCall>& calls, const Value& eventValue = {});

template <>
struct FieldTraits<UiCall> {
    static constexpr bool kHasRefs = true;
    static const char* Name() { return "interface call"; }
    static bool Read(const Json& j, UiCall& out, FieldContext& ctx, std::string& err);
    static void Remap(UiCall& c, const RefRemap& m) { FieldTraits<ObjectRef>::Remap(c.target, m); }
};

// C++ listeners of an interface event (added at set-up, not per frame).
template <class... A>
class UiEvent {
public:
    void AddListener(std::function<void(A...)> f) { listeners_.push_back(std::move(f)); }
    void RemoveAllListeners() { listeners_.clear(); }
    void Fire(A... a) const {
        for (auto& f : listeners_) f(a...);
    }
    size_t size() const { return listeners_.size(); }

private:
    std::vector<std::function<void(A...)>> listeners_;
};

}  // namespace engine
