#pragma once
// A full-screen tap area over a cutscene or the credits: each tap brings the
// skip button in for a while, then it slides away again. It starts away, so
// nothing covers the picture until the player asks.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/ui/PointerHandler.h"

namespace engine {
class RectTransform;
}

namespace vorlan {

class SkipButtonCutscene : public engine::Component, public engine::PointerHandler {
public:
    engine::Ref<engine::RectTransform> skipButton;
    float timer = 2;

    static constexpr float kShowFor = 2;
    static constexpr float kShownX = -25, kAwayX = 100;
    static constexpr float kEase = 4;  // per second

    void Update() override;
    void OnPointerClick(const engine::PointerEventData&) override { Tap(); }
    void Tap() { timer = 0; }
};

}  // namespace vorlan
