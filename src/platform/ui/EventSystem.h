#pragma once
// Dispatches pointer and navigation input to the interface. It lives on the
// scene's event-system object; while none is enabled, interface input is
// dropped (destroying it blocks the menus). Each pointer id is tracked from
// down to up on its own, so one finger can hold a control while another taps.
#include <vector>

#include "PointerHandler.h"
#include "UiCall.h"
#include "platform/core/Component.h"

namespace engine {

class UISystem;
class Selectable;

class EventSystem : public Component {
public:
    ObjectRef firstSelected;        // selected by the first navigation command
    std::vector<UiCall> onCancel;   // the back action
    UiEvent<> cancelled;

    // Queued; dispatched in the next input phase.
    void Feed(const PointerEvent& e);
    void Feed(const NavEvent& e);

    Object* selected() const { return selected_.get(); }
    void SetSelected(Object* o);
    // The pointer's last position is over a raycast target (true in the frame
    // a finger lifts, so world input can still ignore it).
    bool IsPointerOverUI(int pointerId) const;
    bool IsPointerDown(int pointerId) const;

    void Process(UISystem& ui);

    void OnEnable() override;
    void OnDisable() override;

private:
    struct PointerState {
        int id = kMousePointerId;
        Vec2 position, pressPosition;
        ObjectRef pressTarget, hoverTarget;
        bool down = false, moved = false, over = false, ended = false;
    };
    PointerState* StateFor(int id);
    const PointerState* FindState(int id) const;
    void HandlePointer(UISystem& ui, const PointerEvent& e);
    void PointerDown(PointerState& s, Object* target, PointerEventData& d);
    void PointerUp(PointerState& s, Object* target, PointerEventData& d);
    void UpdateHover(PointerState& s, Object* target, const PointerEventData& d);
    void HandleNav(UISystem& ui, NavCommand c);
    Selectable* FirstUsable(UISystem& ui) const;

    std::vector<PointerState> pointers_;
    std::vector<PointerEvent> pendingPointers_;
    std::vector<NavEvent> pendingNav_;
    ObjectRef selected_;
    bool warnedPointers_ = false;
};

}  // namespace engine
