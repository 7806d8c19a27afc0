/*
 * Keeps the lists of registered bodies and colliders in line with a b2World and steps it.
 * Colliders that are new, lose their body or may have a nearer one are not attached at once; they
 * wait on a pending list that SyncTransforms flushes before anything else. All of this works on
 * one PhysicsWorld2DState, which the helpers for bodies, attachment and the trigger sweep also
 * receive. Contacts gathered while stepping reach game code only at the end of Step.
 */
#include "PhysicsWorld2D.h"

#include "Collider2D.h"
#include "ColliderAttach2D.h"
#include "PhysicsWorld2DState.h"
#include "Rigidbody2D.h"
#include "Rigidbody2DSync.h"
#include "TriggerSweep2D.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace engine {

// Members initialise in declaration order, so the settings are read before the b2World takes its
// gravity and the filter its matrix. The b2World keeps plain pointers to the filter and tracker,
// so this object must stay at one address.
PhysicsWorld2DState::PhysicsWorld2DState(World& w, PhysicsWorld2D& o)
    : world(w),
      owner(o),
      settings(PhysicsSettings2D::FromProject(w.settings())),
      b2(ToB2(settings.gravity)),
      filter(settings.matrix) {
    b2.SetContactFilter(&filter);
    b2.SetContactListener(&tracker);
}

PhysicsWorld2D::PhysicsWorld2D(World& world) : state_(std::make_unique<PhysicsWorld2DState>(world, *this)) {}

PhysicsWorld2D::~PhysicsWorld2D() {
    // Components that outlive us (never in a normal teardown) must not keep our bodies.
    for (Collider2D* c : state_->colliders) c->s_.v = {};
    for (Rigidbody2D* rb : state_->bodies) rb->s_.v = {};
}

World& PhysicsWorld2D::world() const { return state_->world; }
const PhysicsSettings2D& PhysicsWorld2D::settings() const { return state_->settings; }

void PhysicsWorld2D::ReloadSettings() {
    // Replaces the whole struct, so values set at run time through SetGravity,
    // SetQueriesHitTriggers or IgnoreLayerCollision are lost.
    state_->settings = PhysicsSettings2D::FromProject(state_->world.settings());
    state_->b2.SetGravity(ToB2(state_->settings.gravity));
    for (Collider2D* c : state_->colliders) MarkPending(*c);  // materials and matrix may differ
}

Vec2 PhysicsWorld2D::gravity() const { return state_->settings.gravity; }

void PhysicsWorld2D::SetGravity(Vec2 g) {
    if (!math::IsFinite(g)) {
        log::Warn("physics: gravity (", g.x, ", ", g.y, ") is not finite; ignored");
        return;
    }
    state_->settings.gravity = g;
    state_->b2.SetGravity(ToB2(g));
}

bool PhysicsWorld2D::queriesHitTriggers() const { return state_->settings.queriesHitTriggers; }
void PhysicsWorld2D::SetQueriesHitTriggers(bool on) { state_->settings.queriesHitTriggers = on; }

void PhysicsWorld2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (!LayerMatrix2D::Valid(a) || !LayerMatrix2D::Valid(b)) {
        log::Warn("physics: IgnoreLayerCollision(", a, ", ", b, "): layers are 0..31; ignored");
        return;
    }
    state_->settings.matrix.Set(a, b, !ignore);
    // Box2D keeps contacts that already exist until they are flagged for filtering, so the
    // fixtures on either layer are refiltered to make the new mask count for them.
    for (Collider2D* c : state_->colliders)
        if (c->s_->layer == a || c->s_->layer == b)
            for (b2Fixture* f : c->s_->fixtures) f->Refilter();
}

bool PhysicsWorld2D::GetIgnoreLayerCollision(int a, int b) const {
    // A layer outside 0..31 never collides, so asking about layer 32 answers true.
    return !state_->settings.matrix.Collides(a, b);
}

uint32_t PhysicsWorld2D::GetLayerCollisionMask(int layer) const { return state_->settings.matrix.Mask(layer); }

void PhysicsWorld2D::IgnoreCollision(Collider2D& a, Collider2D& b, bool ignore) {
    // Only live colliders: the pair is forgotten when either goes away.
    if (!a.s_->phys || !b.s_->phys || &a == &b) return;
    state_->filter.SetIgnored(&a, &b, ignore);
    // One side is enough: a contact between the two is listed on both bodies, so refiltering the
    // fixtures of a reaches it.
    for (b2Fixture* f : a.s_->fixtures) f->Refilter();
}

bool PhysicsWorld2D::GetIgnoreCollision(const Collider2D& a, const Collider2D& b) const {
    return state_->filter.IsIgnored(&a, &b);
}

PhysicsMaterial2D PhysicsWorld2D::Material(std::string_view name) const {
    if (name.empty()) return state_->settings.defaultMaterial;
    auto it = state_->settings.materials.find(name);
    if (it != state_->settings.materials.end()) return it->second;
    log::Warn("physics: unknown material \"", name, "\" (settings physics.materials); the default used");
    return state_->settings.defaultMaterial;
}

void PhysicsWorld2D::AddBody(Rigidbody2D& rb) {
    auto& s = rb.s_.v;
    s.index = static_cast<int>(state_->bodies.size());
    state_->bodies.push_back(&rb);
    Rigidbody2DSync::Create(*state_, rb);
    // Colliders below now belong to this body (or a nearer one).
    std::vector<Collider2D*>& below = state_->scratchBelow;
    below.clear();
    rb.gameObject().GetComponentsInChildren<Collider2D>(below);
    // Colliders not registered with this world are skipped; AddCollider marks them when they
    // register.
    for (Collider2D* c : below)
        if (c->s_->phys == this) MarkPending(*c);
    below.clear();
}

void PhysicsWorld2D::RemoveBody(Rigidbody2D& rb) {
    auto& s = rb.s_.v;
    std::vector<Collider2D*>& held = state_->scratchHeld;  // Detach edits s.attached
    held.assign(s.attached.begin(), s.attached.end());
    // Detaching comes before Destroy because destroying a b2Body also destroys its fixtures, which
    // the colliders still list. Marking them pending lets the next flush attach them anew.
    for (Collider2D* c : held) {
        ColliderAttach2D::Detach(*state_, *c);
        MarkPending(*c);
    }
    held.clear();
    Rigidbody2DSync::Destroy(*state_, rb);
    auto& list = state_->bodies;
    // Removes in constant time by moving the last entry into the gap: taking slot 1 of 4 puts the
    // entry from slot 3 there and sets its index to 1. A body that is not in its recorded slot
    // leaves the list untouched.
    if (s.index >= 0 && static_cast<size_t>(s.index) < list.size() && list[static_cast<size_t>(s.index)] == &rb) {
        list[static_cast<size_t>(s.index)] = list.back();
        list[static_cast<size_t>(s.index)]->s_->index = s.index;
        list.pop_back();
    }
    // Must follow the swap, which writes the old index back when rb is itself the last entry.
    s.index = -1;
}

void PhysicsWorld2D::AddCollider(Collider2D& c) {
    c.s_->index = static_cast<int>(state_->colliders.size());
    state_->colliders.push_back(&c);
    MarkPending(c);
}

void PhysicsWorld2D::RemoveCollider(Collider2D& c) {
    auto& s = c.s_.v;
    ColliderAttach2D::Detach(*state_, c);
    // The list holds plain pointers, so a removed collider must not stay on it; the flag spares
    // the search when it was never queued.
    if (s.pending) std::erase(state_->pending, &c);
    s.pending = false;
    state_->filter.Forget(&c);
    auto& list = state_->colliders;
    if (s.index >= 0 && static_cast<size_t>(s.index) < list.size() && list[static_cast<size_t>(s.index)] == &c) {
        list[static_cast<size_t>(s.index)] = list.back();
        list[static_cast<size_t>(s.index)]->s_->index = s.index;
        list.pop_back();
    }
    s.index = -1;
    state_->tracker.ColliderGone(c);  // last: the calls may switch more things off
}

void PhysicsWorld2D::MarkPending(Collider2D& c) {
    // The flag keeps a collider on the list at most once, however many changes ask for it before
    // the next flush.
    if (c.s_->pending) return;
    c.s_->pending = true;
    state_->pending.push_back(&c);
}

void PhysicsWorld2D::FlushPending() {
    // Index loop: attaching never adds to the list, but stay safe.
    for (size_t i = 0; i < state_->pending.size(); ++i) {
        Collider2D* c = state_->pending[i];
        // Cleared before attaching, so a mark made during Attach would queue the collider again
        // and this same loop would reach it.
        c->s_->pending = false;
        if (c->s_->index >= 0) ColliderAttach2D::Attach(*state_, *c);
    }
    state_->pending.clear();
}

// Attaching first gives the later passes current fixtures. Bodies are synced before colliders, and
// a body whose mass is still flagged dirty after the collider pass is synced a second time.
void PhysicsWorld2D::SyncTransforms() {
    FlushPending();
    for (Rigidbody2D* rb : state_->bodies) Rigidbody2DSync::SyncData(*rb);
    for (Collider2D* c : state_->colliders) ColliderAttach2D::Sync(*state_, *c);
    for (Rigidbody2D* rb : state_->bodies)
        if (rb->s_->massDirty) Rigidbody2DSync::SyncData(*rb);
}

void PhysicsWorld2D::Step(float dt) {
    // A zero, negative, NaN or infinite dt skips the whole step, so no transforms are synced and
    // no contact calls go out.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    state_->lastDt = dt;
    SyncTransforms();
    for (Rigidbody2D* rb : state_->bodies) Rigidbody2DSync::PreStep(*rb, dt);
    state_->b2.Step(dt, state_->settings.velocityIterations, state_->settings.positionIterations);
    for (Rigidbody2D* rb : state_->bodies) Rigidbody2DSync::PostStep(*rb);
    // The sweep marks overlaps in the tracker, so it must run before Dispatch. Dispatch comes last
    // because b2World is locked during its Step and cannot create or destroy bodies then; by now
    // game code may do so, and the poses are written back.
    TriggerSweep2D::Run(*state_);
    state_->tracker.Dispatch();
}

void PhysicsWorld2D::FixedStep(World& world) { Step(world.time().fixedDeltaTime); }

size_t PhysicsWorld2D::bodyCount() const { return static_cast<size_t>(state_->b2.GetBodyCount()); }
size_t PhysicsWorld2D::touchingPairCount() const { return state_->tracker.touchingCount(); }

}  // namespace engine
