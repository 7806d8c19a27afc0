/*
 * Turns backend calls into records instead of pixels. Labels and texts are appended to one
 * character buffer, and each record holds offsets into it; a label applies to the triangles and
 * texts that follow until the next label or frame. Starting a frame empties both stores, so
 * records and views taken from the last frame must not be kept past that point.
 */
#include "NullBackend.h"

#include <algorithm>
#include <cfloat>

namespace engine {

namespace {
PixelRect BoundsOf(const DrawVertex* v, int n) {
    float x0 = FLT_MAX, y0 = FLT_MAX, x1 = -FLT_MAX, y1 = -FLT_MAX;
    for (int i = 0; i < n; ++i) {
        x0 = std::min(x0, v[i].x);
        y0 = std::min(y0, v[i].y);
        x1 = std::max(x1, v[i].x);
        y1 = std::max(y1, v[i].y);
    }
    // Without vertices the limits are still inverted, so an empty rectangle is returned instead.
    return n ? PixelRect{x0, y0, x1 - x0, y1 - y0} : PixelRect{};
}
Color ToColor(const DrawVertex& v) { return {v.r / 255.f, v.g / 255.f, v.b / 255.f, v.a / 255.f}; }
}  // namespace

NullBackend::NullBackend(int width, int height) : width_(width), height_(height) {
    records_.reserve(4096);
    chars_.reserve(16384);
}

void NullBackend::BeginFrame(Color clear) {
    clear_ = clear;
    records_.clear();
    chars_.clear();
    labelAt_ = labelLen_ = 0;
}

// Returns an offset, not a pointer, because a later append may move the buffer.
uint32_t NullBackend::Store(std::string_view s) {
    auto at = static_cast<uint32_t>(chars_.size());
    chars_.append(s);
    return at;
}

void NullBackend::SetLabel(std::string_view label) {
    labelAt_ = Store(label);
    labelLen_ = static_cast<uint32_t>(label.size());
}

// Bounds cover the vertices passed in, whether or not an index uses them. A draw wholly outside
// the clip leaves no record, and the early return for empty input is what makes v[0] valid.
void NullBackend::DrawTriangles(const DrawVertex* v, int vertexCount, const int*, int indexCount,
                                BlendMode blend) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    DrawRecord r;
    r.kind = DrawRecord::Triangles;
    r.bounds = BoundsOf(v, vertexCount);
    if (clipped_ && !r.bounds.Overlaps(clip_)) return;
    r.color = ToColor(v[0]);
    r.blend = blend;
    r.vertexCount = vertexCount;
    r.labelAt = labelAt_;
    r.labelLen = labelLen_;
    records_.push_back(r);
}

void NullBackend::DrawText(std::string_view utf8, FontStyle style, float pixelSize, Vec2 pos,
                           TextAlign align, Color color) {
    Vec2 size = MeasureText(utf8, style, pixelSize);
    float x = align == TextAlign::Left ? pos.x
              : align == TextAlign::Center ? pos.x - size.x / 2
                                           : pos.x - size.x;
    DrawRecord r;
    r.kind = DrawRecord::Text;
    // pos.y is the vertical middle of the text, while align decides what pos.x means.
    r.bounds = {x, pos.y - size.y / 2, size.x, size.y};
    r.color = color;
    r.pixelSize = pixelSize;
    r.labelAt = labelAt_;
    r.labelLen = labelLen_;
    r.textLen = static_cast<uint32_t>(utf8.size());
    r.textAt = Store(utf8);
    records_.push_back(r);
}

Vec2 NullBackend::MeasureText(std::string_view utf8, FontStyle style, float pixelSize) {
    // Roughly DejaVu's advance: good enough for layout in headless runs.
    size_t glyphs = 0;
    // Skips UTF-8 continuation bytes, so a two-byte letter counts once. Two glyphs of regular text
    // at 20 pixels measure 2 * 0.58 * 20 = 23.2 wide.
    for (unsigned char c : utf8) glyphs += (c & 0xC0) != 0x80;
    float advance = style == FontStyle::Bold ? 0.63f : 0.58f;
    return {static_cast<float>(glyphs) * advance * pixelSize, pixelSize * 1.17f};
}

// The rectangle is copied, so the caller's may go away. It stays in force across frames until null
// is passed.
void NullBackend::SetClip(const PixelRect* clip) {
    clipped_ = clip != nullptr;
    if (clip) clip_ = *clip;
}

// Recorded even when there is nothing to blur, with a vertex count of 0; the intensity is stored
// in the colour channels.
void NullBackend::Bloom(const DrawVertex* v, int vertexCount, const int*, int indexCount,
                        float intensity) {
    DrawRecord r;
    r.kind = DrawRecord::Bloom;
    r.bounds = BoundsOf(v, vertexCount);
    r.vertexCount = indexCount > 0 ? vertexCount : 0;
    r.color = {intensity, intensity, intensity, 1};
    records_.push_back(r);
}

// Returns the earliest match in draw order, by label or by text, so a label can hide a later text
// with the same words.
const DrawRecord* NullBackend::Find(std::string_view labelOrText) const {
    for (const auto& r : records_)
        if (Label(r) == labelOrText || (r.kind == DrawRecord::Text && TextOf(r) == labelOrText))
            return &r;
    return nullptr;
}

Color Pixels::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return Color::Clear();
    // Rows are packed at four bytes per pixel: with width 10, pixel (3, 2) starts at byte (20 + 3)
    // * 4 = 92.
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * width + x) * 4];
    return {p[0] / 255.f, p[1] / 255.f, p[2] / 255.f, p[3] / 255.f};
}

}  // namespace engine
