#pragma once
// Base of the interactive widgets: the interactable flag, state tints on a
// target graphic, pointer counting (several fingers may press at once) and
// keyboard/controller navigation hooks.
#include "Graphic.h"
#include "PointerHandler.h"
#include "UiBehaviour.h"
#include "platform/core/Handle.h"
#include "platform/core/Registry.h"

namespace engine {

enum class SelectableState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public UiBehaviour, public PointerHandler {
public:
    bool interactable = true;
    bool navigable = true;        // reachable by keyboard/controller navigation
    Ref<Graphic> targetGraphic;   // default: the graphic on this object
    Color normalColor = Color::White();
    Color highlightedColor{0.9f, 0.97f, 1.0f, 1.0f};
    Color pressedColor{0.6f, 0.85f, 0.95f, 1.0f};
    Color disabledColor{0.55f, 0.55f, 0.55f, 0.5f};
    // The keyboard and controller focus drawn as an edge of the target image
    // (width in canvas units; 0: the tint alone shows it).
    float selectedEdgeWidth = 0;
    Color selectedEdgeColor = Color::White();

    UiRole role() const override { return UiRole::Selectable; }
    void SetInteractable(bool v) { interactable = v; }
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    SelectableState state() const;
    bool isSelected() const { return selected_; }
    bool isPressed() const { return down_ > 0; }

    // Layout pass: tint the target, update visuals that depend on the value.
    virtual void Refresh();
    // Navigation: true when the widget used the move itself (a slider's left/right).
    virtual bool OnMove(NavCommand) { return false; }
    virtual void OnSubmit() {}
    void SetSelected(bool s) { selected_ = s; }

    void OnPointerDown(const PointerEventData&) override { ++down_; }
    void OnPointerUp(const PointerEventData&) override { down_ = down_ > 0 ? down_ - 1 : 0; }
    void OnPointerEnter(const PointerEventData&) override { ++inside_; }
    void OnPointerExit(const PointerEventData&) override { inside_ = inside_ > 0 ? inside_ - 1 : 0; }
    void OnDisable() override;

private:
    int down_ = 0;
    int inside_ = 0;
    bool selected_ = false;
};

template <class T>
TypeBuilder<T>& AddSelectableFields(TypeBuilder<T>& b) {
    return b.Field("interactable", static_cast<bool T::*>(&T::interactable))
        .Field("navigable", static_cast<bool T::*>(&T::navigable))
        .Field("targetGraphic", static_cast<Ref<Graphic> T::*>(&T::targetGraphic))
        .Field("normalColor", static_cast<Color T::*>(&T::normalColor))
        .Field("highlightedColor", static_cast<Color T::*>(&T::highlightedColor))
        .Field("pressedColor", static_cast<Color T::*>(&T::pressedColor))
        .Field("disabledColor", static_cast<Color T::*>(&T::disabledColor))
        .Field("selectedEdgeWidth", static_cast<float T::*>(&T::selectedEdgeWidth))
        .Field("selectedEdgeColor", static_cast<Color T::*>(&T::selectedEdgeColor))
        .Op("SetInteractable", static_cast<void (T::*)(bool)>(&T::SetInteractable));
}

}  // namespace engine
