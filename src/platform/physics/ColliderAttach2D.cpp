/*
 * Keeps each collider's Box2D fixtures on a suitable body and in the right place on it. Attach
 * chooses the body, either the nearest rigid body up the parent chain or a new static one, and
 * Build then makes the fixtures from the collider's shape data. Sync compares the layer, transform
 * count and shape digest stored at the last build with the current ones, and does only the work
 * the difference calls for. All of this state sits in the collider itself, and a rigid body is
 * told through its massDirty flag when its fixtures change.
 */
#include "ColliderAttach2D.h"

#include <cmath>

#include "FixtureBuilder2D.h"
#include "PhysicsWorld2D.h"
#include "PhysicsWorld2DState.h"
#include "Rigidbody2D.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"

namespace engine {
namespace {
// Counterclockwise by `a` radians: a quarter turn takes (1, 0) to (0, 1).
Vec2 Rotate(Vec2 v, float a) {
    float c = std::cos(a), s = std::sin(a);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}
bool Near(Vec2 a, Vec2 b, float tol) { return std::fabs(a.x - b.x) < tol && std::fabs(a.y - b.y) < tol; }
// Loose enough that float noise of a body far from the origin never rebuilds.
bool SameFrame(const ShapeFrame2D& a, const ShapeFrame2D& b, Vec2 bodyPos) {
    // The allowance grows with distance because float steps do: at (1000, 1000) it is about
    // 0.0021. The axes keep a fixed 1e-4, since they do not depend on position.
    float tol = 1e-4f + 1e-6f * (std::fabs(bodyPos.x) + std::fabs(bodyPos.y));
    return Near(a.translation, b.translation, tol) && Near(a.ex, b.ex, 1e-4f) && Near(a.ey, b.ey, 1e-4f);
}

// A sleeping body never meets a static shape that comes to it: Box2D skips
// pairs with no awake, moving body. Bodies under a static shape that was
// made or moved there are woken so their contacts and triggers report.
class WakeUnder : public b2QueryCallback {
public:
    // Matches by bounding box, so a body merely close by may be woken too. Returning true keeps
    // the query going to the next fixture.
    bool ReportFixture(b2Fixture* f) override {
        b2Body* b = f->GetBody();
        if (b->GetType() != b2_staticBody && !b->IsAwake()) b->SetAwake(true);
        return true;
    }
};
void WakeBodiesUnder(b2World& world, b2Body& body) {
    WakeUnder wake;
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext())
        for (int i = 0; i < f->GetShape()->GetChildCount(); ++i) world.QueryAABB(&wake, f->GetAABB(i));
}
}  // namespace

BodyPose2D ColliderAttach2D::PoseOf(const Transform& t) {
    // The angle of the object's x axis as seen in the plane, so objects turned
    // about y (facing left) keep a meaningful body angle.
    Vec3 p = t.position();
    // An object turned half a turn about y has its x axis at (-1, 0), which gives a body angle of
    // half a turn.
    Vec3 x = t.rotation() * Vec3{1, 0, 0};
    return {{p.x, p.y}, std::atan2(x.y, x.x)};
}

// Starts at the collider's own object. A Rigidbody2D without a Box2D body is passed over and the
// search goes on to the parent.
Rigidbody2D* ColliderAttach2D::NearestBody(const Collider2D& c) {
    for (const Transform* t = &c.transform(); t; t = t->parent())
        if (auto* rb = t->gameObject().GetComponent<Rigidbody2D>(); rb && rb->body()) return rb;
    return nullptr;
}

// Expresses the collider's origin and axes in body space by undoing the body's position and angle;
// scale and mirroring stay in the axes. For an object turned half a turn about y, ex comes out as
// (1, 0) and ey as (0, -1).
ShapeFrame2D ColliderAttach2D::FrameOn(const Collider2D& c, const BodyPose2D& body) {
    const Transform& t = c.transform();
    ShapeFrame2D f;
    Vec2 origin = t.position().xy() - body.position;
    f.translation = Rotate(origin, -body.angle);
    f.ex = Rotate(t.TransformVector({1, 0, 0}).xy(), -body.angle);
    f.ey = Rotate(t.TransformVector({0, 1, 0}).xy(), -body.angle);
    return f;
}

void ColliderAttach2D::DestroyFixtures(Collider2D& c) {
    auto& s = c.s_.v;
    if (s.body)
        for (b2Fixture* f : s.fixtures) s.body->DestroyFixture(f);
    s.fixtures.clear();
}

void ColliderAttach2D::Build(PhysicsWorld2DState& w, Collider2D& c) {
    auto& s = c.s_.v;
    // The old fixtures must go first, as the builder fills the same list. The values stored next
    // are what Sync compares against.
    DestroyFixtures(c);
    s.digest = c.ShapeDigest();
    s.layer = c.gameObject().layer();
    s.knownTransformCount = c.transform().changeCount();
    const Transform& holder = s.rigidbody ? s.rigidbody->transform() : c.transform();
    s.frame = FrameOn(c, PoseOf(holder));
    FixtureBuilder2D builder(*s.body, s.frame, c, w.owner.Material(c.sharedMaterial), s.fixtures);
    c.BuildShapes(builder);
    // Logged only when the text changes, so a collider rebuilt each step does not flood the log. A
    // good build clears it, and the same problem is then reported anew.
    if (builder.problem() != s.lastProblem) {
        s.lastProblem = builder.problem();
        if (!s.lastProblem.empty())
            log::Warn("physics: ", c.type().name, " on '", c.gameObject().name(), "': ", s.lastProblem);
    }
    if (s.rigidbody) s.rigidbody->s_->massDirty = true;
}

void ColliderAttach2D::Attach(PhysicsWorld2DState& w, Collider2D& c) {
    auto& s = c.s_.v;
    // Makes Attach repeatable: a collider that already has a body leaves it before a new one is
    // chosen.
    Detach(w, c);
    s.rigidbody = NearestBody(c);
    if (s.rigidbody) {
        s.body = s.rigidbody->body();
        s.rigidbody->s_->attached.push_back(&c);
    } else {
        BodyPose2D pose = PoseOf(c.transform());
        if (!math::IsFinite(pose.position) || !std::isfinite(pose.angle)) {
            log::Warn("physics: ", c.type().name, " on '", c.gameObject().name(),
                      "': position is not finite; placed at the origin");
            pose = {};
        }
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = ToB2(pose.position);
        def.angle = pose.angle;
        s.ownStatic = w.b2.CreateBody(&def);
        s.body = s.ownStatic;
    }
    Build(w, c);
    if (s.ownStatic) WakeBodiesUnder(w.b2, *s.ownStatic);
}

// Fixtures are destroyed while their body still exists, and only then the static body. A rigid
// body outlives this and just drops the collider from its list.
void ColliderAttach2D::Detach(PhysicsWorld2DState& w, Collider2D& c) {
    auto& s = c.s_.v;
    DestroyFixtures(c);
    if (s.ownStatic) w.b2.DestroyBody(s.ownStatic);
    if (s.rigidbody) {
        std::erase(s.rigidbody->s_->attached, &c);
        s.rigidbody->s_->massDirty = true;
    }
    s.ownStatic = nullptr;
    s.body = nullptr;
    s.rigidbody = nullptr;
}

void ColliderAttach2D::Sync(PhysicsWorld2DState& w, Collider2D& c) {
    auto& s = c.s_.v;
    if (!s.body) return;
    if (s.layer != c.gameObject().layer()) {
        s.layer = c.gameObject().layer();
        for (b2Fixture* f : s.fixtures) f->Refilter();
    }
    // The count also changes when a whole rigid body moves with its colliders. The frame relative
    // to the body then stays the same, and SameFrame below avoids the rebuild.
    bool moved = s.knownTransformCount != c.transform().changeCount();
    uint64_t digest = c.ShapeDigest();
    if (!moved && s.digest == digest) return;
    s.knownTransformCount = c.transform().changeCount();
    const Transform& holder = s.rigidbody ? s.rigidbody->transform() : c.transform();
    BodyPose2D pose = PoseOf(holder);
    if (!math::IsFinite(pose.position) || !std::isfinite(pose.angle)) return;  // the body logs it
    // A static body follows its collider, so a plain move or turn needs no new fixtures; a change
    // of scale alters the frame and does.
    if (s.ownStatic && moved) s.ownStatic->SetTransform(ToB2(pose.position), pose.angle);
    if (s.digest != digest || !SameFrame(s.frame, FrameOn(c, pose), pose.position)) Build(w, c);
    if (s.ownStatic) WakeBodiesUnder(w.b2, *s.ownStatic);
}

}  // namespace engine
