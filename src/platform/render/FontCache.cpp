/*
 * Turns strings into SDL textures and keeps them while they are in use. A lookup hashes text,
 * style and size, and on a miss opens the font if needed, renders the text and stores the texture
 * stamped with the current frame. The end-of-frame step advances that frame count and drops
 * entries left unused, so it has to run once per frame.
 */
#include "FontCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "FontFiles.h"
#include "platform/core/Log.h"

namespace engine {

namespace {
// FNV-1a over the bytes, with size and style mixed into the high bits so one text in two sizes
// gets two keys.
uint64_t Hash(std::string_view s, FontStyle style, int size) {
    uint64_t h = 1469598103934665603ull;
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return h ^ (static_cast<uint64_t>(size) << 40) ^ (static_cast<uint64_t>(style) << 60);
}
constexpr int kKeepFrames = 120;
}  // namespace

FontCache::FontCache(SDL_Renderer* renderer) : renderer_(renderer) {
    ttfReady_ = TTF_WasInit() || TTF_Init() == 0;
    if (!ttfReady_) log::Error("render: SDL_ttf failed to start: ", TTF_GetError());
    texts_.reserve(256);
}

// The textures were made by renderer_, so the cache must be destroyed before that renderer is.
FontCache::~FontCache() {
    for (auto& [k, e] : texts_) SDL_DestroyTexture(e.tex.texture);
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
}

TTF_Font* FontCache::FontFor(FontStyle style, int pixelSize) {
    auto key = std::make_pair(static_cast<int>(style), pixelSize);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* f = nullptr;
    const std::string& path = FontFiles::Path(style);
    if (ttfReady_ && !path.empty()) {
        f = TTF_OpenFont(path.c_str(), pixelSize);
        if (!f) log::Error("render: cannot open font ", path, ": ", TTF_GetError());
    }
    // A failed open is stored as null too, so it is logged once per style and size and not
    // retried.
    fonts_.emplace(key, f);
    return f;
}

FontCache::Text FontCache::Get(std::string_view utf8, FontStyle style, int pixelSize) {
    if (utf8.empty()) return {};
    pixelSize = std::clamp(pixelSize, 4, 512);
    uint64_t h = Hash(utf8, style, pixelSize);
    auto [b, e] = texts_.equal_range(h);
    for (auto it = b; it != e; ++it)
        if (it->second.text == utf8) {
            it->second.lastUsed = frame_;
            return it->second.tex;
        }
    TTF_Font* font = FontFor(style, pixelSize);
    if (!font) return {};
    // TTF needs a terminated string, which a string_view does not promise; the copy then moves
    // into the entry.
    std::string text(utf8);
    // Rendered in white so that a colour can be applied when the texture is drawn.
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return {};
    Text t;
    t.texture = SDL_CreateTextureFromSurface(renderer_, s);
    t.w = s->w;
    t.h = s->h;
    SDL_FreeSurface(s);
    if (!t.texture) return {};
    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
    texts_.emplace(h, Entry{std::move(text), t, frame_});
    return t;
}

Vec2 FontCache::Measure(std::string_view utf8, FontStyle style, int pixelSize) {
    pixelSize = std::clamp(pixelSize, 4, 512);
    TTF_Font* font = FontFor(style, pixelSize);
    if (!font || utf8.empty()) return {0, static_cast<float>(pixelSize)};
    // A measured text is usually drawn next: rendering it now fills the cache.
    Text t = Get(utf8, style, pixelSize);
    return {static_cast<float>(t.w), static_cast<float>(t.h)};
}

void FontCache::EndFrame() {
    ++frame_;
    // Sweeps every 60th frame only. A text last used at frame 0 survives the sweep at 120, since
    // 120 is not above kKeepFrames, and goes at 180.
    if (frame_ % 60 != 0) return;
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.lastUsed > kKeepFrames) {
            SDL_DestroyTexture(it->second.tex.texture);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
