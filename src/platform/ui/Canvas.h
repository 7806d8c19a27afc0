#pragma once
// The root of an interface: scales a reference resolution to the window.
// The scale blends (in log space) between fitting the width and fitting
// the height, so any window shape keeps anchored elements on screen.
// Canvases draw over the world in sort order (higher on top).
#include "UiTypes.h"
#include "platform/core/Component.h"

namespace engine {

class RectTransform;

class Canvas : public Component {
public:
    Vec2 referenceResolution{2960, 1440};
    float matchWidthOrHeight = 0.5f;  // 0 fits the width, 1 the height
    int sortOrder = 0;

    float scaleFactor() const { return scale_; }
    Vec2 size() const { return size_; }  // canvas units covering the window
    Vec2 screenSize() const { return screen_; }
    Vec2 ScreenToCanvas(Vec2 screen) const { return screen / scale_; }
    Vec2 CanvasToScreen(Vec2 canvasPoint) const { return canvasPoint * scale_; }
    // A screen point relative to the rect's pivot, in canvas units.
    Vec2 ScreenToLocal(const RectTransform& rt, Vec2 screen) const;

    // Layout pass: the window size in pixels.
    void UpdateScale(Vec2 screenPixels);

    void OnEnable() override;
    void OnDisable() override;

private:
    float scale_ = 1;
    Vec2 size_{2960, 1440};
    Vec2 screen_{2960, 1440};
    bool warned_ = false;
};

}  // namespace engine
