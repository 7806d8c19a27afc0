#pragma once
// A strip through points (beams, lasers, aiming lines), its width and colour
// blended from start to end, with soft edges. Additive lines glow and bloom.
#include <vector>

#include "Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
public:
    std::vector<Vec3> positions;
    float startWidth = 0.1f, endWidth = 0.1f;
    Color startColor = Color::White(), endColor = Color::White();
    bool useWorldSpace = true;
    bool additive = false;

    int positionCount() const { return static_cast<int>(positions.size()); }
    void SetPositionCount(int n) { positions.resize(static_cast<size_t>(std::clamp(n, 0, 4096))); }
    void SetPosition(int i, Vec3 p);
    Vec3 GetPosition(int i) const;

    bool PixelBounds(const ViewProjection& view, PixelRect& out) override;
    void Draw(DrawContext& ctx) override;

private:
    bool Project(const ViewProjection& view);
    std::vector<Vec2> px_;
    std::vector<float> widthPx_;
};

}  // namespace engine
