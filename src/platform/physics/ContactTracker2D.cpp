/*
 * Turns Box2D's contact callbacks, and the trigger overlaps found by a sweep, into enter, stay and
 * exit calls on the components of both objects. The callbacks and the sweep only record state in
 * one Pair per two colliders; Dispatch later walks the pairs and makes the calls. ColliderGone
 * ends a collider's pairs at once. Receivers may change the world during a call, so pairs are
 * reached by index, finished ones are marked dead, and Compact removes them when no delivery is
 * running.
 */
#include "ContactTracker2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "Collider2D.h"
#include "platform/core/Object.h"

namespace engine {
namespace {
// The result may be null, so the callers check it before use.
Collider2D* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider2D*>(f->GetUserData().pointer); }
}  // namespace

void ContactTracker2D::BeginContact(b2Contact* c) {
    Collider2D* ca = ColliderOf(c->GetFixtureA());
    Collider2D* cb = ColliderOf(c->GetFixtureB());
    if (!ca || !cb || ca == cb) return;
    Pair& p = PairFor(ca, cb);
    p.trigger = ca->isTrigger || cb->isTrigger;
    // Colliders can have several fixtures, so `touching` counts contacts, and the first one is
    // captured. A later one is captured only if the earlier captured contact has ended.
    if (p.touching++ == 0 || !p.contact) Capture(p, c, p.a != ca);
}

// Finds or creates the pair. The reference lasts only until the next pair is added, since that may
// move the vector.
ContactTracker2D::Pair& ContactTracker2D::PairFor(Collider2D* ca, Collider2D* cb) {
    int at = index_.Find(ca, cb);
    if (at < 0) {
        at = static_cast<int>(pairs_.size());
        pairs_.push_back(Pair{});
        pairs_.back().a = ca;
        pairs_.back().b = cb;
        index_.Insert(ca, cb, at);
    }
    Pair& p = pairs_[static_cast<size_t>(at)];
    // The slot is reset in place, so its index entry stays valid. Both entered flags start over,
    // and the new meeting brings a new enter.
    if (p.dead) {  // the same colliders meet again after a teardown
        p = Pair{};
        p.a = ca;
        p.b = cb;
    }
    return p;
}

// Call before the Overlap calls of a sweep: pairs not marked again are those whose overlap has
// ended.
void ContactTracker2D::BeginSweep() {
    for (Pair& p : pairs_) p.swept = false;
}

void ContactTracker2D::Overlap(Collider2D* a, Collider2D* b) {
    Pair& p = PairFor(a, b);
    p.trigger = true;  // the sweep only looks for pairs with a trigger
    p.swept = true;
}

void ContactTracker2D::EndContact(b2Contact* c) {
    Collider2D* ca = ColliderOf(c->GetFixtureA());
    Collider2D* cb = ColliderOf(c->GetFixtureB());
    if (!ca || !cb) return;
    int at = index_.Find(ca, cb);
    if (at < 0) return;
    Pair& p = pairs_[static_cast<size_t>(at)];
    // Only lowers the count; the exit call waits for Dispatch. Two fixtures touching and one
    // leaving takes it from 2 to 1, and the pair goes on.
    if (p.touching > 0) --p.touching;
    // Box2D may free the contact after this callback, so the pointer must not be kept.
    if (p.contact == c) p.contact = nullptr;
}

// `flipped` means the contact's fixture A belongs to the pair's b. Normal and velocity are turned
// to run from a to b whichever way Box2D ordered the fixtures.
void ContactTracker2D::Capture(Pair& p, b2Contact* c, bool flipped) {
    p.contact = c;
    if (p.trigger) return;
    b2WorldManifold wm;
    c->GetWorldManifold(&wm);
    int n = c->GetManifold()->pointCount;
    Vec2 normal = flipped ? Vec2{-wm.normal.x, -wm.normal.y} : Vec2{wm.normal.x, wm.normal.y};
    p.normal = normal;
    p.pointCount = n;
    for (int i = 0; i < n; ++i)
        p.points[i] = {{wm.points[i].x, wm.points[i].y}, normal, wm.separations[i]};
    b2Body* ba = (flipped ? c->GetFixtureB() : c->GetFixtureA())->GetBody();
    b2Body* bb = (flipped ? c->GetFixtureA() : c->GetFixtureB())->GetBody();
    // Without contact points the velocities are compared at b's center of mass instead.
    b2Vec2 at = n > 0 ? wm.points[0] : bb->GetWorldCenter();
    b2Vec2 rv = bb->GetLinearVelocityFromWorldPoint(at) - ba->GetLinearVelocityFromWorldPoint(at);
    p.relativeVelocity = {rv.x, rv.y};
}

void ContactTracker2D::DeliverSide(size_t i, bool sideA, Phase phase) {
    Collider2D* self = sideA ? pairs_[i].a : pairs_[i].b;
    Collider2D* other = sideA ? pairs_[i].b : pairs_[i].a;
    Object& o = self->gameObject();
    Collision2D col;
    if (!pairs_[i].trigger) {
        const Pair& p = pairs_[i];
        col.collider = other;
        col.otherCollider = self;
        col.gameObject = &other->gameObject();
        col.rigidbody = other->attachedRigidbody();
        col.relativeVelocity = sideA ? p.relativeVelocity : -p.relativeVelocity;
        col.contactCount = phase == Phase::Exit ? 0 : p.pointCount;
        for (int k = 0; k < col.contactCount; ++k) {
            col.points[k] = p.points[k];
            // The stored normal points from a to b. If b lies above a it is (0, 1), and a receives
            // (0, -1).
            col.points[k].normal = sideA ? -p.normal : p.normal;  // towards the receiver
        }
    }
    // Index loop: a receiver may add components or switch things off.
    for (size_t k = 0; k < o.components().size(); ++k) {
        Component* comp = o.components()[k].get();
        if (!comp->isActiveAndEnabled()) continue;
        bool trig = pairs_[i].trigger;
        switch (phase) {
            case Phase::Enter: trig ? comp->OnTriggerEnter2D(*other) : comp->OnCollisionEnter2D(col); break;
            case Phase::Stay: trig ? comp->OnTriggerStay2D(*other) : comp->OnCollisionStay2D(col); break;
            case Phase::Exit: trig ? comp->OnTriggerExit2D(*other) : comp->OnCollisionExit2D(col); break;
        }
        // Enter and stay stop once the pair is dead. An exit is marked dead beforehand and must
        // still reach the remaining components.
        if (phase != Phase::Exit && pairs_[i].dead) return;  // torn down by the call
    }
}

void ContactTracker2D::Exit(size_t i) {
    Pair& p = pairs_[i];
    // Marked before the calls, so a ColliderGone from inside one skips this pair and no second
    // exit is sent. The entered flags are copied because a call may move the vector.
    p.dead = true;
    anyDead_ = true;
    bool a = p.enteredA, b = p.enteredB;
    ++depth_;
    if (a) DeliverSide(i, true, Phase::Exit);
    if (b) DeliverSide(i, false, Phase::Exit);
    --depth_;
}

// The size is read again each round, so pairs added by a receiver are visited in the same pass.
void ContactTracker2D::Dispatch() {
    ++depth_;
    for (size_t i = 0; i < pairs_.size(); ++i) {
        if (pairs_[i].dead) continue;
        if (!Touching(pairs_[i])) {
            Exit(i);
            continue;
        }
        if (pairs_[i].enteredA || pairs_[i].enteredB) {
            Pair& p = pairs_[i];
            // Contact points and normals change from step to step, so they are read afresh before
            // each stay.
            if (p.contact && !p.trigger) Capture(p, p.contact, p.contact->GetFixtureA()->GetUserData().pointer !=
                                                                   reinterpret_cast<uintptr_t>(p.a));
            DeliverSide(i, true, Phase::Stay);
            if (!pairs_[i].dead) DeliverSide(i, false, Phase::Stay);
            continue;
        }
        // Set before the call: if a's receiver tears the pair down, the exit reaches a, while b,
        // which never heard an enter, gets none.
        pairs_[i].enteredA = true;
        DeliverSide(i, true, Phase::Enter);
        if (pairs_[i].dead) continue;
        pairs_[i].enteredB = true;
        DeliverSide(i, false, Phase::Enter);
    }
    --depth_;
    if (depth_ == 0) Compact();
}

// The collider must still be alive here, because the exit calls hand it to the other side.
void ContactTracker2D::ColliderGone(const Collider2D& c) {
    for (size_t i = 0; i < pairs_.size(); ++i) {
        if (pairs_[i].dead || (pairs_[i].a != &c && pairs_[i].b != &c)) continue;
        Exit(i);
    }
    if (depth_ == 0) Compact();
}

// Removing pairs shifts the later ones down, so the index is rebuilt: with pair 1 of 0, 1, 2 dead,
// pair 2 becomes 1. Hence the depth checks in the callers, as a running loop holds such indices.
void ContactTracker2D::Compact() {
    if (!anyDead_) return;
    anyDead_ = false;
    std::erase_if(pairs_, [](const Pair& p) { return p.dead; });
    index_.Clear();
    for (size_t i = 0; i < pairs_.size(); ++i) index_.Insert(pairs_[i].a, pairs_[i].b, static_cast<int>(i));
}

size_t ContactTracker2D::touchingCount() const {
    size_t n = 0;
    for (const Pair& p : pairs_) n += !p.dead && Touching(p);
    return n;
}

}  // namespace engine
