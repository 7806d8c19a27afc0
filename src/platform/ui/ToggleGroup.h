#pragma once
// At most one toggle of the group is on (exactly one unless switching off
// is allowed).
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {

class Toggle;

class ToggleGroup : public Component {
public:
    bool allowSwitchOff = false;

    void Register(Toggle& t);
    void Unregister(Toggle& t);
    // `t` was turned on: the others go off (and fire their change events).
    void NotifyOn(Toggle& t);
    bool AnyOtherOn(const Toggle& t) const;

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace engine
