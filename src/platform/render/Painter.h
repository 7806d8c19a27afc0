#pragma once
// Immediate drawing in output pixels (origin top-left, y down) for the
// interface and overlays: shapes, lines, texts, a clip rectangle and parts of
// vector art. Each call draws at once, on top of what was drawn before.
// Scratch buffers are kept, so steady drawing does not allocate.
#include <string_view>
#include <vector>

#include "RenderBackend.h"

namespace engine {

class VectorArt;
class Material;

class Painter {
public:
    explicit Painter(RenderBackend* backend) : backend_(backend) {}
    void SetBackend(RenderBackend* b) { backend_ = b; }
    RenderBackend& backend() { return *backend_; }
    int width() const { return backend_->width(); }
    int height() const { return backend_->height(); }

    void FillRect(const PixelRect& r, Color c, BlendMode blend = BlendMode::Alpha);
    // Top colour to bottom colour.
    void FillRectGradient(const PixelRect& r, Color top, Color bottom);
    void FillRoundedRect(const PixelRect& r, float radius, Color c);
    void StrokeRoundedRect(const PixelRect& r, float radius, float width, Color c);
    void FillCircle(Vec2 center, float radius, Color c, BlendMode blend = BlendMode::Alpha);
    // A soft additive glow: `c` at the centre fading to nothing at `radius`.
    void Glow(Vec2 center, float radius, Color c);
    void Line(Vec2 a, Vec2 b, float width, Color c);
    // A simple polygon (any winding); self-crossing ones draw as their hull.
    void FillPolygon(const Vec2* points, int count, Color c);
    void FillTriangles(const DrawVertex* v, int vertexCount, const int* indices, int indexCount,
                       BlendMode blend = BlendMode::Alpha);
    // `pos` anchors the line: x by `align`, y its vertical centre.
    void Text(std::string_view utf8, Vec2 pos, float pixelSize, Color c,
              TextAlign align = TextAlign::Left, FontStyle style = FontStyle::Regular);
    Vec2 MeasureText(std::string_view utf8, float pixelSize, FontStyle style = FontStyle::Regular);
    void SetClip(const PixelRect* clip) { backend_->SetClip(clip); }
    // A part of vector art centred on `center`, `pixelsPerUnit` pixels per art
    // unit, turned by `degrees` (counter-clockwise), coloured by `material` if given.
    void ArtPart(const VectorArt& art, std::string_view part, Vec2 center, float pixelsPerUnit,
                 float degrees = 0, const Material* material = nullptr, Color tint = Color::White());

private:
    void Fan(Vec2 center, float rx, float ry, Color inner, Color outer, BlendMode blend);
    void Submit(BlendMode blend);
    RenderBackend* backend_;
    std::vector<DrawVertex> v_;
    std::vector<int> i_;
    std::vector<Vec2> poly_;
};

}  // namespace engine
