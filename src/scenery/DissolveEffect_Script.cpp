/*
 * Update writes currentY to the material and then advances it, until it reaches max.
 * DissolveTrigger rewinds it to 0, and Update resumes from there.
 */
#include "scenery/DissolveEffect_Script.h"

#include "platform/core/Registry.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/render/Material.h"

namespace vorlan {

static const auto kDissolveEffectType = engine::RegisterType<DissolveEffect_Script>("DissolveEffect_Script")
                                            .Field("dissolvingMaterial", &DissolveEffect_Script::dissolvingMaterial)
                                            .Field("speed", &DissolveEffect_Script::speed)
                                            .Field("max", &DissolveEffect_Script::max)
                                            .Field("currentY", &DissolveEffect_Script::currentY)
                                            .Field("startTime", &DissolveEffect_Script::startTime)
                                            .Op("DissolveTrigger", &DissolveEffect_Script::DissolveTrigger);

void DissolveEffect_Script::DissolveTrigger() {
    // There is no separate running flag: dropping below a positive max is what reopens the sweep
    // in Update.
    currentY = 0;
    startTime = engine::Time::time();
}

void DissolveEffect_Script::Update() {
    if (currentY < max) {
        // With no material named, the write is skipped but currentY still advances.
        if (!dissolvingMaterial.empty())
            engine::Material::Shared(dissolvingMaterial)->SetFloat("_DissolveY", currentY);
        // Advanced after the write, so a sweep with max 1 and steps of 0.4 writes 0, 0.4 and 0.8,
        // then stops at 1.2.
        currentY += engine::Time::deltaTime() * speed;
    }
    if (engine::Input::GetKeyDown(engine::Key::DownArrow)) DissolveTrigger();
}

}  // namespace vorlan
