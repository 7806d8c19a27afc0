/*
 * Keeps the ids of the world's animators and, once per animation phase, resolves each one and
 * evaluates it with its chosen delta time. Ids that no longer resolve are skipped and then
 * removed.
 */
#include "AnimationSystem.h"

#include <algorithm>

#include "platform/anim/AnimRendererColors.h"
#include "platform/anim/Animator.h"

namespace engine {

AnimationSystem::AnimationSystem(World& world) : world_(world) { AnimRendererColors::InstallIfNone(); }

void AnimationSystem::Add(Animator& a) {
    if (std::find(animators_.begin(), animators_.end(), a.id()) == animators_.end())
        animators_.push_back(a.id());
}

AnimationLibrary& AnimationSystem::library() {
    library_.SetAssetRoot(world_.assetRoot());
    return library_;
}

void AnimationSystem::AnimationPhase(World& world) {
    const TimeState& time = world.time();
    bool dropped = false;
    // By index: event handlers may create animators, which append here.
    for (size_t i = 0; i < animators_.size(); ++i) {
        auto* a = static_cast<Animator*>(world.ResolveComponent(animators_[i]));
        if (!a) {
            dropped = true;
            continue;
        }
        float dt = a->unscaledTime ? time.unscaledDeltaTime : time.deltaTime;
        // An animator disabled this frame gets one last pose, without events, if its object is
        // still active.
        if (a->isActiveAndEnabled())
            a->Evaluate(dt, true);
        else if (a->TakeFinalPass(time.frameCount) && a->gameObject().activeInHierarchy())
            a->Evaluate(dt, false);
    }
    // Removal waits until the loop is done, since erasing inside it would shift the indices.
    if (dropped)
        std::erase_if(animators_, [&](HandleId id) { return world.ResolveComponent(id) == nullptr; });
}

}  // namespace engine
