#pragma once
// The maths of a camera, apart from any object: a viewer at `position` looking
// toward +z (rolled by `rotation`), projecting flat layers with perspective so
// that depth gives parallax and distance gives zoom, or orthographically.
// Pixels here have their origin top-left, y down; "screen" points (the game's)
// have it bottom-left, y up, with z the distance in front of the camera.
#include "platform/core/Math.h"

namespace engine {

struct Ray {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// pixel = (a·x + c·y + tx, b·x + d·y + ty)
struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    float Scale() const;  // mean length of the two axes
};

struct ViewProjection {
    Vec3 position{0, 0, -10};
    Quat rotation;
    float fieldOfView = 60;       // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5;   // half the view height in world units
    float nearClip = 0.1f;
    float width = 1280, height = 720;  // pixels

    Vec3 ToView(Vec3 world) const;          // x right, y up, z distance ahead
    float PixelsPerUnit(float distance) const;  // 0 when not in front
    // False when the point is not in front of the camera.
    bool WorldToPixel(Vec3 world, Vec2& pixel) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // screen.z is the distance ahead of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    // Where the ray through a screen point meets the plane at world depth `worldZ`.
    Vec3 ScreenToWorldOnPlane(Vec2 screen, float worldZ) const;
    Ray ScreenPointToRay(Vec2 screen) const;
    // Maps the local x/y plane of a flat object (origin, world x and y axes of
    // its local units) to pixels. False when the object is behind the camera.
    bool FlatToPixels(Vec3 origin, Vec3 axisX, Vec3 axisY, Affine2& out) const;
};

}  // namespace engine
