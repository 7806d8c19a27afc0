/*
 * Works out a canvas's scale from the window size and keeps the canvas listed with UISystem while
 * enabled.
 */
#include "Canvas.h"

#include "RectTransform.h"
#include "UISystem.h"
#include "platform/core/Log.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"

namespace engine {

void Canvas::UpdateScale(Vec2 screen) {
    Vec2 ref = referenceResolution;
    // Written as a negated "in range" test so that NaN, which fails every comparison, counts as
    // bad.
    bool bad = !(ref.x >= 1 && ref.y >= 1 && ref.x < 1e6f && ref.y < 1e6f) ||
               !std::isfinite(matchWidthOrHeight);
    if (bad) {
        if (!warned_)
            log::Warn("interface: canvas \"", gameObject().name(),
                      "\" has a bad reference resolution or match; using 2960x1440, 0.5");
        warned_ = true;
        ref = {2960, 1440};
    }
    float match = bad ? 0.5f : math::Clamp01(matchWidthOrHeight);
    if (!(screen.x >= 1) || !(screen.y >= 1)) screen = ref;
    // With reference 2960x1440, a 5920x1440 window gives lw = 1 and lh = 0; match 0.5 makes the
    // scale 2^0.5, about 1.41, so size_ is about 4186x1018.
    float lw = std::log2(screen.x / ref.x), lh = std::log2(screen.y / ref.y);
    scale_ = std::exp2(lw + (lh - lw) * match);
    screen_ = screen;
    size_ = screen / scale_;
}

Vec2 Canvas::ScreenToLocal(const RectTransform& rt, Vec2 screen) const {
    return ScreenToCanvas(screen) - rt.canvasPosition();
}

void Canvas::OnEnable() { world().GetSubsystem<UISystem>().AddCanvas(*this); }

void Canvas::OnDisable() {
    // The subsystem may not exist at this point, so it is looked up without being required.
    if (auto* ui = world().FindSubsystem<UISystem>()) ui->RemoveCanvas(*this);
}

static const auto canvasReg = RegisterType<Canvas>("Canvas")
    .Field("referenceResolution", &Canvas::referenceResolution)
    .Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
    .Field("sortOrder", &Canvas::sortOrder);

}  // namespace engine
