#pragma once
// Box2D makes no contacts between two bodies of which neither is dynamic, yet
// a kinematic beam or a moved trigger must still hear the static and kinematic
// colliders it overlaps. After each step this finds those overlaps for every
// kinematic body's fixtures and hands them to the contact tracker. Static
// against static stays silent: neither can move into the other.
namespace engine {

struct PhysicsWorld2DState;

class TriggerSweep2D {
public:
    static void Run(PhysicsWorld2DState& w);
};

}  // namespace engine
