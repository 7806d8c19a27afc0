#pragma once
// Turns Box2D's begin/end contact events into enter/stay/exit calls per pair
// of colliders, delivered after the step in the order the pairs first met.
// A collider with several fixtures counts as touching while any fixture does.
#include <box2d/b2_world_callbacks.h>

#include <vector>

#include "Collision2D.h"
#include "PairIndex2D.h"

namespace engine {

class Collider2D;

class ContactTracker2D : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;
    // Overlaps Box2D does not make (neither body dynamic), found afresh each
    // step: BeginSweep forgets the last step's, Overlap marks one pair.
    void BeginSweep();
    void Overlap(Collider2D* a, Collider2D* b);
    void Dispatch();
    // The collider's shapes are gone for good: exits now, pairs dropped.
    void ColliderGone(const Collider2D& c);
    size_t touchingCount() const;

private:
    enum class Phase { Enter, Stay, Exit };
    struct Pair {
        Collider2D* a = nullptr;
        Collider2D* b = nullptr;
        int touching = 0;
        bool swept = false;  // overlapping by the sweep this step
        bool trigger = false;
        bool enteredA = false, enteredB = false;
        bool dead = false;
        b2Contact* contact = nullptr;  // a touching contact, for fresh points
        Vec2 normal;                   // from a towards b
        Vec2 relativeVelocity;         // b's minus a's
        ContactPoint2D points[2];
        int pointCount = 0;
    };
    void Capture(Pair& p, b2Contact* c, bool flipped);
    void DeliverSide(size_t i, bool sideA, Phase phase);
    void Exit(size_t i);
    void Compact();
    Pair& PairFor(Collider2D* a, Collider2D* b);
    static bool Touching(const Pair& p) { return p.touching > 0 || p.swept; }

    std::vector<Pair> pairs_;
    PairIndex2D index_;
    bool anyDead_ = false;
    int depth_ = 0;
};

}  // namespace engine
