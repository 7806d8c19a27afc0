/*
 * Gives static access to the current world's 2D queries and settings. Queries check circle and box
 * sizes first, then call Ready, which flushes pending work and returns the state that
 * Physics2DQuery searches. An unusable size logs a warning and gives an empty result. The
 * single-result forms return a default hit or null when nothing is found. Settings and ignore
 * rules go straight to the world without that flush.
 */
#include "Physics2D.h"

#include <cmath>

#include "Physics2DQuery.h"
#include "PhysicsWorld2D.h"
#include "PhysicsWorld2DState.h"
#include "platform/core/Log.h"

namespace engine {
namespace {
// Looks the world up on each call instead of keeping a reference, so a query runs against
// whichever world is current at that moment.
PhysicsWorld2DState& Ready() {
    PhysicsWorld2D& w = Physics2D::World();
    w.FlushPending();
    return w.state();
}

bool SizeOk(Vec2 size) {
    if (math::IsFinite(size) && size.x > 0 && size.y > 0 && size.x < 1e6f && size.y < 1e6f) return true;
    log::Warn("physics: query box size (", size.x, ", ", size.y, ") is not usable; no result");
    return false;
}
bool RadiusOk(float r) {
    if (std::isfinite(r) && r > 0 && r < 1e6f) return true;
    log::Warn("physics: query radius ", r, " is not usable; no result");
    return false;
}

b2CircleShape Circle(float r) {
    b2CircleShape s;
    s.m_radius = r;
    return s;
}
b2PolygonShape Box(Vec2 size) {
    b2PolygonShape s;
    // SetAsBox takes half extents, so a size of (2, 1) is passed as 1 and 0.5.
    s.SetAsBox(size.x * 0.5f, size.y * 0.5f);
    return s;
}
Collider2D* First(const std::vector<Collider2D*>& v) { return v.empty() ? nullptr : v.front(); }
}  // namespace

PhysicsWorld2D& Physics2D::World() { return World::Current()->GetSubsystem<PhysicsWorld2D>(); }

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    // Being static, the list is shared by all calls, so raycasts must not run on two threads at
    // once. The hit is returned by value because the next call clears the list.
    static std::vector<RaycastHit2D> one;  // reused: the common query allocates nothing
    one.clear();
    Physics2DQuery::Ray(Ready(), origin, direction, distance, layerMask, false, one);
    return one.empty() ? RaycastHit2D{} : one.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    std::vector<RaycastHit2D> out;
    Physics2DQuery::Ray(Ready(), origin, direction, distance, layerMask, true, out);
    return out;
}

RaycastHit2D Physics2D::CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, uint32_t layerMask) {
    // Refused before Ready is called, so a bad radius does not cause a flush.
    if (!RadiusOk(radius)) return {};
    return Physics2DQuery::Cast(Ready(), Circle(radius), origin, 0, direction, distance, layerMask);
}

RaycastHit2D Physics2D::BoxCast(Vec2 origin, Vec2 size, float angleDeg, Vec2 direction, float distance,
                                uint32_t layerMask) {
    // The angle is tested here because Physics2DQuery::Cast does not check it, whereas Overlap
    // rejects a non-finite angle itself. Unlike a bad size, a bad angle gives no warning.
    if (!SizeOk(size) || !std::isfinite(angleDeg)) return {};
    return Physics2DQuery::Cast(Ready(), Box(size), origin, angleDeg * kDeg2Rad, direction, distance, layerMask);
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    // With the all flag off the search stops at the first match in Box2D's tree order, which says
    // nothing about which collider is on top or nearest.
    Physics2DQuery::Point(Ready(), point, layerMask, false, out);
    return First(out);
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    Physics2DQuery::Point(Ready(), point, layerMask, true, out);
    return out;
}

Collider2D* Physics2D::OverlapCircle(Vec2 centre, float radius, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    // A refused radius leaves the list empty, so First returns null. The angle is 0 because
    // turning a circle about its centre changes nothing.
    if (RadiusOk(radius)) Physics2DQuery::Overlap(Ready(), Circle(radius), centre, 0, layerMask, false, out);
    return First(out);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 centre, float radius, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    if (RadiusOk(radius)) Physics2DQuery::Overlap(Ready(), Circle(radius), centre, 0, layerMask, true, out);
    return out;
}

Collider2D* Physics2D::OverlapBox(Vec2 centre, Vec2 size, float angleDeg, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    if (SizeOk(size))
        Physics2DQuery::Overlap(Ready(), Box(size), centre, angleDeg * kDeg2Rad, layerMask, false, out);
    return First(out);
}

std::vector<Collider2D*> Physics2D::OverlapBoxAll(Vec2 centre, Vec2 size, float angleDeg, uint32_t layerMask) {
    std::vector<Collider2D*> out;
    if (SizeOk(size))
        Physics2DQuery::Overlap(Ready(), Box(size), centre, angleDeg * kDeg2Rad, layerMask, true, out);
    return out;
}

void Physics2D::IgnoreCollision(Collider2D* a, Collider2D* b, bool ignore) {
    // A null on either side makes this a no-op, and the getter below answers false for it.
    if (a && b) World().IgnoreCollision(*a, *b, ignore);
}
bool Physics2D::GetIgnoreCollision(const Collider2D* a, const Collider2D* b) {
    return a && b && World().GetIgnoreCollision(*a, *b);
}
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) { World().IgnoreLayerCollision(a, b, ignore); }
bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return World().GetIgnoreLayerCollision(a, b); }
uint32_t Physics2D::GetLayerCollisionMask(int layer) { return World().GetLayerCollisionMask(layer); }
Vec2 Physics2D::gravity() { return World().gravity(); }
void Physics2D::SetGravity(Vec2 g) { World().SetGravity(g); }
bool Physics2D::queriesHitTriggers() { return World().queriesHitTriggers(); }
void Physics2D::SetQueriesHitTriggers(bool on) { World().SetQueriesHitTriggers(on); }
void Physics2D::SyncTransforms() { World().SyncTransforms(); }

}  // namespace engine
