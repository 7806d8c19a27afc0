/*
 * Checks the light 3D side of physics: loose pieces pushed by explosions or dropped on a ground,
 * and rays that pick colliders. Pieces are bodies whose speed is read directly after an impulse or
 * whose resting place is read after some frames. The picking tests need no frames, since rays are
 * cast straight after the objects are placed.
 */
#include "PhysicsTestWorld.h"
#include "platform/physics/Collider3D.h"
#include "platform/physics/Physics3D.h"
#include "platform/physics/Rigidbody3D.h"

namespace physicstest {
namespace {

class Debris : public PhysicsWorldTest {
protected:
    Rigidbody3D* Piece(Vec3 at) {
        Object* o = world.CreateObject("Piece");
        o->transform().SetPosition(at);
        auto* rb = o->AddComponent<Rigidbody3D>();
        // Off by default here, so a test that wants a fall has to turn it on.
        rb->useGravity = false;
        return rb;
    }
};

TEST_F(Debris, ExplosionFallsOffToZeroAtTheRadius) {
    struct Case {
        Vec3 at;
        float upwards;
        float speed;  // expected, impulse 10 on mass 1
        float minUp;
    };
    // Strength falls in a straight line with distance: 10 * (1 - 1/4) = 7.5 and 10 * (1 - 2/4) =
    // 5. In the last case the centre is lowered by 2, so the push points along (2, 2) and its
    // upward part is 5 * 0.707 = 3.54. The speed stays 5 because the falloff still uses the real
    // distance of 2.
    const Case cases[] = {
        {{1, 0, 0}, 0, 7.5f, 0},   // a quarter of the radius away
        {{2, 0, 0}, 0, 5.0f, 0},   // half way
        {{4, 0, 0}, 0, 0.0f, 0},   // at the radius
        {{9, 0, 0}, 0, 0.0f, 0},   // beyond
        {{2, 0, 0}, 2, 5.0f, 3.5f},  // the lowered centre throws it up
    };
    for (const Case& c : cases) {
        Rigidbody3D* p = Piece(c.at);
        p->AddExplosionForce(10, {0, 0, 0}, 4, c.upwards, ForceMode3D::Impulse);
        EXPECT_NEAR(p->velocity.Length(), c.speed, 1e-4f);
        EXPECT_GE(p->velocity.y, c.minUp);
        world.Destroy(&p->gameObject());
    }
    // Carries out the destructions queued in the loop.
    Frames(1);
}

TEST_F(Debris, FallsToTheGroundPlaneOrTheLevelFloorAndGoesAfterItsLifetime) {
    Ground(0);  // 2D floor on layer 9 with its top at 0
    // The 2D floor is 40 wide and ends at x -20, so this piece can only be stopped by its own
    // plane at -3.
    Rigidbody3D* onPlane = Piece({-30, 5, 2});
    onPlane->useGravity = true;
    onPlane->useGroundPlane = true;
    onPlane->groundY = -3;
    Rigidbody3D* onFloor = Piece({0, 5, 2});
    onFloor->useGravity = true;
    // Bit 9 selects the layer that Ground uses by default.
    onFloor->groundMask = 1u << 9;
    onFloor->lifetime = 2.5f;
    onFloor->AddTorque({0, 0, 1}, ForceMode3D::Impulse);
    // Two seconds: long enough for both falls, yet short of the 2.5 s lifetime, so onFloor may
    // still be read.
    Frames(100);
    EXPECT_NEAR(onPlane->transform().position().y, -3 + onPlane->radius, 0.05f);
    EXPECT_NEAR(onFloor->transform().position().y, onFloor->radius, 0.05f);
    // Landing on a 2D floor must not pull the piece onto the plane z 0.
    EXPECT_EQ(onFloor->transform().position().z, 2);
    EXPECT_GT(Quat::Angle(onFloor->transform().rotation(), Quat::Identity()), 1);  // it spun
    // Taken while the object still lives. Afterwards the reference tells whether it is gone, which
    // the raw pointer cannot.
    ObjectRef floorPiece(&onFloor->gameObject());
    Frames(30);
    EXPECT_FALSE(floorPiece);  // 2.5 s are up
}

class Picking : public PhysicsWorldTest {
protected:
    // A test camera at z -10 looking along +z with a 90 degree view: screen
    // point (u, v) in -1..1 maps to the ray through (u, v, 1) in camera space.
    static Ray3D ScreenRay(float u, float v) { return {{0, 0, -10}, Vec3{u, v, 1}.Normalized()}; }
    // The layer defaults to 0; the mask cases need the two spheres on different ones.
    Object* Planet(const char* name, Vec3 at, float r, int layer = 0) {
        Object* o = world.CreateObject(name);
        o->transform().SetPosition(at);
        o->SetLayer(layer);
        o->AddComponent<SphereCollider3D>()->radius = r;
        return o;
    }
};

TEST_F(Picking, RayReturnsTheNearestObjectOnTheMask) {
    Object* near = Planet("Near", {0, 0, 0}, 1, 8);
    Object* far = Planet("Far", {0, 0, 10}, 3, 9);
    Object* box = world.CreateObject("Station");
    box->transform().SetPosition({5, 0, 0});
    box->transform().SetEulerAngles({0, 45, 0});
    box->AddComponent<BoxCollider3D>()->size = {2, 2, 2};
    struct Case {
        const char* name;
        Ray3D ray;
        uint32_t mask;
        Object* expected;
        float distance;
    };
    // From z -10 the near sphere's surface is 10 - 1 = 9 away and the far one's 20 - 3 = 17. The
    // box is turned by 45 degrees, so its edge points at the ray, half a diagonal or 1.41 before
    // its centre: 10 - 1.41 = 8.59.
    const Case cases[] = {
        {"centre: the near sphere", ScreenRay(0, 0), kAllLayers, near, 9},
        {"centre, near one masked out", ScreenRay(0, 0), 1u << 9, far, 17},
        {"the box, corner first", {{5, 0, -10}, {0, 0, 1}}, kAllLayers, box, 10 - std::sqrt(2.0f)},
        {"empty sky", ScreenRay(0.9f, 0.9f), kAllLayers, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared inside the loop so that a miss is checked against an untouched record, not the
        // previous case's hit.
        RaycastHit3D hit;
        bool any = Physics3D::Raycast(c.ray, 1000, c.mask, hit);
        EXPECT_EQ(any, c.expected != nullptr);
        EXPECT_EQ(hit.gameObject, c.expected);
        if (c.expected) {
            EXPECT_NEAR(hit.distance, c.distance, 1e-3f);
        }
    }
    // Takes effect for the next ray without a frame in between, and the sphere behind is found.
    near->SetActive(false);
    RaycastHit3D hit;
    ASSERT_TRUE(Physics3D::Raycast(ScreenRay(0, 0), 1000, kAllLayers, hit));
    EXPECT_EQ(hit.gameObject, far);
}

}  // namespace
}  // namespace physicstest
