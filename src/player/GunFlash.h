#pragma once
// A pooled shot effect (muzzle flash, cannon explosion): each time it is
// shown it hides itself again after `lifetime` seconds, which hands it back
// to its pool.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Light2D;
}

namespace vorlan {

class GunFlash : public engine::Component {
public:
    float lifetime = 0.06f;  // s
    // Seconds over which its light dies away; 0 keeps it lit until hidden
    // (an explosion's flash is short, its smoke lingers after it).
    float lightFade = 0;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void TurnOff();

private:
    engine::Ref<engine::Light2D> light_;
    float lit_ = 0;       // the light's own intensity
    float shown_ = 0;     // seconds since shown
};

}  // namespace vorlan
