/*
 * Draws a string at its object's position, at a pixel size that follows from its world size and
 * depth. PixelBounds and Draw both ask Place for the anchor and size, so they agree on when the
 * text is too small, too large or not in front.
 */
#include "WorldText.h"

#include "RenderSystem.h"
#include "platform/core/Object.h"

namespace engine {

namespace {
const auto reg = [] {
    RegisterEnum<TextAlign>({{"Left", 0}, {"Center", 1}, {"Right", 2}});
    return RegisterType<WorldText>("WorldText")
        .Base<Renderer>()
        .Field("text", &WorldText::text)
        .Field("fontSize", &WorldText::fontSize)
        .Field("color", &WorldText::color)
        .Field("alignment", &WorldText::alignment)
        .Field("bold", &WorldText::bold);
}();
}  // namespace

bool WorldText::Place(const ViewProjection& view, Vec2& anchor, float& px) const {
    Vec3 p = transform().position();
    if (!view.WorldToPixel(p, anchor)) return false;
    // A font size of 0.5 at scale 1 and 62 pixels per unit gives 31 pixels; fabs keeps mirrored
    // objects positive.
    px = fontSize * std::fabs(transform().lossyScale().y) * view.PixelsPerUnit(view.ToView(p).z);
    return px >= 1 && px < 4096;
}

bool WorldText::PixelBounds(const ViewProjection& view, PixelRect& out) {
    Vec2 a;
    float px = 0;
    if (text.empty() || !Place(view, a, px)) return false;
    // Estimated from the glyph count: the bounds only decide visibility.
    size_t glyphs = 0;
    // UTF-8 continuation bytes are left out, so a two-byte letter counts once.
    for (unsigned char ch : text) glyphs += (ch & 0xC0) != 0x80;
    float w = static_cast<float>(glyphs) * px * 0.62f;
    // With width 100 and the anchor at 400, the left edge is 400, 350 or 300.
    float x = alignment == TextAlign::Left ? a.x : alignment == TextAlign::Center ? a.x - w / 2 : a.x - w;
    out = {x, a.y - px * 0.6f, w, px * 1.2f};
    return true;
}

void WorldText::Draw(DrawContext& ctx) {
    Vec2 a;
    float px = 0;
    if (text.empty() || !Place(ctx.view, a, px)) return;
    ctx.batch.Flush();  // texts draw in order with the shapes around them
    ctx.backend.SetLabel(gameObject().name());
    Color c = Multiply(color, activeMaterial().GetColor("_Color"));
    ctx.backend.DrawText(text, bold ? FontStyle::Bold : FontStyle::Regular, px, a, alignment, c);
}

}  // namespace engine
