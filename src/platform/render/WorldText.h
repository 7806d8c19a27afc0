#pragma once
// Text placed in the world: its size is in world units, so it follows the
// camera's zoom and the window's size like everything else there.
#include <string>

#include "Renderer.h"

namespace engine {

class WorldText : public Renderer {
public:
    std::string text;
    float fontSize = 0.5f;  // line height in world units
    Color color = Color::White();
    TextAlign alignment = TextAlign::Center;
    bool bold = false;

    bool PixelBounds(const ViewProjection& view, PixelRect& out) override;
    void Draw(DrawContext& ctx) override;

private:
    bool Place(const ViewProjection& view, Vec2& anchor, float& px) const;
};

}  // namespace engine
