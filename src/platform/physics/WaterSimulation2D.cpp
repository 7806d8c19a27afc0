/*
 * Each physics step works out the water's box, gathers the bodies in it, pushes them up or down
 * and compares the new list with the last one to find who crossed the surface or a side. Volume
 * must succeed before Gather runs; now_ is the list being built and inside_ the one kept from the
 * step before. The forces are queued through Rigidbody2D::AddForce and act when the body is next
 * stepped.
 */
#include "WaterSimulation2D.h"

#include <algorithm>
#include <cmath>

#include "BoxCollider2D.h"
#include "PhysicsWorld2D.h"
#include "PhysicsWorld2DState.h"
#include "Rigidbody2D.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Time.h"

namespace engine {

namespace {
const auto reg = RegisterType<WaterSimulation2D>("WaterSimulation2D")
                     .Field("waterDensity", &WaterSimulation2D::waterDensity)
                     .Field("linearDrag", &WaterSimulation2D::linearDrag)
                     .Field("exitSplashScale", &WaterSimulation2D::exitSplashScale)
                     .Field("layerMask", &WaterSimulation2D::layerMask)
                     .Op("SetWaterDensity", &WaterSimulation2D::SetWaterDensity);

struct Collect : b2QueryCallback {
    std::vector<b2Fixture*>* out;
    bool ReportFixture(b2Fixture* f) override {
        out->push_back(f);
        return true;
    }
};
}  // namespace

// Fills lo and hi with the box's world corners, or returns false without setting them. The sides
// stay parallel to the axes, as rotation affects just the centre. A mirrored scale still gives a
// positive size.
bool WaterSimulation2D::Volume(Vec2& lo, Vec2& hi) {
    auto* box = gameObject().GetComponent<BoxCollider2D>();
    std::string problem;
    Vec3 s = transform().lossyScale();
    Vec2 size = box ? Vec2{std::fabs(box->size.x * s.x), std::fabs(box->size.y * s.y)} : Vec2{};
    if (!box) problem = "no BoxCollider2D to hold the water";
    // A box that cannot hold water is reported by the box itself.
    else if (!math::IsFinite(size) || size.x <= 0 || size.y <= 0) return false;
    if (!problem.empty()) {
        // The same problem is logged once, not every step; a good box clears the memory, so a
        // relapse is logged again.
        if (problem != reported_) log::Warn("water \"", gameObject().name(), "\": ", problem, "; no buoyancy");
        reported_ = problem;
        return false;
    }
    reported_.clear();
    Vec3 c = transform().TransformPoint({box->offset.x, box->offset.y, 0});
    lo = {c.x - size.x * 0.5f, c.y - size.y * 0.5f};
    hi = {c.x + size.x * 0.5f, c.y + size.y * 0.5f};
    return true;
}

void WaterSimulation2D::Gather(Vec2 lo, Vec2 hi) {
    now_.clear();
    PhysicsWorld2D& phys = world().GetSubsystem<PhysicsWorld2D>();
    phys.FlushPending();
    // Shared by all water bodies and filled with raw pointers that are used within this call
    // alone, so two calls must not run at the same time.
    static std::vector<b2Fixture*> found;  // reused: a step allocates nothing
    found.clear();
    Collect q;
    q.out = &found;
    b2AABB box;
    box.lowerBound = ToB2(lo);
    box.upperBound = ToB2(hi);
    phys.state().b2.QueryAABB(&q, box);
    uint32_t mask = static_cast<uint32_t>(layerMask);
    for (b2Fixture* f : found) {
        auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
        if (!c || f->IsSensor() || &c->gameObject() == &gameObject()) continue;
        int layer = c->gameObject().layer();
        // A mask of 5 takes layers 0 and 2, and -1 sets all 32 bits. The range check comes first
        // because shifting by a negative number or by 32 is undefined.
        if (layer < 0 || layer > 31 || !((mask >> layer) & 1u)) continue;
        Rigidbody2D* rb = c->attachedRigidbody();
        if (!rb || rb->bodyType != RigidbodyType2D::Dynamic || !rb->simulated || !rb->body()) continue;
        b2AABB a;
        // Computed afresh because the boxes the query used are enlarged, which would make bodies
        // enter early and look taller.
        f->GetShape()->ComputeAABB(&a, f->GetBody()->GetTransform(), 0);
        for (int32 k = 1; k < f->GetShape()->GetChildCount(); ++k) {
            b2AABB more;
            f->GetShape()->ComputeAABB(&more, f->GetBody()->GetTransform(), k);
            a.Combine(more);
        }
        if (a.upperBound.x < lo.x || a.lowerBound.x > hi.x || a.upperBound.y < lo.y || a.lowerBound.y > hi.y) continue;
        // A body has one entry however many colliders it has, or it would be lifted once for each.
        // Colliders spanning 0 to 1 and 1 to 3 merge into 0 to 3; those that miss the water do not
        // count.
        auto same = std::find_if(now_.begin(), now_.end(), [rb](const Held& h) { return h.body.get() == rb; });
        if (same == now_.end()) {
            now_.push_back({Ref<Rigidbody2D>(rb), a.lowerBound.y, a.upperBound.y, a.lowerBound.x, a.upperBound.x});
        } else {
            same->bottom = std::min(same->bottom, a.lowerBound.y), same->top = std::max(same->top, a.upperBound.y);
            same->left = std::min(same->left, a.lowerBound.x), same->right = std::max(same->right, a.upperBound.x);
        }
    }
}

float WaterSimulation2D::SubmergedFraction(const Rigidbody2D& body) const {
    for (const Held& h : inside_)
        if (h.body.get() == &body) {
            // Volume is not const because it keeps reported_. The span is from the last step, but
            // the surface is read now.
            auto* self = const_cast<WaterSimulation2D*>(this);
            Vec2 lo, hi;
            if (!self->Volume(lo, hi)) return 0;
            float span = h.top - h.bottom;
            return span > 0 ? std::clamp((hi.y - h.bottom) / span, 0.0f, 1.0f) : 1.0f;
        }
    return 0;
}

void WaterSimulation2D::FixedUpdate() {
    Vec2 lo, hi;
    if (!Volume(lo, hi)) {
        // Water that loses its box forgets its bodies without sending exit splashes.
        inside_.clear();
        return;
    }
    Gather(lo, hi);
    const float g = std::fabs(world().GetSubsystem<PhysicsWorld2D>().gravity().y);
    for (const Held& h : now_) {
        Rigidbody2D* rb = h.body.get();
        float span = h.top - h.bottom;
        // With the surface at 5, a body from 4 to 6 gives (5 - 4) / 2 = 0.5. A body without height
        // counts as fully under, which avoids dividing by zero.
        float share = span > 0 ? std::clamp((hi.y - h.bottom) / span, 0.0f, 1.0f) : 1.0f;
        float mass = rb->body()->GetMass();
        Vec2 v = rb->velocity();
        // Only up and down: what walks through water keeps the speed its floor gives it.
        float lift = waterDensity * share * mass * g * rb->gravityScale;
        // Both parts scale with mass, so heavy and light bodies move alike. Mass 2, fully under,
        // with gravity 10, density 1 and gravityScale 1, gets a lift of 20, its own weight;
        // sinking at 1 with a drag of 3 adds 6. At density 2 it rests half submerged.
        rb->AddForce({0, lift - v.y * linearDrag * share * mass});
        bool was = std::any_of(inside_.begin(), inside_.end(), [rb](const Held& o) { return o.body.get() == rb; });
        // Sent for a body missing from the last step's list, so one that stays in splashes once.
        if (!was) gameObject().SendMessage("Splash", Vec3{(h.left + h.right) * 0.5f, v.y, (h.right - h.left) * 0.5f});
    }
    for (const Held& o : inside_) {
        Rigidbody2D* rb = o.body.get();
        // The body may have been destroyed since the last step.
        if (!rb) continue;
        bool still = std::any_of(now_.begin(), now_.end(), [rb](const Held& h) { return h.body.get() == rb; });
        // A body that was switched off inside the water did not leave it, so it makes no splash.
        if (!still && rb->isActiveAndEnabled())
            gameObject().SendMessage("Splash", Vec3{(o.left + o.right) * 0.5f, rb->velocity().y * exitSplashScale,
                                                    (o.right - o.left) * 0.5f});
    }
    // Done after both comparisons. Swapping keeps the memory of both lists for reuse, and Gather
    // empties the old one next step.
    std::swap(inside_, now_);
}

}  // namespace engine
