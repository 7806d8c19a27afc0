/*
 * Scales an object down over successive frames once Shrinky is called; calling it again restarts
 * the time but not the scale.
 */
#include "enemies/Shrink.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<Shrink>("Shrink").Op("Shrinky", &Shrink::Shrinky);
}  // namespace

void Shrink::Shrinky() {
    shrinking = true;
    timer = 0;
}

void Shrink::StopShrinking() { shrinking = false; }

void Shrink::Update() {
    if (!shrinking) return;
    const float dt = engine::Time::deltaTime();
    // At 0.02 s a frame the factor is 0.04, so about 2% remains after 2 s.
    transform().SetLocalScale(engine::Vec3::Lerp(transform().localScale(), {0, 0, 0}, kRate * dt));
    timer += dt;
    if (timer >= kDuration) shrinking = false;
}

}  // namespace vorlan
