/*
 * Slides the skip button along x: Tap zeroes a clock that Update advances, and the clock picks the
 * shown or the away position.
 */
#include "flow/SkipButton.h"

#include "platform/core/Math.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<SkipButtonCutscene>("SkipButtonCutscene")
                     .Field("skipButton", &SkipButtonCutscene::skipButton)
                     .Field("timer", &SkipButtonCutscene::timer)
                     .Op("Tap", &SkipButtonCutscene::Tap);
}  // namespace

void SkipButtonCutscene::Update() {
    const float dt = engine::Time::deltaTime();
    timer += dt;
    if (auto* r = skipButton.get()) {
        const float goal = timer <= kShowFor ? kShownX : kAwayX;
        // Each frame covers a share of the remaining way: at 0.025 s, 0.1, so x goes from 100 to
        // 87.5.
        r->anchoredPosition.x = engine::math::Lerp(r->anchoredPosition.x, goal, kEase * dt);
    }
}

}  // namespace vorlan
