/*
 * Update banks frame time until at least one period has passed, then advances the frame and writes
 * the texture offset.
 */
#include "enemies/AnimateUV.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/render/Renderer.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<AnimateUV>("AnimateUV")
                     .Field("fps", &AnimateUV::fps)
                     .Field("frames", &AnimateUV::frames)
                     .Field("frameStep", &AnimateUV::frameStep);
}  // namespace

void AnimateUV::Update() {
    // Also guards the division by fps and the modulo by frames.
    if (fps <= 0 || frames <= 0) return;
    clock_ += engine::Time::deltaTime();
    const float period = 1 / fps;
    if (clock_ < period) return;
    // A long frame takes several steps: at fps 10, 0.25 s advances two frames and keeps 0.05 s for
    // later.
    while (clock_ >= period) {
        clock_ -= period;
        frame = (frame + 1) % frames;
    }
    if (auto* r = GetComponent<engine::Renderer>())
        r->material().SetTextureOffset("_MainTex", frameStep * static_cast<float>(frame));
}

}  // namespace vorlan
