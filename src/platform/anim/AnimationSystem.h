#pragma once
// Evaluates the world's animators once per frame in the animation phase
// (after Update, before LateUpdate), in creation order, with the frame's
// scaled time (or unscaled, for animators that ask).
#include <vector>

#include "platform/anim/AnimationLibrary.h"
#include "platform/core/Handle.h"
#include "platform/core/World.h"

namespace engine {

class Animator;

class AnimationSystem : public Subsystem {
public:
    explicit AnimationSystem(World& world);
    void AnimationPhase(World& world) override;

    void Add(Animator& a);
    AnimationLibrary& library();

private:
    World& world_;
    AnimationLibrary library_;
    std::vector<HandleId> animators_;  // weak: destroyed ones drop out
};

}  // namespace engine
