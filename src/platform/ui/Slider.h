#pragma once
// A value between min and max set by dragging along the slider's rect or by
// navigation. Every change, from a pointer or from code, fires the change
// event; the end of a drag and the pointer going up are reported too.
#include <vector>

#include "RectTransform.h"
#include "Selectable.h"
#include "UiCall.h"

namespace engine {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
public:
    float minValue = 0;
    float maxValue = 1;
    float value = 0;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Ref<RectTransform> fillRect;    // stretched from the start to the value
    Ref<RectTransform> handleRect;  // placed at the value
    std::vector<UiCall> onValueChanged;
    std::vector<UiCall> onEndDrag;
    std::vector<UiCall> onPointerUp;
    UiEvent<float> valueChanged;
    UiEvent<> dragEnded;
    UiEvent<> pointerReleased;

    void SetValue(float v);
    float normalizedValue() const;
    void SetNormalizedValue(float t);
    bool horizontal() const {
        return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft;
    }

    void Refresh() override;
    bool OnMove(NavCommand c) override;
    void OnPointerDown(const PointerEventData& e) override;
    void OnDrag(const PointerEventData& e) override;
    void OnPointerUp(const PointerEventData& e) override;
    void OnEndDrag(const PointerEventData& e) override;

private:
    float Clean(float v) const;
    void SetFromScreen(Vec2 p);
    bool dragging_ = false;
};

}  // namespace engine
