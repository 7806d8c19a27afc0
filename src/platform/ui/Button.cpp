/*
 * Press runs the onClick bindings before the clicked listeners, and only while the button is
 * interactable; registration exposes it by name.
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
    return AddSelectableFields(b).Field("onClick", &Button::onClick).Field("back", &Button::back).Op("Press", &Button::Press);
}();

}  // namespace engine
