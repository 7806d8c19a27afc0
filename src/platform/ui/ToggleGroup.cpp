#include "ToggleGroup.h"

#include <algorithm>

#include "Toggle.h"
#include "platform/core/Registry.h"

namespace engine {

// Members are held by handle and the gone ones dropped on the way: a toggle
// destroyed with its object need not have unregistered first.
void ToggleGroup::Register(Toggle& t) {
    Unregister(t);
    toggles_.emplace_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
    toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(),
                                  [&](const Ref<Toggle>& r) { return !r || r.get() == &t; }),
                   toggles_.end());
}

void ToggleGroup::NotifyOn(Toggle& t) {
    for (size_t i = 0; i < toggles_.size(); ++i)
        if (Toggle* o = toggles_[i].get(); o && o != &t && o->isOn) o->SetIsOnUnchecked(false);
}

bool ToggleGroup::AnyOtherOn(const Toggle& t) const {
    for (const Ref<Toggle>& r : toggles_)
        if (const Toggle* o = r.get(); o && o != &t && o->isOn) return true;
    return false;
}

static const auto toggleGroupReg =
    RegisterType<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);

}  // namespace engine
