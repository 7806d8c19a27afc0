#pragma once
// Steps a renderer's pattern fill through frames: every 1/`fps` seconds the
// "_MainTex" offset moves on by `frameStep`, wrapping after `frames`. At
// `fps` 0 it holds its frame.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace vorlan {

class AnimateUV : public engine::Component {
public:
    float fps = 0;
    int frames = 4;
    engine::Vec2 frameStep{0.25f, 0};
    int frame = 0;

    void Update() override;

private:
    float clock_ = 0;
};

}  // namespace vorlan
