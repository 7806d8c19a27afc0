#pragma once
// Builds a collider's Box2D fixtures on a body, refusing or repairing
// degenerate shapes. Problems are collected in one sentence for one log line.
#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "Collider2D.h"
#include "PhysicsMaterial2D.h"

namespace engine {

class FixtureBuilder2D : public ShapeSink2D {
public:
    FixtureBuilder2D(b2Body& body, const ShapeFrame2D& frame, const Collider2D& owner,
                     PhysicsMaterial2D material, std::vector<b2Fixture*>& out);
    void AddCircle(Vec2 centre, float radius) override;
    void AddPolygon(const Vec2* points, int count) override;
    void AddBox(Vec2 centre, Vec2 size) override;
    void AddEdges(const Vec2* points, int count, bool loop, bool oneSided) override;
    const std::string& problem() const { return problem_; }

private:
    void Report(const std::string& what);
    bool Place(const Vec2* points, int count, std::vector<Vec2>& out);
    void AddConvex(const std::vector<Vec2>& ccw);
    void Make(const b2Shape& shape);

    b2Body* body_;
    ShapeFrame2D frame_;
    const Collider2D* owner_;
    PhysicsMaterial2D material_;
    std::vector<b2Fixture*>* out_;
    std::string problem_;
};

}  // namespace engine
