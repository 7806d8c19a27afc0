/*
 * Bends up to two arms towards goal positions after the clips have posed the rig. Bind looks up
 * the parts of both chains once and keeps handles to them; the setters store a goal and a weight
 * per hand, and Solve resolves the handles again and passes the arm to TwoBoneIK. Bind has to run
 * after AnimatorRig::Bind, which clears all slots, and before AnimatorPose::Prepare, which sizes
 * its buffers by the slot count.
 */
#include "AnimatorIK.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/AnimatorRig.h"
#include "platform/anim/TwoBoneIK.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace engine {

void AnimatorIK::Bind(Object& root, AnimatorRig& rig, const std::vector<std::string>& left,
                      const std::vector<std::string>& right) {
    BindChain(root, rig, left, "leftHandChain", chains_[0]);
    BindChain(root, rig, right, "rightHandChain", chains_[1]);
}

void AnimatorIK::BindChain(Object& root, AnimatorRig& rig, const std::vector<std::string>& paths,
                           const char* field, Chain& out) {
    // Cleared first and set again only on the last line, so each early return leaves this hand
    // switched off. Goal and weight are not touched and survive a new Bind.
    out.valid = false;
    if (paths.empty()) return;
    if (paths.size() != 3) {
        log::Warn("Animator on \"", root.name(), "\": ", field,
                  " needs three paths (upper arm, forearm, hand); hand IK off");
        return;
    }
    Transform* t[3];
    for (size_t i = 0; i < 3; ++i) {
        t[i] = paths[i].empty() ? &root.transform() : root.transform().Find(paths[i]);
        if (!t[i]) {
            log::Warn("Animator on \"", root.name(), "\": ", field, "[", i, "]: no part \"", paths[i],
                      "\"; hand IK off");
            return;
        }
    }
    out.upper = ObjectRef(&t[0]->gameObject());
    out.lower = ObjectRef(&t[1]->gameObject());
    out.hand = ObjectRef(&t[2]->gameObject());
    // Slots are added only once all three parts were found, so a broken chain leaves the rig as it
    // was.
    rig.AddRotationSlot(t[0]->gameObject());
    rig.AddRotationSlot(t[1]->gameObject());
    out.valid = true;
}

void AnimatorIK::SetPosition(IKGoal g, Vec3 p) {
    // A NaN or infinite goal is dropped and the last good one stays in force.
    if (!math::IsFinite(p)) return;
    Chain& c = chains_[Index(g)];
    c.goal = p;
    c.goalSet = true;
}

void AnimatorIK::SetWeight(IKGoal g, float w) {
    if (std::isfinite(w)) chains_[Index(g)].weight = std::clamp(w, 0.0f, 1.0f);
}

Vec3 AnimatorIK::Position(World& world, IKGoal g) const {
    const Chain& c = chains_[Index(g)];
    if (c.goalSet) return c.goal;
    // With no goal, an unbound chain or a destroyed hand yields the zero vector.
    Object* hand = c.valid ? world.ResolveObject(c.hand.id()) : nullptr;
    return hand ? hand->transform().position() : Vec3{};
}

void AnimatorIK::Solve(World& world) const {
    for (const Chain& c : chains_) {
        // A weight alone is not enough: without a set goal the arm would be pulled to a point
        // nobody asked for.
        if (!c.valid || !c.goalSet || !(c.weight > 0)) continue;
        Object* u = world.ResolveObject(c.upper.id());
        Object* l = world.ResolveObject(c.lower.id());
        Object* h = world.ResolveObject(c.hand.id());
        // A destroyed part skips only this hand; the other one is still solved.
        if (!u || !l || !h) continue;
        TwoBoneIK::Apply(u->transform(), l->transform(), h->transform(), c.goal, c.weight);
    }
}

}  // namespace engine
