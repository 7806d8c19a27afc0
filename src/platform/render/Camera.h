#pragma once
// A view into the world from its object's transform (position, roll), looking
// toward +z. Screen points are the game's: pixels with the origin bottom-left
// and z the distance in front of the camera.
#include "ViewProjection.h"
#include "platform/core/Component.h"

namespace engine {

class Camera : public Component {
public:
    float fieldOfView = 60;  // vertical, degrees
    bool orthographic = false;
    float orthographicSize = 5;
    float nearClipPlane = 0.1f;
    Color backgroundColor{0.05f, 0.07f, 0.12f, 1};
    float depth = 0;  // cameras draw in rising depth order

    // The enabled camera on an object tagged "MainCamera", else the first enabled one.
    static Camera* main();

    int pixelWidth() const;
    int pixelHeight() const;
    ViewProjection View() const;
    Vec3 WorldToScreenPoint(Vec3 world) const { return View().WorldToScreenPoint(world); }
    Vec3 ScreenToWorldPoint(Vec3 screen) const { return View().ScreenToWorldPoint(screen); }
    Vec3 ScreenToWorldOnPlane(Vec2 screen, float worldZ) const {
        return View().ScreenToWorldOnPlane(screen, worldZ);
    }
    Ray ScreenPointToRay(Vec2 screen) const { return View().ScreenPointToRay(screen); }

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
