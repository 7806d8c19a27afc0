#pragma once
// Text laid along an arc that bows upward around the rect's centre: each
// glyph sits on a circle of `radius` and is turned to follow it.
#include "Text.h"

namespace engine {

class CurvedText : public Text {
public:
    float radius = 400;      // canvas units; larger is flatter
    float angleSpan = 0;     // degrees covered by the whole string; 0: natural spacing

    void Draw(UiBuildContext& ctx, const UiRect& screen) override;

private:
    bool radiusWarned_ = false;
};

}  // namespace engine
