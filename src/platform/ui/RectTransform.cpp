/*
 * Turns anchors, pivot, offset and size into a rect in canvas units and keeps it, so that later
 * readers need no recomputation. Compute has to run on a parent before its children, since it
 * takes the parent's finished rect; a canvas root gets its rect through SetComputed instead.
 * SetCanvasPosition and SetSize write the placement fields and patch the kept rect as well, while
 * the effect of Stretch on the rect waits for the next Compute. SetSize relies on the parent size
 * left by the last layout.
 */
#include "RectTransform.h"

#include "Canvas.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"

namespace engine {

namespace {
constexpr float kMaxExtent = 1e6f;

// Returns true if v had to change: a finite value beyond the limit is clamped, so 5e6 becomes 1e6,
// while NaN or infinity becomes def.
bool Clean(float& v, float def) {
    if (std::isfinite(v) && std::fabs(v) <= kMaxExtent) return false;
    v = std::isfinite(v) ? std::clamp(v, -kMaxExtent, kMaxExtent) : def;
    return true;
}
bool Clean(Vec2& v, Vec2 def) {
    // Both calls are made before the or, so a bad x cannot short-circuit the repair of y.
    bool a = Clean(v.x, def.x);
    bool b = Clean(v.y, def.y);
    return a || b;
}
}  // namespace

void RectTransform::Sanitize() {
    bool bad = Clean(anchorMin, {0.5f, 0.5f});
    bad |= Clean(anchorMax, {0.5f, 0.5f});
    bad |= Clean(pivot, {0.5f, 0.5f});
    bad |= Clean(anchoredPosition, {0, 0});
    bad |= Clean(sizeDelta, {0, 0});
    // Compute calls this on every layout, so warned_ keeps it to one message per rect.
    if (bad && !warned_) {
        warned_ = true;
        log::Warn("interface: rect of \"", gameObject().name(),
                  "\" has a non-finite or absurd value; clamped");
    }
}

void RectTransform::Compute(const UiRect& parent, Canvas* canvas) {
    Sanitize();
    canvas_ = canvas;
    parentSize_ = parent.size();
    Vec2 a0{parent.x + anchorMin.x * parent.w, parent.y + anchorMin.y * parent.h};
    Vec2 a1{parent.x + anchorMax.x * parent.w, parent.y + anchorMax.y * parent.h};
    Vec2 span = a1 - a0;
    // Scales of the element and of its parents below the canvas: offsets and
    // sizes grow with the parents', and the element's own grows it about
    // its pivot.
    Vec2 up{1, 1};
    const Object* root = canvas ? &canvas->gameObject() : nullptr;
    for (Transform* t = transform().parent(); t && &t->gameObject() != root; t = t->parent()) {
        const Vec3 ls = t->localScale();
        up = {up.x * ls.x, up.y * ls.y};
    }
    const Vec3 own = transform().localScale();
    Vec2 size{std::fmax(0.0f, (span.x + sizeDelta.x * up.x) * own.x),
              std::fmax(0.0f, (span.y + sizeDelta.y * up.y) * own.y)};
    // With a parent 200 wide at x 0, anchors and pivot 0.5, offset 10, size 100 and scales of 1,
    // p.x is 110 and the rect runs from 60 to 160.
    Vec2 p{a0.x + span.x * pivot.x + anchoredPosition.x * up.x, a0.y + span.y * pivot.y + anchoredPosition.y * up.y};
    if (!math::IsFinite(size) || !math::IsFinite(p)) {
        // Extreme scales can overflow, so the rect is worked out again without them.
        size = {std::fmax(0.0f, span.x + sizeDelta.x), std::fmax(0.0f, span.y + sizeDelta.y)};
        p = {a0.x + span.x * pivot.x + anchoredPosition.x, a0.y + span.y * pivot.y + anchoredPosition.y};
    }
    canvasRect_ = {p.x - size.x * pivot.x, p.y - size.y * pivot.y, size.x, size.y};
}

Vec2 RectTransform::SizeIn(const UiRect& parent) const {
    float w = (anchorMax.x - anchorMin.x) * parent.w + sizeDelta.x;
    float h = (anchorMax.y - anchorMin.y) * parent.h + sizeDelta.y;
    if (!std::isfinite(w) || !std::isfinite(h)) return {};
    return {std::clamp(w, 0.0f, kMaxExtent), std::clamp(h, 0.0f, kMaxExtent)};
}

void RectTransform::SetComputed(const UiRect& r, Canvas* canvas) {
    canvas_ = canvas;
    canvasRect_ = r;
    parentSize_ = r.size();
}

UiRect RectTransform::rect() const {
    return {-canvasRect_.w * pivot.x, -canvasRect_.h * pivot.y, canvasRect_.w, canvasRect_.h};
}

Canvas* RectTransform::canvas() const { return canvas_.get(); }

UiRect RectTransform::screenRect() const {
    const Canvas* c = canvas_.get();
    float s = c ? c->scaleFactor() : 1.0f;
    return {canvasRect_.x * s, canvasRect_.y * s, canvasRect_.w * s, canvasRect_.h * s};
}

Vec2 RectTransform::canvasPosition() const {
    return {canvasRect_.x + canvasRect_.w * pivot.x, canvasRect_.y + canvasRect_.h * pivot.y};
}

void RectTransform::SetCanvasPosition(Vec2 p) {
    if (!math::IsFinite(p)) return;
    Vec2 d = p - canvasPosition();
    anchoredPosition += d;
    canvasRect_.x += d.x;
    canvasRect_.y += d.y;
}

void RectTransform::SetSize(Vec2 size) {
    if (!math::IsFinite(size)) return;
    // Anchors 0 and 1 in a parent 300 wide give a span of 300, so a size of 280 stores a sizeDelta
    // of -20.
    Vec2 span{(anchorMax.x - anchorMin.x) * parentSize_.x, (anchorMax.y - anchorMin.y) * parentSize_.y};
    sizeDelta = size - span;
    // The pivot point is read before the rect is replaced, so it stays put while the size changes.
    Vec2 p = canvasPosition();
    canvasRect_ = {p.x - size.x * pivot.x, p.y - size.y * pivot.y, size.x, size.y};
}

void RectTransform::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    anchoredPosition = {};
    sizeDelta = {};
}

static const auto rectTransformReg = RegisterType<RectTransform>("RectTransform")
    .Field("anchorMin", &RectTransform::anchorMin)
    .Field("anchorMax", &RectTransform::anchorMax)
    .Field("pivot", &RectTransform::pivot)
    .Field("anchoredPosition", &RectTransform::anchoredPosition)
    .Field("sizeDelta", &RectTransform::sizeDelta)
    .Op("SetCanvasPosition", &RectTransform::SetCanvasPosition)
    .Op("SetSize", &RectTransform::SetSize);

}  // namespace engine
