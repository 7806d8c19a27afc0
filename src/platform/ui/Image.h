#pragma once
// A solid panel (optionally rounded with a thin edge) or a vector-art
// sprite, with an optional partial fill (bars, radial timers).
#include <string>

#include "Graphic.h"

namespace engine {

class Image : public Graphic {
public:
    std::string sprite;  // empty: a solid panel
    FillMethod fillMethod = FillMethod::None;
    float fillAmount = 1;
    int fillOrigin = 0;
    bool fillClockwise = true;
    float cornerRadius = 0;  // canvas units
    float edgeWidth = 0;     // canvas units
    Color edgeColor = Color::Clear();

    // Clamped to 0..1 (callers may pass negative health fractions); NaN gives 0.
    void SetFillAmount(float v);
    void SetSprite(const std::string& name) { sprite = name; }
    // The fill actually drawn.
    float shownFill() const;

    void Draw(UiBuildContext& ctx, const UiRect& screen) override;

private:
    bool SpriteUsable(const UiAssets& assets);
    std::string checkedSprite_;
    bool spriteOk_ = false;
    bool checked_ = false;
};

}  // namespace engine
