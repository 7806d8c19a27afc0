/*
 * Turns an image's fields into one draw command: a sprite when its name is found, a solid panel
 * otherwise. Draw limits the values as it copies them, because public fields can be set without
 * going through SetFillAmount.
 */
#include "Image.h"

#include "RectTransform.h"
#include "UiAssets.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"

namespace engine {

void Image::SetFillAmount(float v) { fillAmount = std::isfinite(v) ? math::Clamp01(v) : 0.0f; }

// Reads the field without changing it: 1.4 shows as 1, and NaN as 0.
float Image::shownFill() const { return std::isfinite(fillAmount) ? math::Clamp01(fillAmount) : 0.0f; }

bool Image::SpriteUsable(const UiAssets& assets) {
    if (sprite.empty()) return false;
    // The answer is kept per name, so the lookup and its warning happen once per name change, not
    // on every draw. A sprite that appears later under the same name goes unnoticed until the name
    // changes.
    if (checked_ && sprite == checkedSprite_) return spriteOk_;
    checked_ = true;
    checkedSprite_ = sprite;
    spriteOk_ = assets.HasSprite(sprite);
    if (!spriteOk_)
        log::Warn("interface: image on \"", gameObject().name(), "\": sprite \"", sprite,
                  "\" not found (assets/art/", sprite, ".json); drawn as a solid panel");
    return spriteOk_;
}

void Image::Draw(UiBuildContext& ctx, const UiRect& screen) {
    const UiRect& r = screen;
    bool useSprite = SpriteUsable(ctx.assets);
    UiDrawCommand& c = AddCommand(ctx, useSprite ? UiDrawKind::Sprite : UiDrawKind::Panel, r);
    if (useSprite) c.sprite = ctx.list.Store(sprite);
    // Canvas units become pixels: a radius of 8 at scale 1.5 gives 12.
    c.cornerRadius = std::isfinite(cornerRadius) ? std::fmax(0.0f, cornerRadius) * ctx.scale : 0;
    const bool focused = std::isfinite(focusEdgeWidth_) && focusEdgeWidth_ > 0;
    // The focus edge replaces the image's own; the widths are not added.
    const float edge = focused ? focusEdgeWidth_ : edgeWidth;
    c.edgeWidth = std::isfinite(edge) ? std::fmax(0.0f, edge) * ctx.scale : 0;
    c.edgeColor = focused ? focusEdgeColor_ : edgeColor;
    c.fillMethod = fillMethod;
    // Without a fill method the image is drawn whole, whatever fillAmount holds. The rectangle
    // below uses this settled value, so it must come after.
    c.fillAmount = fillMethod == FillMethod::None ? 1.0f : shownFill();
    c.fillOrigin = fillOrigin;
    c.fillClockwise = fillClockwise;
    c.fillRect = LinearFillRect(r, fillMethod, c.fillAmount, fillOrigin);
}

static const auto imageReg = [] {
    RegisterEnum<FillMethod>(
        {{"None", 0}, {"Horizontal", 1}, {"Vertical", 2}, {"Radial360", 3}});
    auto b = RegisterType<Image>("Image");
    return AddGraphicFields(b)
        .Field("sprite", &Image::sprite)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("cornerRadius", &Image::cornerRadius)
        .Field("edgeWidth", &Image::edgeWidth)
        .Field("edgeColor", &Image::edgeColor)
        .Op("SetFillAmount", &Image::SetFillAmount)
        .Op("SetSprite", &Image::SetSprite);
}();

}  // namespace engine
