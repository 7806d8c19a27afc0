#pragma once
// An additive glow: a soft circle, or a cone along the object's right
// direction. Volumetric lights are scaled by the global LightBeams::intensity.
#include "Renderer.h"

namespace engine {

class Light2D : public Renderer {
public:
    enum class Shape { Circle, Cone };
    Color color{1, 0.8f, 0.5f, 1};
    float intensity = 1;
    float radius = 2;
    Shape shape = Shape::Circle;
    float coneAngle = 30;  // full angle, degrees
    bool volumetric = false;

    float effectiveIntensity() const;
    bool PixelBounds(const ViewProjection& view, PixelRect& out) override;
    void Draw(DrawContext& ctx) override;
};

}  // namespace engine
