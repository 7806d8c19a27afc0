/*
 * Tracks member toggles by pointer and, when one goes on, turns the others off.
 */
#include "ToggleGroup.h"

#include <algorithm>

#include "Toggle.h"
#include "platform/core/Registry.h"

namespace engine {

// OnEnable and Refresh may both register a toggle; a second entry is ignored.
void ToggleGroup::Register(Toggle& t) {
    if (std::find(toggles_.begin(), toggles_.end(), &t) == toggles_.end()) toggles_.push_back(&t);
}

void ToggleGroup::Unregister(Toggle& t) {
    toggles_.erase(std::remove(toggles_.begin(), toggles_.end(), &t), toggles_.end());
}

void ToggleGroup::NotifyOn(Toggle& t) {
    // Indexed because change events and Refresh can add or remove members during the loop, which
    // would invalidate iterators.
    for (size_t i = 0; i < toggles_.size(); ++i)
        if (toggles_[i] != &t && toggles_[i]->isOn) toggles_[i]->SetIsOnUnchecked(false);
}

bool ToggleGroup::AnyOtherOn(const Toggle& t) const {
    for (Toggle* o : toggles_)
        if (o != &t && o->isOn) return true;
    return false;
}

static const auto toggleGroupReg =
    RegisterType<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);

}  // namespace engine
