/*
 * Keeps a number within a range and mirrors it in the anchors of a fill and a handle. Pointer
 * presses, drags and navigation moves all end in SetValue, which cleans the number, stores it,
 * updates the visuals and then tells the listeners. Screen positions pass through a 0..1 fraction
 * first, flipped for the two reversed directions.
 */
#include "Slider.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"

namespace engine {

// Non-finite bounds fall back to 0 and 1, and swapped bounds are put in order because std::clamp
// needs lo <= hi. NaN or infinity becomes the lower bound. With whole numbers in 0..10, 3.6 gives
// 4 and 12 gives 10.
float Slider::Clean(float v) const {
    float lo = std::isfinite(minValue) ? minValue : 0.0f;
    float hi = std::isfinite(maxValue) ? maxValue : 1.0f;
    if (hi < lo) std::swap(lo, hi);
    if (!std::isfinite(v)) v = lo;
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void Slider::SetValue(float v) {
    v = Clean(v);
    // Compared after cleaning, so dragging on past an end fires nothing more, and a listener that
    // sets the same value again doesn't recurse.
    if (v == value) return;
    value = v;
    Refresh();
    InvokeAll(onValueChanged, Value(v));
    valueChanged.Fire(v);
}

float Slider::normalizedValue() const {
    float lo = Clean(minValue), hi = Clean(maxValue);
    // An empty range gives 0 instead of dividing by zero.
    return hi > lo ? (Clean(value) - lo) / (hi - lo) : 0.0f;
}

void Slider::SetNormalizedValue(float t) {
    float lo = Clean(minValue), hi = Clean(maxValue);
    SetValue(lo + (hi - lo) * math::Clamp01(t));
}

void Slider::Refresh() {
    Selectable::Refresh();
    float t = normalizedValue();
    bool reverse = direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom;
    int axis = horizontal() ? 0 : 1;
    // Writes just the anchor component along the slider; the cross axis keeps what the data set.
    auto set = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
    // At t = 0.25 the fill spans 0..0.25, or 0.75..1 when reversed, with the handle at 0.25 or
    // 0.75.
    if (RectTransform* f = fillRect.get()) {
        set(f->anchorMin, reverse ? 1 - t : 0);
        set(f->anchorMax, reverse ? 1 : t);
    }
    if (RectTransform* h = handleRect.get()) {
        set(h->anchorMin, reverse ? 1 - t : t);
        set(h->anchorMax, reverse ? 1 - t : t);
    }
}

void Slider::SetFromScreen(Vec2 p) {
    auto* rt = gameObject().GetComponent<RectTransform>();
    if (!rt) return;
    UiRect r = rt->screenRect();
    // For x = 100 and w = 200, a pointer at 150 gives 0.25. Points outside the rect are clamped
    // later by SetNormalizedValue.
    float t = horizontal() ? (r.w > 0 ? (p.x - r.x) / r.w : 0) : (r.h > 0 ? (p.y - r.y) / r.h : 0);
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom) t = 1 - t;
    SetNormalizedValue(t);
}

bool Slider::OnMove(NavCommand c) {
    bool along = horizontal() ? (c == NavCommand::Left || c == NavCommand::Right)
                              : (c == NavCommand::Up || c == NavCommand::Down);
    if (!along || !IsInteractable()) return false;
    bool increase = c == NavCommand::Right || c == NavCommand::Up;
    if (direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom)
        increase = !increase;
    // A tenth of the range, so 0..50 moves by 5; whole numbers move by 1, since a smaller step
    // could round back to where it was.
    float step = wholeNumbers ? 1.0f : (Clean(maxValue) - Clean(minValue)) * 0.1f;
    SetValue(value + (increase ? step : -step));
    // The move counts as used even at the end of the range, where the value doesn't change.
    return true;
}

void Slider::OnPointerDown(const PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (IsInteractable()) SetFromScreen(e.position);
}

void Slider::OnDrag(const PointerEventData& e) {
    if (!IsInteractable()) return;
    dragging_ = true;
    SetFromScreen(e.position);
}

void Slider::OnPointerUp(const PointerEventData& e) {
    Selectable::OnPointerUp(e);
    InvokeAll(onPointerUp, Value(value));
    pointerReleased.Fire();
}

void Slider::OnEndDrag(const PointerEventData&) {
    // Set by OnDrag while interactable, so a drag ignored throughout reports no end.
    if (!dragging_) return;
    dragging_ = false;
    InvokeAll(onEndDrag, Value(value));
    dragEnded.Fire();
}

static const auto sliderReg = [] {
    RegisterEnum<SliderDirection>(
        {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
    auto b = RegisterType<Slider>("Slider");
    return AddSelectableFields(b)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("value", &Slider::value)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("direction", &Slider::direction)
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("onValueChanged", &Slider::onValueChanged)
        .Field("onEndDrag", &Slider::onEndDrag)
        .Field("onPointerUp", &Slider::onPointerUp)
        .Op("SetValue", &Slider::SetValue);
}();

}  // namespace engine
