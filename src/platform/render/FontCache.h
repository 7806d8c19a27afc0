#pragma once
// Fonts by style and pixel size, and rendered texts kept as textures while
// they are in use, so a steady text costs no rendering and no allocation.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "RenderBackend.h"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class FontCache {
public:
    explicit FontCache(SDL_Renderer* renderer);
    ~FontCache();
    FontCache(const FontCache&) = delete;
    FontCache& operator=(const FontCache&) = delete;

    struct Text {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
    };
    // Null texture when the text is empty or no font is available.
    Text Get(std::string_view utf8, FontStyle style, int pixelSize);
    Vec2 Measure(std::string_view utf8, FontStyle style, int pixelSize);
    void EndFrame();
    size_t size() const { return texts_.size(); }

private:
    struct Entry {
        std::string text;
        Text tex;
        int64_t lastUsed = 0;
    };
    TTF_Font* FontFor(FontStyle style, int pixelSize);
    SDL_Renderer* renderer_;
    std::map<std::pair<int, int>, TTF_Font*> fonts_;
    std::unordered_multimap<uint64_t, Entry> texts_;
    int64_t frame_ = 0;
    bool ttfReady_ = false;
};

}  // namespace engine
