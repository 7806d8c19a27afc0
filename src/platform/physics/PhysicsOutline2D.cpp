/*
 * Flattens the Box2D shapes of one collider into world-space points for drawing. Each handled
 * shape opens a run, and every point added afterwards raises the count of the newest run, so a run
 * must exist before its first point. Output is only appended, so several colliders can share one
 * buffer until the caller clears it.
 */
#include "PhysicsOutline2D.h"

#include <box2d/b2_body.h>
#include <box2d/b2_chain_shape.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_edge_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>

#include <cmath>

#include "Collider2D.h"

namespace engine {
namespace {

Vec2 ToWorld(const b2Transform& t, const b2Vec2& p) {
    b2Vec2 w = b2Mul(t, p);
    return {w.x, w.y};
}

void Begin(Outline2D& out, bool closed) {
    // The run starts at the current end of the points: with 16 points already stored, first is 16
    // and count grows from 0.
    out.runs.push_back({static_cast<int>(out.points.size()), 0, closed});
}
void Add(Outline2D& out, Vec2 p) {
    out.points.push_back(p);
    ++out.runs.back().count;
}

}  // namespace

void AppendOutline(const Collider2D& collider, Outline2D& out) {
    for (const b2Fixture* f : collider.fixtures()) {
        const b2Body* body = f->GetBody();
        if (!body) continue;
        const b2Transform& t = body->GetTransform();
        const b2Shape* shape = f->GetShape();
        switch (shape->GetType()) {
            case b2Shape::e_polygon: {
                const auto* poly = static_cast<const b2PolygonShape*>(shape);
                Begin(out, true);
                for (int i = 0; i < poly->m_count; ++i) Add(out, ToWorld(t, poly->m_vertices[i]));
                break;
            }
            case b2Shape::e_circle: {
                const auto* c = static_cast<const b2CircleShape*>(shape);
                Begin(out, true);
                constexpr int kSides = 16;
                for (int i = 0; i < kSides; ++i) {
                    float a = 2 * kPi * static_cast<float>(i) / kSides;
                    // The angle stops at 15/16 of a turn, since the closed flag joins the last
                    // point to the first. The offset is added in body space, before the transform.
                    Add(out, ToWorld(t, c->m_p + b2Vec2(c->m_radius * std::cos(a), c->m_radius * std::sin(a))));
                }
                break;
            }
            case b2Shape::e_edge: {
                const auto* e = static_cast<const b2EdgeShape*>(shape);
                Begin(out, false);
                Add(out, ToWorld(t, e->m_vertex1));
                Add(out, ToWorld(t, e->m_vertex2));
                break;
            }
            case b2Shape::e_chain: {
                const auto* c = static_cast<const b2ChainShape*>(shape);
                Begin(out, false);
                // An open run suits looped chains too: Box2D's CreateLoop stores the first vertex
                // again at the end, so a loop of 4 points holds 5.
                for (int i = 0; i < c->m_count; ++i) Add(out, ToWorld(t, c->m_vertices[i]));
                break;
            }
            default: break;
        }
    }
}

}  // namespace engine
