/*
 * Start looks up the light and Update blends its colour from the game clock; without a light,
 * Update does nothing.
 */
#include "scenery/LavaLight.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/render/Light2D.h"

namespace vorlan {

static const auto kLavaLightType = engine::RegisterType<LavaLight>("LavaLight")
                                       .Field("color1", &LavaLight::color1)
                                       .Field("color2", &LavaLight::color2);

void LavaLight::Start() { lightt = GetComponent<engine::Light2D>(); }

void LavaLight::Update() {
    // At 2 s the factor is 2 * 0.5 = 1, which is color2; at 4 s it is back to 0.
    if (engine::Light2D* l = lightt.get())
        l->color = engine::Color::Lerp(color1, color2, engine::math::PingPong(engine::Time::time() * kRate, 1));
}

}  // namespace vorlan
