/*
 * Derives one state from the interactable flag, pointer counts and selection, then shows it on the
 * target graphic as a tint and a focus edge.
 */
#include "Selectable.h"

#include "platform/core/Object.h"

namespace engine {

SelectableState Selectable::state() const {
    if (!IsInteractable()) return SelectableState::Disabled;
    if (down_ > 0) return SelectableState::Pressed;
    if (inside_ > 0 || selected_) return SelectableState::Highlighted;
    return SelectableState::Normal;
}

void Selectable::Refresh() {
    Graphic* g = targetGraphic.get();
    if (!g) g = gameObject().GetComponent<Graphic>();
    if (!g) return;
    switch (state()) {
        case SelectableState::Normal: g->SetTint(normalColor); break;
        case SelectableState::Highlighted: g->SetTint(highlightedColor); break;
        case SelectableState::Pressed: g->SetTint(pressedColor); break;
        case SelectableState::Disabled: g->SetTint(disabledColor); break;
    }
    const bool focus = selected_ && selectedEdgeWidth > 0 && state() != SelectableState::Disabled;
    // A width of 0 clears the edge left by earlier focus.
    g->SetFocusEdge(focus ? selectedEdgeWidth : 0, selectedEdgeColor);
}

// Without this, a press held at that moment could still count when the widget is enabled again.
void Selectable::OnDisable() {
    down_ = inside_ = 0;
    selected_ = false;
}

}  // namespace engine
