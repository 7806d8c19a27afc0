/*
 * Turns a string and its style into one text draw command, with the font size scaled from canvas
 * units to pixels. Unusable sizes and unknown fonts fall back to defaults, and flags kept on the
 * component stop the warnings from repeating on every draw.
 */
#include "Text.h"

#include "RectTransform.h"
#include "TextMeasurer.h"
#include "UiAssets.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace engine {

// Accepts 1 to 4096; NaN, 0 or 5000 are drawn at 36. The warning is given once per component, even
// if a different bad size follows.
float Text::shownFontSize() {
    if (std::isfinite(fontSize) && fontSize >= 1 && fontSize <= 4096) return fontSize;
    if (!sizeWarned_)
        log::Warn("interface: text on \"", gameObject().name(), "\": font size ", fontSize,
                  " is not usable; drawn at ", kDefaultFontSize);
    sizeWarned_ = true;
    return kDefaultFontSize;
}

// Uses the same size limits as shownFontSize but stays const, so it never warns.
Vec2 Text::PreferredSize(const TextMeasurer& m) const {
    float size = std::isfinite(fontSize) && fontSize >= 1 && fontSize <= 4096 ? fontSize : kDefaultFontSize;
    return m.Measure(text, size, bold);
}

void Text::FillTextFields(UiBuildContext& ctx, UiDrawCommand& c) {
    // The font is looked up again only when its name changes. fontChecked_ covers the first draw,
    // when an empty name would already equal the empty checkedFont_.
    if (!fontChecked_ || font != checkedFont_) {
        fontChecked_ = true;
        checkedFont_ = font;
        fontOk_ = ctx.assets.HasFont(font);
        if (!fontOk_)
            log::Warn("interface: text on \"", gameObject().name(), "\": font \"", font,
                      "\" not found; drawn with the default face");
    }
    if (fontOk_ && !font.empty()) c.font = ctx.list.Store(font);
    c.fontSize = shownFontSize() * ctx.scale;
    c.bold = bold;
    c.alignment = alignment;
    c.wrap = wrap;
}

void Text::Draw(UiBuildContext& ctx, const UiRect& screen) {
    UiDrawCommand& c = AddCommand(ctx, UiDrawKind::Text, screen);
    FillTextFields(ctx, c);
    c.text = ctx.list.Store(text);
}

static const auto textReg = [] {
    RegisterEnum<TextAnchor>({{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2},
                              {"MiddleLeft", 3}, {"MiddleCenter", 4}, {"MiddleRight", 5},
                              {"LowerLeft", 6}, {"LowerCenter", 7}, {"LowerRight", 8}});
    auto b = RegisterType<Text>("Text");
    return AddTextFields(b);
}();

}  // namespace engine
