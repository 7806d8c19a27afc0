#pragma once
// Pointer events bound in data to named operations (held on-screen
// controls use down and up; the pointer id is passed unless a binding
// carries a constant).
#include <vector>

#include "PointerHandler.h"
#include "UiCall.h"
#include "platform/core/Component.h"

namespace engine {

class PointerTrigger : public Component, public PointerHandler {
public:
    std::vector<UiCall> onDown, onUp, onClick, onEnter, onExit;

    void OnPointerDown(const PointerEventData& e) override { InvokeAll(onDown, Value(e.pointerId)); }
    void OnPointerUp(const PointerEventData& e) override { InvokeAll(onUp, Value(e.pointerId)); }
    void OnPointerClick(const PointerEventData& e) override { InvokeAll(onClick, Value(e.pointerId)); }
    void OnPointerEnter(const PointerEventData& e) override { InvokeAll(onEnter, Value(e.pointerId)); }
    void OnPointerExit(const PointerEventData& e) override { InvokeAll(onExit, Value(e.pointerId)); }
};

}  // namespace engine
