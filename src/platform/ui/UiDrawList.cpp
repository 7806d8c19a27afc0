/*
 * Collects draw commands, glyphs and text in three buffers that Clear empties together. Text is
 * held as offset and length into one arena, so a UiStr stays good while the arena grows, but not
 * past Clear.
 */
#include "UiDrawList.h"

namespace engine {

void UiDrawList::Clear() {
    commands_.clear();
    glyphs_.clear();
    arena_.clear();
}

// The reference holds only until the next Add, which may move the vector's storage.
UiDrawCommand& UiDrawList::Add(UiDrawKind kind) {
    UiDrawCommand& c = commands_.emplace_back();
    c.kind = kind;
    return c;
}

UiStr UiDrawList::Store(std::string_view s) {
    UiStr r{static_cast<uint32_t>(arena_.size()), static_cast<uint32_t>(s.size())};
    arena_.append(s);
    return r;
}

const UiDrawCommand* UiDrawList::FindText(std::string_view text) const {
    for (const auto& c : commands_) {
        if (c.kind == UiDrawKind::Text && Str(c.text) == text) return &c;
        if (c.kind == UiDrawKind::GlyphRun && GlyphText(c) == text) return &c;
    }
    return nullptr;
}

std::string UiDrawList::GlyphText(const UiDrawCommand& c) const {
    std::string s;
    const UiGlyph* g = Glyphs(c);
    for (uint32_t i = 0; i < c.glyphCount; ++i) s += Str(g[i].chars);
    return s;
}

UiRect LinearFillRect(const UiRect& r, FillMethod m, float amount, int origin) {
    UiRect f = r;
    if (m == FillMethod::Horizontal) {
        f.w = r.w * amount;
        // The far edge stays put: x 10, width 100 and amount 0.25 give width 25 at x 85.
        if (origin == 1) f.x = r.x + r.w - f.w;
    } else if (m == FillMethod::Vertical) {
        f.h = r.h * amount;
        if (origin == 1) f.y = r.y + r.h - f.h;
    }
    return f;
}

}  // namespace engine
