#pragma once
// A clickable widget: a down and up on it (or submit while selected) runs
// its on-click bindings and C++ listeners, unless it is not interactable.
#include <vector>

#include "Selectable.h"
#include "UiCall.h"

namespace engine {

class Button : public Selectable {
public:
    std::vector<UiCall> onClick;
    UiEvent<> clicked;
    // A panel's way back: Escape or the pad's back button presses the topmost
    // one shown (it must be navigable), before the event system's own onCancel.
    bool back = false;

    // What a click does (also callable by name: "Press").
    void Press();

    void OnPointerClick(const PointerEventData&) override { Press(); }
    void OnSubmit() override { Press(); }
};

}  // namespace engine
