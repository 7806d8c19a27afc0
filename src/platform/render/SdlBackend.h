#pragma once
// Draws with SDL's 2D renderer (hardware, or the deterministic software one).
// The window and renderer belong to the Display; this only draws on them.
#include <memory>

#include "FontCache.h"
#include "RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class SdlBackend : public RenderBackend {
public:
    explicit SdlBackend(SDL_Renderer* renderer);
    ~SdlBackend() override;
    bool headless() const override { return false; }
    int width() const override { return width_; }
    int height() const override { return height_; }

    void BeginFrame(Color clear) override;
    void DrawTriangles(const DrawVertex* v, int vertexCount, const int* indices, int indexCount,
                       BlendMode blend) override;
    void DrawText(std::string_view utf8, FontStyle style, float pixelSize, Vec2 pos,
                  TextAlign align, Color color) override;
    Vec2 MeasureText(std::string_view utf8, FontStyle style, float pixelSize) override;
    void SetClip(const PixelRect* clip) override;
    void Bloom(const DrawVertex* v, int vertexCount, const int* indices, int indexCount,
               float intensity) override;
    bool ReadPixels(Pixels& out) override;
    void Present() override;

private:
    void RefreshSize();
    bool EnsureBloomTargets();
    void FreeBloomTargets();
    SDL_Renderer* renderer_;
    FontCache fonts_;
    int width_ = 0, height_ = 0;
    // Bloom chain: quarter size, eighth size, and the eighth blurred
    SDL_Texture* quarter_ = nullptr;
    SDL_Texture* eighth_ = nullptr;
    SDL_Texture* blurred_ = nullptr;
    int bloomW_ = 0, bloomH_ = 0;
    bool bloomFailed_ = false;
};

}  // namespace engine
