#pragma once
// Pointer notifications for a component on an interface object. The event
// system delivers them to the handlers on the object hit, or on its nearest
// ancestor that has any (so a label inside a button reports to the button).
#include "UiTypes.h"

namespace engine {

class Object;

struct PointerEventData {
    int pointerId = kMousePointerId;
    Vec2 position;       // screen pixels, origin bottom-left
    Vec2 pressPosition;  // where this pointer went down
    Vec2 delta;          // since the previous report of this pointer
    Object* pressTarget = nullptr;  // the object that received the down
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEventData&) {}
    virtual void OnPointerUp(const PointerEventData&) {}
    // Down and up on the same object.
    virtual void OnPointerClick(const PointerEventData&) {}
    virtual void OnPointerEnter(const PointerEventData&) {}
    virtual void OnPointerExit(const PointerEventData&) {}
    // Moves of a pointer held down, sent to the object it went down on.
    virtual void OnDrag(const PointerEventData&) {}
    // The pointer that moved while held went up.
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace engine
