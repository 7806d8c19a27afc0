/*
 * Carries out a button's click: if it is interactable, the onClick bindings run first, then the
 * clicked listeners.
 */
#include "Button.h"

#include "platform/core/Registry.h"

namespace engine {

void Button::Press() {
    if (!IsInteractable()) return;
    InvokeAll(onClick);
    clicked.Fire();
}

static const auto buttonReg = [] {
    auto b = RegisterType<Button>("Button");
    return AddSelectableFields(b).Field("onClick", &Button::onClick).Op("Press", &Button::Press);
}();

}  // namespace engine
