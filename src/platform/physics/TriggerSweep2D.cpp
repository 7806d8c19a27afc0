/*
 * Goes through the enabled kinematic bodies and asks the world which fixtures lie near each of
 * their shapes. Query sorts out the pairs that cannot count, tests the rest exactly and reports
 * them to the tracker, after one BeginSweep per run.
 */
#include "TriggerSweep2D.h"

#include <box2d/box2d.h>

#include "Collider2D.h"
#include "PhysicsWorld2DState.h"

namespace engine {
namespace {

Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }

// A shape such as a chain has many children, so each pair of children is tested until one
// overlaps.
bool Overlaps(b2Fixture* a, b2Fixture* b) {
    const b2Transform& ta = a->GetBody()->GetTransform();
    const b2Transform& tb = b->GetBody()->GetTransform();
    for (int i = 0; i < a->GetShape()->GetChildCount(); ++i)
        for (int j = 0; j < b->GetShape()->GetChildCount(); ++j)
            if (b2TestOverlap(a->GetShape(), i, b->GetShape(), j, ta, tb)) return true;
    return false;
}

// Collects, for one fixture of a kinematic body, the still fixtures its box meets.
class Query : public b2QueryCallback {
public:
    Query(PhysicsWorld2DState& w, b2Fixture* self) : w_(w), self_(self) {}
    // Returning true keeps the query going, also for skipped fixtures. Two kinematic bodies find
    // each other from both sides, so the tracker can get a pair twice.
    bool ReportFixture(b2Fixture* other) override {
        b2Body* ob = other->GetBody();
        if (ob == self_->GetBody() || ob->GetType() == b2_dynamicBody || !ob->IsEnabled()) return true;
        if (!self_->IsSensor() && !other->IsSensor()) return true;  // solid pairs of still bodies never touch
        Collider2D* a = ColliderOf(self_);
        Collider2D* b = ColliderOf(other);
        if (!a || !b || a == b || !w_.filter.Collides(*a, *b)) return true;
        // The query compares Box2D's enlarged boxes, so a near miss gets this far.
        if (Overlaps(self_, other)) w_.tracker.Overlap(a, b);
        return true;
    }

private:
    PhysicsWorld2DState& w_;
    b2Fixture* self_;
};

}  // namespace

void TriggerSweep2D::Run(PhysicsWorld2DState& w) {
    w.tracker.BeginSweep();
    for (b2Body* body = w.b2.GetBodyList(); body; body = body->GetNext()) {
        // A disabled body has no boxes in the broad phase, and GetAABB below needs them.
        if (body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            Query q(w, f);
            for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) w.b2.QueryAABB(&q, f->GetAABB(i));
        }
    }
}

}  // namespace engine
