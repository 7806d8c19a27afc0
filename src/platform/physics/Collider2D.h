#pragma once
// Base of the 2D colliders. A collider follows its object's transform and
// scale; it joins the nearest body on its object or a parent, or gets a static
// body of its own. A disabled collider takes no part in contacts or queries.
#include <cstdint>
#include <string>
#include <vector>

#include "NotCopied.h"
#include "PhysicsTypes2D.h"
#include "ShapeSink2D.h"
#include "platform/core/Component.h"

class b2Body;
class b2Fixture;

namespace engine {

class PhysicsWorld2D;
class Rigidbody2D;

// Where the collider's own space sits on its body: p -> translation + ex*p.x + ey*p.y
// (carries scale, turns and mirroring, e.g. an object turned about y).
struct ShapeFrame2D {
    Vec2 translation;
    Vec2 ex{1, 0};
    Vec2 ey{0, 1};
    Vec2 Apply(Vec2 p) const { return translation + ex * p.x + ey * p.y; }
};

class Collider2D : public Component {
public:
    Vec2 offset;
    bool isTrigger = false;
    std::string sharedMaterial;  // a name from "physics.materials"; empty: the default

    Rigidbody2D* attachedRigidbody() const { return s_->rigidbody; }
    // False while the collider has no usable shape (degenerate data) or is off.
    bool hasShape() const { return !s_->fixtures.empty(); }
    bool OverlapPoint(Vec2 worldPoint) const;

    void OnEnable() override;
    void OnDisable() override;

    // ---- for the physics layer
    virtual void BuildShapes(ShapeSink2D& sink) const = 0;
    // A digest of the shape data; a change rebuilds the shapes at the next step.
    virtual uint64_t ShapeDigest() const;
    const std::vector<b2Fixture*>& fixtures() const { return s_->fixtures; }

protected:
    static uint64_t Mix(uint64_t h, const void* data, size_t bytes);

private:
    friend class PhysicsWorld2D;
    friend class ColliderAttach2D;
    friend class ContactFilter2D;
    friend class ContactTracker2D;
    friend class Physics2DQuery;
    struct State {
        PhysicsWorld2D* phys = nullptr;
        int index = -1;  // in the world's list
        bool pending = false;
        Rigidbody2D* rigidbody = nullptr;
        b2Body* body = nullptr;       // the body the fixtures live on
        b2Body* ownStatic = nullptr;  // when no rigid body holds us
        std::vector<b2Fixture*> fixtures;
        ShapeFrame2D frame;
        uint64_t digest = 0;
        int layer = 0;
        uint32_t knownTransformCount = 0;
        std::string lastProblem;  // logged once until it changes
    };
    NotCopied<State> s_;
};

}  // namespace engine
