#pragma once
// An on/off widget. Changing the value, by a click or from code, fires the
// change event (bindings get the new value unless they carry a constant).
#include <vector>

#include "Selectable.h"
#include "UiCall.h"

namespace engine {

class ToggleGroup;

class Toggle : public Selectable {
public:
    bool isOn = false;
    Ref<Graphic> graphic;   // shown while on (a check mark)
    Ref<ToggleGroup> group;
    std::vector<UiCall> onValueChanged;
    UiEvent<bool> valueChanged;

    void SetIsOn(bool on);
    // Without the group's veto (the group itself turns members off).
    void SetIsOnUnchecked(bool on);
    void Flip() { SetIsOn(!isOn); }

    void Refresh() override;
    void OnPointerClick(const PointerEventData&) override;
    void OnSubmit() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<ToggleGroup> registeredGroup_;  // weak: the group may go first
};

}  // namespace engine
