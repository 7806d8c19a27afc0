#pragma once
// The one small interface every drawing backend implements: the SDL backend
// puts pixels on a window or an offscreen surface, the null backend records
// what was asked so that headless runs and tests can inspect it.
// Coordinates are output pixels, origin top-left, y down.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"

namespace engine {

// Same layout as the SDL vertex, so buffers go to SDL without copying.
struct DrawVertex {
    float x = 0, y = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0, v = 0;
};

enum class BlendMode { Alpha, Additive };
enum class FontStyle { Regular, Bold };
enum class TextAlign { Left, Center, Right };

struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    bool Overlaps(const PixelRect& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
};

// An RGBA8 picture of the last frame (top row first).
struct Pixels {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Color At(int x, int y) const;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;
    virtual bool headless() const = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;

    virtual void BeginFrame(Color clear) = 0;
    // A name for the draws that follow (the object drawing); the null backend keeps it.
    virtual void SetLabel(std::string_view) {}
    virtual void DrawTriangles(const DrawVertex* v, int vertexCount, const int* indices,
                               int indexCount, BlendMode blend) = 0;
    // `pos` is the anchor: x per `align`, y the vertical centre of the line.
    virtual void DrawText(std::string_view utf8, FontStyle style, float pixelSize, Vec2 pos,
                          TextAlign align, Color color) = 0;
    virtual Vec2 MeasureText(std::string_view utf8, FontStyle style, float pixelSize) = 0;
    virtual void SetClip(const PixelRect* clip) = 0;  // null clears
    // Blurs the bright geometry (already in output pixels) and adds it on top.
    virtual void Bloom(const DrawVertex* v, int vertexCount, const int* indices, int indexCount,
                       float intensity) = 0;
    virtual bool ReadPixels(Pixels& out) = 0;
    virtual void Present() = 0;
};

}  // namespace engine
