/*
 * Runs ray casts, shape casts, overlaps and point tests against the Box2D world and reports
 * colliders instead of fixtures. Ray uses Box2D's own ray cast; the others gather candidates by
 * bounding box into one shared scratch list and then test each shape exactly. Accept filters
 * candidates by owner, trigger setting and layer mask. Unusable positions, directions or distances
 * give an empty result without a log line.
 */
#include "Physics2DQuery.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

#include "Collider2D.h"
#include "PhysicsWorld2DState.h"
#include "platform/core/Object.h"

namespace engine {
namespace {

struct RayCollect : b2RayCastCallback {
    const PhysicsWorld2DState* w;
    uint32_t mask;
    bool all;
    float length;
    std::vector<RaycastHit2D>* out;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
        Collider2D* c = Physics2DQuery::Accept(*w, f, mask);
        if (!c) return -1;  // pass through
        RaycastHit2D h{c, {p.x, p.y}, {n.x, n.y}, {p.x, p.y}, fraction * length, fraction};
        if (all) {
            out->push_back(h);
            // Keeps the ray at full length, so farther fixtures are still reported.
            return 1;
        }
        // Box2D reports hits in no fixed order, but after the clip below a later hit is never
        // farther than the stored one, so overwriting keeps the nearest.
        if (out->empty()) out->push_back(h);
        else out->front() = h;
        return fraction;  // clip: only nearer hits from now on
    }
};

struct AabbCollect : b2QueryCallback {
    std::vector<b2Fixture*>* out;
    bool ReportFixture(b2Fixture* f) override {
        // Box2D calls this once per matching child shape, so a chain fixture can be listed several
        // times.
        out->push_back(f);
        return true;
    }
};

// Reused between queries so repeated casts do not allocate.
std::vector<b2Fixture*>& Scratch() {
    // One list serves all queries and is emptied on each call, so a query must finish with it
    // before another one starts.
    static std::vector<b2Fixture*> v;
    v.clear();
    return v;
}

bool Usable(Vec2 v) { return math::IsFinite(v) && std::fabs(v.x) < 1e7f && std::fabs(v.y) < 1e7f; }

void Gather(PhysicsWorld2DState& w, const b2AABB& box, std::vector<b2Fixture*>& out) {
    AabbCollect cb;
    cb.out = &out;
    w.b2.QueryAABB(&cb, box);
}

b2AABB ShapeBox(const b2Shape& s, const b2Transform& xf) {
    b2AABB box;
    s.ComputeAABB(&box, xf, 0);
    return box;
}

// One collider can own several fixtures, such as the pieces of a split polygon, yet must be listed
// once. The order of discovery is kept.
void AddUnique(std::vector<Collider2D*>& out, Collider2D* c) {
    if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
}

}  // namespace

Collider2D* Physics2DQuery::Accept(const PhysicsWorld2DState& w, b2Fixture* f, uint32_t mask) {
    auto* c = reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
    if (!c) return nullptr;
    if (f->IsSensor() && !w.settings.queriesHitTriggers) return nullptr;
    int layer = c->gameObject().layer();
    // The range test comes first because shifting a 32-bit value by a negative count or by 32 or
    // more is undefined. Layer 3 passes a mask of 8.
    if (layer < 0 || layer > 31 || !((mask >> layer) & 1u)) return nullptr;
    return c;
}

void Physics2DQuery::Ray(PhysicsWorld2DState& w, Vec2 origin, Vec2 dir, float distance, uint32_t mask, bool all,
                         std::vector<RaycastHit2D>& out) {
    Vec2 d = dir.Normalized();
    // The negated test refuses a NaN distance as well as zero and negative ones. Cast does accept
    // zero, since a shape can already be touching something where it starts.
    if (!Usable(origin) || !math::IsFinite(dir) || d == Vec2{} || !(distance > 0)) return;
    float length = std::min(distance, kInfiniteCast);
    RayCollect cb;
    cb.w = &w;
    cb.mask = mask;
    cb.all = all;
    cb.length = length;
    cb.out = &out;
    Vec2 end = origin + d * length;
    w.b2.RayCast(&cb, {origin.x, origin.y}, {end.x, end.y});
    if (all)
        std::sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
            return a.fraction < b.fraction;
        });
}

RaycastHit2D Physics2DQuery::Cast(PhysicsWorld2DState& w, const b2Shape& shape, Vec2 origin, float angle, Vec2 dir,
                                  float distance, uint32_t mask) {
    RaycastHit2D best;
    Vec2 d = dir.Normalized();
    if (!Usable(origin) || !math::IsFinite(dir) || d == Vec2{} || !(distance >= 0)) return best;
    float length = std::min(distance, kInfiniteCast);
    b2Transform start({origin.x, origin.y}, b2Rot(angle));
    b2Vec2 move{d.x * length, d.y * length};
    b2Transform end({origin.x + move.x, origin.y + move.y}, b2Rot(angle));
    b2AABB swept;
    // The shape does not turn on its way, so the box around its start and end boxes covers the
    // whole path.
    swept.Combine(ShapeBox(shape, start), ShapeBox(shape, end));
    auto& found = Scratch();
    Gather(w, swept, found);
    b2DistanceProxy self;
    self.Set(&shape, 0);
    // Real fractions run from 0 to 1, so the first hit always beats this starting value.
    best.fraction = 2;
    for (b2Fixture* f : found) {
        Collider2D* c = Accept(w, f, mask);
        if (!c) continue;
        const b2Transform& xf = f->GetBody()->GetTransform();
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            // A chain can have many segments; those outside the swept box are skipped before the
            // costlier cast.
            if (!b2TestOverlap(f->GetAABB(child), swept)) continue;
            b2ShapeCastInput in;
            in.proxyA.Set(f->GetShape(), child);
            in.proxyB = self;
            in.transformA = xf;
            in.transformB = start;
            in.translationB = move;
            b2ShapeCastOutput o;
            RaycastHit2D h;
            // b2ShapeCast returns false both for a miss and for shapes that overlap at the start,
            // so the overlap test that follows tells the two apart. On a hit, lambda is the
            // fraction of the move: 0.3 of a length of 10 is a distance of 3.
            if (b2ShapeCast(&o, &in)) {
                h = {c, {o.point.x, o.point.y}, {o.normal.x, o.normal.y}, {}, o.lambda * length, o.lambda};
            } else if (b2TestOverlap(f->GetShape(), child, &shape, 0, xf, start)) {
                h = {c, origin, -d, {}, 0, 0};  // starts in contact
            } else {
                continue;
            }
            if (h.fraction < best.fraction) best = h;
        }
    }
    if (!best.collider) return {};
    if (Vec2::Dot(best.normal, d) > 0) best.normal = -best.normal;  // always against the motion
    // The shape's origin at the moment of contact: from (0, 0) along (1, 0) with distance 3 it is
    // (3, 0).
    best.centroid = origin + d * best.distance;
    return best;
}

void Physics2DQuery::Overlap(PhysicsWorld2DState& w, const b2Shape& shape, Vec2 centre, float angle,
                             uint32_t mask, bool all, std::vector<Collider2D*>& out) {
    if (!Usable(centre) || !std::isfinite(angle)) return;
    b2Transform xf({centre.x, centre.y}, b2Rot(angle));
    auto& found = Scratch();
    b2AABB box = ShapeBox(shape, xf);
    Gather(w, box, found);
    for (b2Fixture* f : found) {
        Collider2D* c = Accept(w, f, mask);
        if (!c) continue;
        for (int32 child = 0; child < f->GetShape()->GetChildCount(); ++child) {
            // Compares bounding boxes first, because the exact test on the next line costs more.
            if (!b2TestOverlap(f->GetAABB(child), box)) continue;
            if (!b2TestOverlap(f->GetShape(), child, &shape, 0, f->GetBody()->GetTransform(), xf)) continue;
            AddUnique(out, c);
            if (!all) return;
            // One touching child is enough for this fixture, so its other children are not tested.
            break;
        }
    }
}

void Physics2DQuery::Point(PhysicsWorld2DState& w, Vec2 p, uint32_t mask, bool all, std::vector<Collider2D*>& out) {
    if (!Usable(p)) return;
    b2AABB box;
    // A tiny box around the point is enough to find candidates; TestPoint makes the exact
    // decision.
    box.lowerBound = {p.x - 1e-4f, p.y - 1e-4f};
    box.upperBound = {p.x + 1e-4f, p.y + 1e-4f};
    auto& found = Scratch();
    Gather(w, box, found);
    for (b2Fixture* f : found) {
        Collider2D* c = Accept(w, f, mask);
        // Box2D's TestPoint is always false for edge and chain shapes, which enclose no area, so a
        // point query never finds an edge collider.
        if (!c || !f->TestPoint({p.x, p.y})) continue;
        AddUnique(out, c);
        if (!all) return;
    }
}

}  // namespace engine
