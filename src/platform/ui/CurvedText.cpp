/*
 * Lays text out along a circular arc, one glyph per UTF-8 character. Draw measures the whole text
 * first, because the start angle and the stretch depend on the total, then walks it again to place
 * each glyph.
 */
#include "CurvedText.h"

#include "RectTransform.h"
#include "TextMeasurer.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace engine {

void CurvedText::Draw(UiBuildContext& ctx, const UiRect& screen) {
    const UiRect& r = screen;
    UiDrawCommand& c = AddCommand(ctx, UiDrawKind::GlyphRun, r);
    FillTextFields(ctx, c);
    float rad = radius;
    if (!(std::isfinite(rad) && rad > 0 && rad < 1e6f)) {
        if (!radiusWarned_)
            log::Warn("interface: curved text on \"", gameObject().name(), "\": radius ", radius,
                      " is not usable; using 400");
        radiusWarned_ = true;
        rad = 400;
    }
    float px = rad * ctx.scale;
    float size = c.fontSize;
    // Natural spacing: each glyph takes its advance along the circle.
    float total = 0;
    for (size_t i = 0; i < text.size();) {
        size_t n = std::min<size_t>(Utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
        total += ctx.measurer.Advance(std::string_view(text).substr(i, n), size, bold);
        i += n;
    }
    float natural = px > 0 ? total / px : 0;
    // Without a usable angleSpan the text keeps its natural angle. A total advance of 200 at px
    // 400 is 0.5 radians; asking for 1 radian makes k = 2, doubling each step.
    float span = std::isfinite(angleSpan) && angleSpan > 0 ? std::fmin(angleSpan, 359.0f) * kDeg2Rad : natural;
    float k = natural > 0 ? span / natural : 0;
    // Offset by the radius so that the middle of the arc, at angle 0, falls on the rect's centre.
    Vec2 centre{r.center().x, r.center().y - px};
    float a = -span * 0.5f;
    // Must be read before the first AddGlyph, as it marks where this run begins.
    c.glyphOffset = ctx.list.glyphTotal();
    for (size_t i = 0; i < text.size();) {
        size_t n = std::min<size_t>(Utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
        std::string_view g = std::string_view(text).substr(i, n);
        float step = ctx.measurer.Advance(g, size, bold) / px * k;
        // Glyphs are placed and turned by the middle of their step, which keeps the run centred.
        float mid = a + step * 0.5f;
        UiGlyph& glyph = ctx.list.AddGlyph();
        glyph.position = {centre.x + px * std::sin(mid), centre.y + px * std::cos(mid)};
        glyph.angle = -mid * kRad2Deg;
        glyph.chars = ctx.list.Store(g);
        a += step;
        i += n;
        ++c.glyphCount;
    }
}

static const auto curvedTextReg = [] {
    auto b = RegisterType<CurvedText>("CurvedText");
    return AddTextFields(b)
        .Field("radius", &CurvedText::radius)
        .Field("angleSpan", &CurvedText::angleSpan);
}();

}  // namespace engine
