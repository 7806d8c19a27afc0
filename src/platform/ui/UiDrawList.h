#pragma once
// What the interface draws this frame, in screen pixels (origin bottom-left),
// back to front. The renderer walks it; tests inspect it. Buffers are reused
// from frame to frame, so building it allocates nothing once warmed up.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "UiTypes.h"
#include "platform/core/Handle.h"

namespace engine {

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

enum class UiDrawKind {
    Panel,     // solid (optionally rounded, optionally edged) rectangle
    Sprite,    // vector-art sprite stretched over the rect
    Text,      // a line or wrapped block of text in its rect
    GlyphRun,  // text placed glyph by glyph (curved text)
    PushClip,  // later commands are clipped to `rect` (nested clips intersect)
    PopClip
};

// Characters stored in the list's arena.
struct UiStr {
    uint32_t offset = 0, length = 0;
};

struct UiGlyph {
    Vec2 position;        // baseline centre of the glyph, screen pixels
    float angle = 0;      // degrees, counter-clockwise
    UiStr chars;          // the glyph's UTF-8 bytes
};

struct UiDrawCommand {
    UiDrawKind kind = UiDrawKind::Panel;
    UiRect rect;          // full rect of the element (the clip for PushClip)
    UiRect clip;          // current clip in effect (screen rect)
    Color color;          // final colour (tints applied)
    HandleId source;      // the object that drew it
    // Panel and Sprite
    UiStr sprite;
    float cornerRadius = 0;
    float edgeWidth = 0;
    Color edgeColor = Color::Clear();
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;  // 0..1
    int fillOrigin = 0;    // linear: 0 left/bottom, 1 right/top; radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;
    UiRect fillRect;       // the visible part for linear fills (the rect otherwise)
    // Text and GlyphRun
    UiStr text;
    UiStr font;
    float fontSize = 0;
    bool bold = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false;
    uint32_t glyphOffset = 0, glyphCount = 0;
};

class UiDrawList {
public:
    void Clear();
    UiDrawCommand& Add(UiDrawKind kind);
    UiStr Store(std::string_view s);
    UiGlyph& AddGlyph() { return glyphs_.emplace_back(); }

    const std::vector<UiDrawCommand>& commands() const { return commands_; }
    std::vector<UiDrawCommand>& commands() { return commands_; }
    std::string_view Str(UiStr s) const { return std::string_view(arena_).substr(s.offset, s.length); }
    const UiGlyph* Glyphs(const UiDrawCommand& c) const { return glyphs_.data() + c.glyphOffset; }
    uint32_t glyphTotal() const { return static_cast<uint32_t>(glyphs_.size()); }

    // The first text (or glyph run) command showing exactly `text`; null if none.
    const UiDrawCommand* FindText(std::string_view text) const;
    // All the characters of a glyph run, in order.
    std::string GlyphText(const UiDrawCommand& c) const;

private:
    std::vector<UiDrawCommand> commands_;
    std::vector<UiGlyph> glyphs_;
    std::string arena_;
};

// The visible part of a linear fill of `r`; `r` itself for other methods.
UiRect LinearFillRect(const UiRect& r, FillMethod m, float amount, int origin);

}  // namespace engine
