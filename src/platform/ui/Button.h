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

    // What a click does (also callable by name: "Press").
    void Press();

    void OnPointerClick(const PointerEventData&) override { Press(); }
    void OnSubmit() override { Press(); }
};

}  // namespace engine
