/*
 * Estimates the size of a line by stepping through its UTF-8 sequences and adding up their
 * advances.
 */
#include "TextMeasurer.h"

namespace engine {

int Utf8Length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead >> 5) == 0x6) return 2;
    if ((lead >> 4) == 0xE) return 3;
    if ((lead >> 3) == 0x1E) return 4;
    // Stray continuation bytes count as one, so a scan moves forward.
    return 1;
}

Vec2 TextMeasurer::Measure(std::string_view text, float fontSize, bool bold) const {
    float w = 0;
    for (size_t i = 0; i < text.size();) {
        // A sequence cut off at the end of the text is limited to the bytes left.
        size_t n = std::min<size_t>(Utf8Length(static_cast<unsigned char>(text[i])), text.size() - i);
        w += Advance(text.substr(i, n), fontSize, bold);
        i += n;
    }
    return {w, LineHeight(fontSize)};
}

float ApproxTextMeasurer::Advance(std::string_view glyph, float fontSize, bool bold) const {
    float k = bold ? 0.6f : 0.55f;
    // Same for bold. At size 10, "a b" measures 5.5 + 3 + 5.5 = 14.
    if (glyph == " ") k = 0.3f;
    return fontSize * k;
}

const ApproxTextMeasurer& ApproxTextMeasurer::Instance() {
    static const ApproxTextMeasurer m;
    return m;
}

}  // namespace engine
