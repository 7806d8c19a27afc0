#pragma once
// Placement of an interface element inside its parent's rect: anchors (as
// fractions of the parent), a pivot (as a fraction of itself), a position of
// the pivot relative to the anchors and a size added to the anchors' span.
// Rects are recomputed top-down by the interface each layout pass.
#include "UiTypes.h"
#include "UiBehaviour.h"

namespace engine {

class Canvas;

class RectTransform : public UiBehaviour {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    UiRole role() const override { return UiRole::Rect; }

    // The rect relative to the pivot (min corner negative for a centred pivot).
    UiRect rect() const;
    // In canvas units, origin at the canvas's bottom-left.
    const UiRect& canvasRect() const { return canvasRect_; }
    UiRect screenRect() const;
    Vec2 canvasPosition() const;  // the pivot
    Canvas* canvas() const;

    // Moves the pivot to a canvas point (the rect follows at once).
    void SetCanvasPosition(Vec2 p);
    // Sets the size keeping the anchors.
    void SetSize(Vec2 size);
    // Places the whole rect over the parent (anchors 0..1, no offsets).
    void Stretch();

    // The size this rect takes inside a parent rect.
    Vec2 SizeIn(const UiRect& parent) const;
    // Layout pass: the rect inside `parent` (canvas units).
    void Compute(const UiRect& parent, Canvas* canvas);
    // For the canvas's own rect.
    void SetComputed(const UiRect& r, Canvas* canvas);

private:
    void Sanitize();
    UiRect canvasRect_;
    Vec2 parentSize_;
    Ref<Canvas> canvas_;  // a rect can outlive the canvas that laid it out
    bool warned_ = false;
};

}  // namespace engine
