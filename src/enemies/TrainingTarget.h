#pragma once
// A holographic practice target: the mech walks through it, and its
// picture starts to run at the first hit.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace vorlan {

class AnimateUV;

class TrainingTarget : public engine::Component {
public:
    engine::Ref<AnimateUV> animUV;

    static constexpr float kFirstIgnore = 1;
    static constexpr float kIgnoreEvery = 1;
    static constexpr float kHitFps = 7;

    void Awake() override;
    void Start() override;
    void ASD();
    void HurtAction();
};

}  // namespace vorlan
