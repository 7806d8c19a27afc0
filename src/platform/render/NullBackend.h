#pragma once
// Draws nothing; records each draw (kind, label, screen bounds, colour, text)
// so tests and headless runs can see what would be on screen. Storage is
// reused frame to frame, so a steady scene records without allocating.
#include <string>
#include <string_view>
#include <vector>

#include "RenderBackend.h"

namespace engine {

struct DrawRecord {
    enum Kind { Triangles, Text, Bloom } kind = Triangles;
    PixelRect bounds;      // of the vertices (text: of the measured box)
    Color color;           // first vertex colour, or the text colour
    BlendMode blend = BlendMode::Alpha;
    int vertexCount = 0;
    float pixelSize = 0;   // text
    uint32_t labelAt = 0, labelLen = 0, textAt = 0, textLen = 0;
};

class NullBackend : public RenderBackend {
public:
    NullBackend(int width, int height);
    bool headless() const override { return true; }
    int width() const override { return width_; }
    int height() const override { return height_; }
    void SetSize(int w, int h) { width_ = w; height_ = h; }

    void BeginFrame(Color clear) override;
    void SetLabel(std::string_view label) override;
    void DrawTriangles(const DrawVertex* v, int vertexCount, const int* indices, int indexCount,
                       BlendMode blend) override;
    void DrawText(std::string_view utf8, FontStyle style, float pixelSize, Vec2 pos,
                  TextAlign align, Color color) override;
    Vec2 MeasureText(std::string_view utf8, FontStyle style, float pixelSize) override;
    void SetClip(const PixelRect* clip) override;
    void Bloom(const DrawVertex* v, int vertexCount, const int* indices, int indexCount,
               float intensity) override;
    bool ReadPixels(Pixels&) override { return false; }
    void Present() override { ++presented_; }

    // What the last frame drew
    const std::vector<DrawRecord>& records() const { return records_; }
    std::string_view Label(const DrawRecord& r) const { return {chars_.data() + r.labelAt, r.labelLen}; }
    std::string_view TextOf(const DrawRecord& r) const { return {chars_.data() + r.textAt, r.textLen}; }
    // First record with this label (or text for texts); null when none.
    const DrawRecord* Find(std::string_view labelOrText) const;
    Color clearColor() const { return clear_; }
    int presented() const { return presented_; }

private:
    uint32_t Store(std::string_view s);
    int width_, height_;
    Color clear_;
    std::vector<DrawRecord> records_;
    std::string chars_;
    uint32_t labelAt_ = 0, labelLen_ = 0;
    bool clipped_ = false;
    PixelRect clip_;
    int presented_ = 0;
};

}  // namespace engine
