/*
 * Draws coloured triangles, cached text and a glow effect through an SDL renderer. A frame runs
 * from `BeginFrame`, which resets target, clip and size, through the draw calls to `Present`.
 * `Bloom` leaves the frame for its own smaller textures and returns to it before adding the glow,
 * so later draws land on the frame again. Those textures are kept between calls and rebuilt when
 * the output size changes.
 */
#include "SdlBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cstddef>

#include "platform/core/Log.h"

namespace engine {

// Vertex arrays are handed to SDL by reinterpret_cast without conversion, so size and member
// offsets must stay equal to those of SDL_Vertex.
static_assert(sizeof(DrawVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(DrawVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(DrawVertex, u) == offsetof(SDL_Vertex, tex_coord));

namespace {
// Clamps, then rounds to nearest: 0.5 becomes 127.5 + 0.5 = 128.
uint8_t To8(float v) { return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

SDL_Texture* MakeTarget(SDL_Renderer* r, int w, int h) {
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (t) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    return t;
}
}  // namespace

SdlBackend::SdlBackend(SDL_Renderer* renderer) : renderer_(renderer), fonts_(renderer) {
    RefreshSize();
}

// The SDL renderer must still exist here: destroying it also destroys its textures, and the
// pointers held here would dangle.
SdlBackend::~SdlBackend() { FreeBloomTargets(); }

void SdlBackend::RefreshSize() {
    int w = 0, h = 0;
    // If the query fails, the previous size stays. The minimum of 1 keeps later sizes and buffers
    // from being empty.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) == 0) {
        width_ = std::max(w, 1);
        height_ = std::max(h, 1);
    }
}

void SdlBackend::BeginFrame(Color clear) {
    fonts_.EndFrame();
    SDL_SetRenderTarget(renderer_, nullptr);
    RefreshSize();
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, To8(clear.r), To8(clear.g), To8(clear.b), 255);
    SDL_RenderClear(renderer_);
}

void SdlBackend::DrawTriangles(const DrawVertex* v, int vertexCount, const int* indices,
                               int indexCount, BlendMode blend) {
    if (vertexCount <= 0 || indexCount <= 0) return;
    // With no texture, SDL_RenderGeometry takes its blend mode from the renderer's draw state, so
    // it is set before each call.
    SDL_SetRenderDrawBlendMode(renderer_, blend == BlendMode::Additive ? SDL_BLENDMODE_ADD
                                                                     : SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, nullptr, reinterpret_cast<const SDL_Vertex*>(v), vertexCount,
                       indices, indexCount);
}

void SdlBackend::DrawText(std::string_view utf8, FontStyle style, float pixelSize, Vec2 pos,
                          TextAlign align, Color color) {
    // Rounded to whole pixels; text under 4 pixels or fully transparent is not drawn.
    int px = static_cast<int>(pixelSize + 0.5f);
    if (px < 4 || color.a <= 0) return;
    FontCache::Text t = fonts_.Get(utf8, style, px);
    if (!t.texture) return;
    // `pos` is the left, centre or right end of the line and its vertical middle. A text 100 wide
    // at x = 200 starts at 200, 150 or 100.
    float x = align == TextAlign::Left ? pos.x
              : align == TextAlign::Center ? pos.x - t.w * 0.5f
                                           : pos.x - static_cast<float>(t.w);
    SDL_FRect dst{x, pos.y - t.h * 0.5f, static_cast<float>(t.w), static_cast<float>(t.h)};
    // Colour and alpha modulation stay on a texture after drawing, so both are set for each draw.
    SDL_SetTextureColorMod(t.texture, To8(color.r), To8(color.g), To8(color.b));
    SDL_SetTextureAlphaMod(t.texture, To8(color.a));
    SDL_RenderCopyF(renderer_, t.texture, nullptr, &dst);
}

Vec2 SdlBackend::MeasureText(std::string_view utf8, FontStyle style, float pixelSize) {
    return fonts_.Measure(utf8, style, static_cast<int>(pixelSize + 0.5f));
}

void SdlBackend::SetClip(const PixelRect* clip) {
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // The origin is truncated and the size rounded: x 10.7 and w 20.6 give 10 and 21. Negative
    // sizes become 0.
    SDL_Rect r{static_cast<int>(clip->x), static_cast<int>(clip->y),
               std::max(0, static_cast<int>(clip->w + 0.5f)), std::max(0, static_cast<int>(clip->h + 0.5f))};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlBackend::FreeBloomTargets() {
    // Nulling each pointer makes a second call harmless and tells `EnsureBloomTargets` to build
    // again.
    for (SDL_Texture** t : {&quarter_, &eighth_, &blurred_}) {
        if (*t) SDL_DestroyTexture(*t);
        *t = nullptr;
    }
}

bool SdlBackend::EnsureBloomTargets() {
    // An 800 by 600 output gives 200 by 150 for the quarter level and 100 by 75 for the other two.
    int w = std::max(1, width_ / 4), h = std::max(1, height_ / 4);
    if (quarter_ && w == bloomW_ && h == bloomH_) return true;
    if (bloomFailed_) return false;
    FreeBloomTargets();
    quarter_ = MakeTarget(renderer_, w, h);
    eighth_ = MakeTarget(renderer_, std::max(1, w / 2), std::max(1, h / 2));
    blurred_ = MakeTarget(renderer_, std::max(1, w / 2), std::max(1, h / 2));
    bloomW_ = w;
    bloomH_ = h;
    if (!quarter_ || !eighth_ || !blurred_) {
        log::Warn("render: bloom is off, render targets unavailable: ", SDL_GetError());
        FreeBloomTargets();
        // Remembered for good, so a renderer without target support is neither retried nor warned
        // about on each call.
        bloomFailed_ = true;
        return false;
    }
    return true;
}

void SdlBackend::Bloom(const DrawVertex* v, int vertexCount, const int* indices, int indexCount,
                       float intensity) {
    // Written as !(intensity > 0) so that NaN is rejected too.
    if (vertexCount <= 0 || indexCount <= 0 || !(intensity > 0) || !EnsureBloomTargets()) return;
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Bright geometry at a quarter size; opaque black keeps alpha at 1 under additive drawing.
    SDL_SetRenderTarget(renderer_, quarter_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    // The vertices are in frame pixels; the scale maps them onto the quarter-size texture and must
    // go back to 1 before the copies below.
    SDL_RenderSetScale(renderer_, 0.25f, 0.25f);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_ADD);
    SDL_RenderGeometry(renderer_, nullptr, reinterpret_cast<const SDL_Vertex*>(v), vertexCount,
                       indices, indexCount);
    SDL_RenderSetScale(renderer_, 1, 1);
    // Down to an eighth (linear filtering averages), then a small box blur there.
    SDL_SetRenderTarget(renderer_, eighth_);
    // Without blending the copy overwrites the whole eighth-size target, so that one needs no
    // clear.
    SDL_SetTextureBlendMode(quarter_, SDL_BLENDMODE_NONE);
    SDL_RenderCopy(renderer_, quarter_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, blurred_);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_SetTextureBlendMode(eighth_, SDL_BLENDMODE_ADD);
    // 51/255 is one fifth, so the five taps add up to the original brightness. Shifted copies
    // leave uncovered edges, which is why the target was cleared first.
    SDL_SetTextureColorMod(eighth_, 51, 51, 51);
    int w = bloomW_ / 2, h = bloomH_ / 2;
    const SDL_Point taps[] = {{0, 0}, {-2, 0}, {2, 0}, {0, -2}, {0, 2}};
    for (SDL_Point p : taps) {
        SDL_Rect dst{p.x, p.y, w, h};
        SDL_RenderCopy(renderer_, eighth_, nullptr, &dst);
    }
    // Both levels added to the frame: a tight halo and a wide soft one.
    SDL_SetRenderTarget(renderer_, nullptr);
    // SDL reports an empty rectangle when no clip is set. Restoring the clip before the final
    // copies keeps the glow inside it.
    if (clip.w > 0) SDL_RenderSetClipRect(renderer_, &clip);
    float k = std::min(intensity, 4.0f);
    for (SDL_Texture* t : {quarter_, blurred_}) {
        float gain = (t == quarter_ ? 0.55f : 1.1f) * k;
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_ADD);
        // Modulation cannot brighten beyond 1, so larger gains take several passes. Intensity 2
        // gives the blurred level 2.2: two full passes and one at 0.2.
        while (gain > 0.001f) {
            uint8_t m = To8(std::min(gain, 1.0f));
            SDL_SetTextureColorMod(t, m, m, m);
            SDL_RenderCopy(renderer_, t, nullptr, nullptr);
            gain -= 1.0f;
        }
    }
}

// Call before `Present`, since the back buffer's contents are undefined afterwards. Rows are
// tightly packed, four bytes per pixel in R, G, B, A order.
bool SdlBackend::ReadPixels(Pixels& out) {
    out.width = width_;
    out.height = height_;
    out.rgba.resize(static_cast<size_t>(width_) * height_ * 4);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.rgba.data(), width_ * 4) != 0) {
        log::Error("render: cannot read the frame's pixels: ", SDL_GetError());
        return false;
    }
    return true;
}

void SdlBackend::Present() { SDL_RenderPresent(renderer_); }

}  // namespace engine
