#pragma once
// Text metrics for layout, wrapping and curved text. The default is an
// estimate; the real font metrics are plugged in by the application.
#include <string_view>

#include "platform/core/Math.h"

namespace engine {

class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;
    // Width of one glyph (UTF-8 bytes of a single code point).
    virtual float Advance(std::string_view glyph, float fontSize, bool bold) const = 0;
    virtual float LineHeight(float fontSize) const = 0;
    // Size of a single line of text.
    Vec2 Measure(std::string_view text, float fontSize, bool bold) const;
};

// Every glyph about half as wide as it is tall; bold a little wider.
class ApproxTextMeasurer : public TextMeasurer {
public:
    float Advance(std::string_view glyph, float fontSize, bool bold) const override;
    float LineHeight(float fontSize) const override { return fontSize * 1.2f; }
    static const ApproxTextMeasurer& Instance();
};

// Length in bytes of the UTF-8 sequence starting with `lead` (1 for bad bytes).
int Utf8Length(unsigned char lead);

}  // namespace engine
