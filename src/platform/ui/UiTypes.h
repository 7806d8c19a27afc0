#pragma once
// Small value types shared by the interface: rectangles, alignments, and the
// input events fed to the event system each frame.
#include <cmath>

#include "platform/core/Math.h"

namespace engine {

// Axis-aligned rectangle; min corner plus size. Screen rectangles are in
// pixels with the origin bottom-left, canvas rectangles in canvas units.
struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;
    constexpr Vec2 min() const { return {x, y}; }
    constexpr Vec2 max() const { return {x + w, y + h}; }
    constexpr Vec2 size() const { return {w, h}; }
    constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + w && p.y <= y + h; }
    constexpr bool operator==(const UiRect&) const = default;
    UiRect Intersect(const UiRect& o) const {
        float x0 = std::fmax(x, o.x), y0 = std::fmax(y, o.y);
        float x1 = std::fmin(x + w, o.x + o.w), y1 = std::fmin(y + h, o.y + o.h);
        return {x0, y0, std::fmax(0.0f, x1 - x0), std::fmax(0.0f, y1 - y0)};
    }
};

// Nine-way alignment of text in its rect and of children in a layout group.
enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight
};
// 0, 0.5 or 1 along each axis (y up: upper is 1).
inline Vec2 AnchorFraction(TextAnchor a) {
    int i = static_cast<int>(a);
    if (i < 0 || i > 8) i = 4;
    return {static_cast<float>(i % 3) * 0.5f, 1.0f - static_cast<float>(i / 3) * 0.5f};
}

enum class PointerPhase { Down, Move, Up };

// One pointer report. The mouse is id -1; fingers use their own ids.
struct PointerEvent {
    int pointerId = -1;
    PointerPhase phase = PointerPhase::Move;
    Vec2 position;  // screen pixels, origin bottom-left
};

enum class NavCommand { Up, Down, Left, Right, Submit, Cancel };

struct NavEvent {
    NavCommand command = NavCommand::Submit;
};

inline constexpr int kMousePointerId = -1;

}  // namespace engine
