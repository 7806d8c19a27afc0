/*
 * Holds an on/off value, shows it through a graphic and keeps its membership of a group up to
 * date. Clicks and submits go through SetIsOn, where the group may refuse; the group itself uses
 * the unchecked path.
 */
#include "Toggle.h"

#include "ToggleGroup.h"
#include "platform/core/Registry.h"

namespace engine {

void Toggle::SetIsOn(bool on) {
    ToggleGroup* g = group.get();
    // The last toggle on in a group that must keep one stays on.
    if (!on && isOn && g && !g->allowSwitchOff && !g->AnyOtherOn(*this)) return;
    SetIsOnUnchecked(on);
}

void Toggle::SetIsOnUnchecked(bool on) {
    if (on == isOn) return;
    // Stored before the group is told. The other members then go off and fire their events ahead
    // of this one's; going off doesn't notify the group, so the calls end there.
    isOn = on;
    if (on)
        if (ToggleGroup* g = group.get()) g->NotifyOn(*this);
    Refresh();
    InvokeAll(onValueChanged, Value(on));
    valueChanged.Fire(on);
}

void Toggle::Refresh() {
    Selectable::Refresh();
    if (Graphic* g = graphic.get())
        if (g->enabled() != isOn) g->SetEnabled(isOn);
    ToggleGroup* g = group.get();
    ToggleGroup* old = registeredGroup_.get();
    // Follows a group reassigned at run time. registeredGroup_ remembers the group actually
    // joined, so leaving reaches the right one.
    if (g != old && isActiveAndEnabled()) {
        if (old) old->Unregister(*this);
        if (g) g->Register(*this);
        registeredGroup_ = g;
    }
}

void Toggle::OnPointerClick(const PointerEventData&) { OnSubmit(); }

void Toggle::OnSubmit() {
    if (IsInteractable()) Flip();
}

void Toggle::OnEnable() {
    registeredGroup_ = group.get();
    if (ToggleGroup* g = registeredGroup_.get()) g->Register(*this);
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    if (ToggleGroup* g = registeredGroup_.get()) g->Unregister(*this);
    registeredGroup_ = nullptr;
}

static const auto toggleReg = [] {
    auto b = RegisterType<Toggle>("Toggle");
    return AddSelectableFields(b)
        .Field("isOn", &Toggle::isOn)
        .Field("graphic", &Toggle::graphic)
        .Field("group", &Toggle::group)
        .Field("onValueChanged", &Toggle::onValueChanged)
        .Op("SetIsOn", &Toggle::SetIsOn)
        .Op("Flip", &Toggle::Flip);
}();

}  // namespace engine
