#pragma once
// Hand goals of an animator: each hand is a chain of three parts (upper arm,
// forearm, hand) given by paths under the animator's object. Goals stay set
// until changed; the solve runs after the clips have posed the rig.
#include <array>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {

class AnimatorRig;
class Object;
class World;

enum class IKGoal { LeftHand = 0, RightHand = 1 };

class AnimatorIK {
public:
    // Resolves the chains; their bones get rest slots in `rig` so each frame
    // starts from the animated pose, not last frame's solve.
    void Bind(Object& root, AnimatorRig& rig, const std::vector<std::string>& left,
              const std::vector<std::string>& right);
    bool any() const { return chains_[0].valid || chains_[1].valid; }

    void SetPosition(IKGoal g, Vec3 p);
    void SetWeight(IKGoal g, float w);
    Vec3 Position(World& world, IKGoal g) const;  // the hand itself until a goal is set
    float Weight(IKGoal g) const { return chains_[Index(g)].weight; }
    void Solve(World& world) const;

private:
    struct Chain {
        ObjectRef upper, lower, hand;
        bool valid = false;
        bool goalSet = false;
        Vec3 goal;
        float weight = 0;
    };
    static size_t Index(IKGoal g) { return g == IKGoal::RightHand ? 1 : 0; }
    static void BindChain(Object& root, AnimatorRig& rig, const std::vector<std::string>& paths,
                          const char* field, Chain& out);

    std::array<Chain, 2> chains_;
};

}  // namespace engine
