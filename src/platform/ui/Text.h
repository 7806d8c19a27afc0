#pragma once
// A string drawn in its rect: size, weight, alignment, colour, wrapping.
// The renderer breaks wrapped lines with the real font; layout uses the
// text measurer's estimate.
#include <string>

#include "Graphic.h"

namespace engine {

class Text : public Graphic {
public:
    std::string text;
    std::string font;  // empty: the default face
    float fontSize = 36;
    bool bold = false;
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool wrap = true;

    void SetText(const std::string& s) { text = s; }
    // Single-line size in canvas units.
    Vec2 PreferredSize(const TextMeasurer& m) const;
    // The size drawn (a bad size falls back to the default, logged once).
    float shownFontSize();

    void Draw(UiBuildContext& ctx, const UiRect& screen) override;

protected:
    void FillTextFields(UiBuildContext& ctx, UiDrawCommand& c);

private:
    std::string checkedFont_;
    bool fontOk_ = true;
    bool fontChecked_ = false;
    bool sizeWarned_ = false;
};

inline constexpr float kDefaultFontSize = 36;

template <class T>
TypeBuilder<T>& AddTextFields(TypeBuilder<T>& b) {
    AddGraphicFields(b);
    return b.Field("text", static_cast<std::string T::*>(&T::text))
        .Field("font", static_cast<std::string T::*>(&T::font))
        .Field("fontSize", static_cast<float T::*>(&T::fontSize))
        .Field("bold", static_cast<bool T::*>(&T::bold))
        .Field("alignment", static_cast<TextAnchor T::*>(&T::alignment))
        .Field("wrap", static_cast<bool T::*>(&T::wrap))
        .Op("SetText", static_cast<void (T::*)(const std::string&)>(&T::SetText));
}

}  // namespace engine
