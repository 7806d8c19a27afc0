#pragma once
// The body of a 2D water surface: a strip of columns across `width`, from
// the bottom to a top edge that follows the ripple springs on the same
// object plus the ambient waves its material asks for ("_WaveAmplitude",
// "_WaveLength", "_WaveSpeed"; "_RippleScale" scales the springs). Centred
// on its object like a box collider, so one size serves both.
#include <string>
#include <vector>

#include "Renderer.h"

namespace engine {

class WaterMesh2D : public Renderer {
public:
    float width = 8;
    float height = 3;
    float resolution = 4;  // columns per unit of width
    Color surfaceColor{0.165f, 0.525f, 0.72f, 0.72f};
    Color deepColor{0.027f, 0.114f, 0.22f, 0.9f};
    Color foamColor{0.75f, 0.965f, 1.0f, 0.85f};
    float foamWidth = 0.16f;  // units below the top edge

    // Lays the columns out again from width, height and resolution (and fits
    // the ripple's springs to them). A width that cannot hold a surface is
    // written to the log once, naming the object, and nothing is drawn.
    void RebuildMesh();
    int columnCount() const { return columns_; }
    float leftEdge() const { return -width * 0.5f; }
    float columnSpacing() const;
    // The top edge at a column, in local units (rest is height / 2).
    float SurfaceY(int column) const;

    void Awake() override;
    bool PixelBounds(const ViewProjection& view, PixelRect& out) override;
    void Draw(DrawContext& ctx) override;

private:
    bool Map(const ViewProjection& view, Affine2& a) const;
    int columns_ = 0;
    float builtWidth_ = 0, builtHeight_ = 0, builtResolution_ = 0;
    std::string reported_;
};

}  // namespace engine
