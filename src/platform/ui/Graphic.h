#pragma once
// Base of everything the interface draws: a colour, a tint set by the
// selectable that targets it, and whether it catches pointers.
#include "UiDrawList.h"
#include "UiBehaviour.h"
#include "platform/core/Registry.h"

namespace engine {

class RectTransform;
class TextMeasurer;
class UiAssets;

struct UiBuildContext {
    UiDrawList& list;
    const TextMeasurer& measurer;
    const UiAssets& assets;
    UiRect clip;   // screen pixels
    float scale;   // canvas units to pixels
};

class Graphic : public UiBehaviour {
public:
    Color color = Color::White();
    bool raycastTarget = true;

    UiRole role() const override { return UiRole::Graphic; }

    // Multiplied into the colour (button states); not saved in data.
    void SetTint(Color t) { tint_ = t; }
    Color tint() const { return tint_; }
    Color drawColor() const {
        return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
    }
    void SetColor(Color c) { color = c; }
    // An edge drawn instead of the graphic's own while its selectable has the
    // focus (width 0: none); not saved in data.
    void SetFocusEdge(float width, Color c) {
        focusEdgeWidth_ = width;
        focusEdgeColor_ = c;
    }

    virtual void Draw(UiBuildContext& ctx, const UiRect& screen) = 0;

protected:
    UiDrawCommand& AddCommand(UiBuildContext& ctx, UiDrawKind kind, const UiRect& screen) const;
    float focusEdgeWidth_ = 0;
    Color focusEdgeColor_ = Color::Clear();

private:
    Color tint_ = Color::White();
};

// Each drawable type registers the shared fields itself, so the order in
// which static registrations run does not matter.
template <class T>
TypeBuilder<T>& AddGraphicFields(TypeBuilder<T>& b) {
    return b.Field("color", static_cast<Color T::*>(&T::color))
        .Field("raycastTarget", static_cast<bool T::*>(&T::raycastTarget))
        .Op("SetColor", static_cast<void (T::*)(Color)>(&T::SetColor));
}

}  // namespace engine
