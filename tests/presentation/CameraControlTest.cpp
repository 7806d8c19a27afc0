// The level camera rig following the mech: creation, the three framing
// modes, the follow point and its floor snaps, and the zones that switch them.
#include <cmath>
#include <optional>

#include "PresentationFixture.h"
#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "presentation/CameraControl.h"
#include "presentation/CameraPlayer.h"
#include "presentation/CameraSet.h"
#include "presentation/CameraShaker.h"

namespace vorlan::test {
namespace {

using engine::Vec3;
constexpr int kFloor = 9, kMech = 8;
constexpr float kStep = 0.02f;
constexpr float kMechHeight = 3;
// Casts meet a box floor on its thin collision skin, just above its face.
constexpr float kSkin = 0.01f;

struct CameraRig : PresentationFixture {
    static inline bool grounded = false;
    engine::Object *mech = nullptr, *follow = nullptr, *rig = nullptr;
    CameraControl* cc = nullptr;

    void SetUp() override {
        PresentationFixture::SetUp();
        world.MakeCurrent();
        grounded = false;
        // Long ground with its top at y 0, and a raised platform (top y 3) over x 8..16.
        Box("Ground", {0, -0.5f}, {200, 1});
        Box("Platform", {12, 2.5f}, {8, 1});
        mech = world.CreateObject("Mech");
        mech->SetTag("Player");
        mech->SetLayer(kMech);
        auto* body = mech->AddComponent<engine::Rigidbody2D>();
        body->gravityScale = 0;
        mech->AddComponent<engine::CapsuleCollider2D>()->size = {1, kMechHeight};
        Put(mech, {3, 5});
        follow = world.CreateObject("Follow");
        CameraPlayer::Register(*mech, 1u << kFloor, [](engine::Object&) { return grounded; });
        Step();
    }
    void TearDown() override {
        CameraPlayer::mech = nullptr;
        CameraPlayer::isGrounded = nullptr;
        PresentationFixture::TearDown();
    }
    void Box(const char* name, engine::Vec2 centre, engine::Vec2 size) {
        auto* o = world.CreateObject(name);
        o->SetLayer(kFloor);
        Put(o, centre);
        o->AddComponent<engine::BoxCollider2D>()->size = size;
    }
    static void Put(engine::Object* o, engine::Vec2 p) { o->transform().SetPosition({p.x, p.y, 0}); }
    static Vec3 At(engine::Object* o) { return o->transform().position(); }

    // The rig with its camera child, as a level holds it.
    template <class Edit>
    void MakeRig(Vec3 at, Edit edit) {
        rig = world.CreateObject("CameraRig");
        rig->SetActive(false);
        rig->transform().SetPosition(at);
        auto* cam = world.CreateObject("Main Camera", &rig->transform());
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        cam->AddComponent<CameraShaker>();
        cc = rig->AddComponent<CameraControl>();
        cc->offset = {1, 0.5f};
        cc->followTransform = follow;
        edit(*cc);
        rig->SetActive(true);
    }
    void MakeRig() { MakeRig({0, 0, 0}, [](CameraControl&) {}); }
    // Fixed frames; returns how many physics steps ran.
    int Steps(int frames) {
        auto before = world.time().fixedStepCount;
        Step(frames, kStep);
        return int(world.time().fixedStepCount - before);
    }
};

// Easing toward a still target: what is left shrinks by (1 - step x rate) each step.
float Eased(float from, float to, float rate, int steps) {
    return to + (from - to) * std::pow(1 - kStep * rate, float(steps));
}

TEST_F(CameraRig, CreationPlacesTheCameraThenPutsTheFollowPointOnTheFloor) {
    engine::LogCapture logs;
    Put(follow, {0, 7});
    MakeRig({-4, 2, 0}, [](CameraControl&) {});
    EXPECT_TRUE(logs.Contains("SHOULD ONLY BE ONE"));
    EXPECT_EQ(cc->floorMask, 1u << kFloor);
    EXPECT_EQ(cc->player.get(), mech);
    EXPECT_EQ(cc->playerTransform.get(), mech);
    Vec3 c = At(rig);
    EXPECT_FLOAT_EQ(c.x, 3 + 1);
    EXPECT_FLOAT_EQ(c.y, 7 + 0.5f);
    EXPECT_FLOAT_EQ(c.z, -10);
    // Not yet: the floor is looked for 0.02 s later.
    EXPECT_FLOAT_EQ(At(follow).y, 7);
    Steps(2);
    EXPECT_NEAR(At(follow).x, 5, 1e-3f);
    EXPECT_NEAR(At(follow).y, 0 + kSkin + kMechHeight / 2, 1e-3f);
}

struct FollowCase {
    const char* name;
    engine::Vec2 mech;
    bool followY = false, snap = false, onGround = false;
    std::optional<engine::Vec2> interest;
    bool stuck = false;
    Vec3 target;       // where the camera heads
    Vec3 rate;         // per axis
    float followAt;    // the follow point's height after the steps
    float hitY = NAN;  // the floor point the grounded snap stored, if any
};

TEST_F(CameraRig, EachModeEasesTowardItsTargetAtItsRate) {
    const float lead = 2, half = kMechHeight / 2, floorY = kSkin + half;  // StartHit's point
    const float platform = 3 + kSkin;
    const FollowCase cases[] = {
        {"level follow keeps the floor height", {10, 6}, false, false, false, {}, false,
         {11, floorY + 0.5f, -10}, {6, 4, 6}, floorY},
        {"followY tracks the mech's height", {10, 6}, true, false, false, {}, false,
         {11, 6.5f, -10}, {6, 4, 6}, 6},
        {"grounded snap onto the platform", {10, 6}, false, true, true, {}, false,
         {11, platform + half + 0.5f, -10}, {6, 4, 6}, platform + half, platform},
        {"no snap while airborne", {10, 6}, false, true, false, {}, false,
         {11, floorY + 0.5f, -10}, {6, 4, 6}, floorY},
        {"no floor below leaves the follow point", {150, 6}, false, true, true, {}, false,
         {151, floorY + 0.5f, -10}, {6, 4, 6}, floorY},
        {"framing with a point of interest", {10, 6}, false, false, false, engine::Vec2{20, 10}, false,
         {15, 8, -10}, {3.6f, 3.6f, 3.6f}, floorY},
        {"locked onto the point", {10, 6}, false, false, false, engine::Vec2{20, 10}, true,
         {20, 10, -14}, {2, 2, 2}, floorY},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        engine::Object* interest = nullptr;
        if (k.interest) {
            interest = world.CreateObject("Boss");
            Put(interest, *k.interest);
        }
        Put(mech, {3, 5});
        MakeRig({0, 0, 0}, [](CameraControl&) {});
        Steps(2);  // the start-up floor test has run
        ASSERT_NEAR(At(follow).y, floorY, 1e-3f);
        cc->followY = k.followY;
        cc->followOnYWhenGrounded = k.snap;
        cc->objectOfInterest = interest;
        cc->stuck = k.stuck;
        cc->stickyDistance = -14;
        grounded = k.onGround;
        Put(mech, k.mech);
        Vec3 from = At(rig);
        int n = Steps(25);
        ASSERT_GT(n, 20);
        Vec3 c = At(rig);
        EXPECT_NEAR(c.x, Eased(from.x, k.target.x, k.rate.x, n), 2e-3f);
        EXPECT_NEAR(c.y, Eased(from.y, k.target.y, k.rate.y, n), 2e-3f);
        EXPECT_NEAR(c.z, Eased(from.z, k.target.z, k.rate.z, n), 2e-3f);
        EXPECT_NEAR(At(follow).y, k.followAt, 1e-3f);
        if (!k.stuck && !k.interest) {
            EXPECT_NEAR(At(follow).x, k.mech.x + lead, 1e-3f);
        }
        if (std::isnan(k.hitY)) {
            EXPECT_EQ(cc->hitPoint, (Vec3{0, 0, 0}));
        } else {
            EXPECT_NEAR(cc->hitPoint.x, k.mech.x + lead, 1e-3f);
            EXPECT_NEAR(cc->hitPoint.y, k.hitY, 1e-3f);
        }
        world.Destroy(rig);
        if (interest) world.Destroy(interest);
        Step();
    }
}

TEST_F(CameraRig, LockedWithoutAPointOfInterestHoldsStill) {
    MakeRig();
    Steps(2);
    cc->stuck = true;
    Put(mech, {30, 8});
    Vec3 from = At(rig);
    Steps(20);
    EXPECT_EQ(At(rig), from);
}

TEST_F(CameraRig, ARigPlacedBeforeTheMechTakesItOnceItExists) {
    CameraPlayer::mech = nullptr;
    MakeRig();
    EXPECT_FALSE(cc->player);
    Vec3 from = At(rig);
    Steps(5);
    EXPECT_EQ(At(rig), from);
    CameraPlayer::Register(*mech, 1u << kFloor, nullptr);
    Steps(5);
    EXPECT_EQ(cc->player.get(), mech);
    EXPECT_EQ(cc->floorMask, 1u << kFloor);
    EXPECT_GT(At(rig).x, from.x);
}

struct ZoneCase {
    const char* name;
    const char* tag;
    bool zoneFollowY, zoneSnap;
    bool takesEffect;
};

TEST_F(CameraRig, ZonesSwitchTheVerticalFollowAndDropTheFollowPointOnTheFloor) {
    const ZoneCase cases[] = {
        {"level zone", "Player", false, true, true},
        {"height zone", "Player", true, false, true},
        {"something else walks in", "Untagged", false, true, false},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        auto* zoneObj = world.CreateObject("CameraZone");
        Put(zoneObj, {12, 6});
        auto* box = zoneObj->AddComponent<engine::BoxCollider2D>();
        box->size = {2, 20};
        box->isTrigger = true;
        auto* zone = zoneObj->AddComponent<CameraSet>();
        zone->followY = k.zoneFollowY;
        zone->followOnYWhenGrounded = k.zoneSnap;
        Put(mech, {2, 6});
        MakeRig({0, 0, 0}, [&](CameraControl& c) {
            c.followY = !k.zoneFollowY;
            c.followOnYWhenGrounded = !k.zoneSnap;
        });
        Steps(6);
        // The zone started before the rig: it finds it through the main camera 0.1 s later.
        EXPECT_EQ(zone->cam.get(), cc);
        mech->SetTag(k.tag);
        float before = At(follow).y;
        Put(mech, {12, 6});  // over the platform, inside the zone
        Steps(2);
        bool followY = k.takesEffect ? k.zoneFollowY : !k.zoneFollowY;
        EXPECT_EQ(cc->followY, followY);
        EXPECT_EQ(cc->followOnYWhenGrounded, k.takesEffect ? k.zoneSnap : !k.zoneSnap);
        float expected = followY ? 6 : k.takesEffect ? 3 + kSkin + kMechHeight / 2 : before;
        EXPECT_NEAR(At(follow).y, expected, 1e-3f);
        mech->SetTag("Player");
        world.Destroy(rig);
        world.Destroy(zoneObj);
        Step();
    }
}

TEST_F(CameraRig, TheMainCameraTemplateIsARigAtFollowingDepth) {
    std::string err;
    auto tmpl = world.LoadTemplate("MainCamera", err);
    ASSERT_TRUE(tmpl) << err;
    auto* root = world.Instantiate(*tmpl);
    ASSERT_NE(root, nullptr);
    // The follow point is no child of the rig, or it would ride along with it.
    auto* follows = root->transform().Find("CameraFollow");
    auto* rigT = root->transform().Find("CameraRig");
    ASSERT_TRUE(follows && rigT);
    engine::Object* o = &rigT->gameObject();
    auto* control = o->GetComponent<CameraControl>();
    ASSERT_NE(control, nullptr);
    auto* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    EXPECT_EQ(cam->transform().parent(), &o->transform());
    auto* shaker = cam->gameObject().GetComponent<CameraShaker>();
    ASSERT_NE(shaker, nullptr);
    EXPECT_GT(shaker->maxAngle, 0);
    EXPECT_GT(shaker->maxOffset, 0);
    EXPECT_EQ(control->followTransform.get(), &follows->gameObject());
    // Levels play at the depth the focus zones and bosses hand back (-15),
    // so the mech and the parallax layers keep one size through a level.
    EXPECT_FLOAT_EQ(control->zDistance, -15);
    EXPECT_FLOAT_EQ(At(o).z, control->zDistance);
    EXPECT_FLOAT_EQ(cam->transform().position().z, control->zDistance);
}

TEST_F(CameraRig, FocusZonesFindTheRigAndItsStartingDepthsAreItsOwn) {
    MakeRig();
    EXPECT_FLOAT_EQ(cc->zDistance, -10);
    EXPECT_FLOAT_EQ(cc->stickyDistance, -20);
    // What a focus zone or a boss does: find the camera by its focus part
    // and lock it onto a point at a depth of its choosing.
    auto* focus = world.FindObjectOfType<CameraFocus>();
    ASSERT_EQ(focus, cc);
    auto* boss = world.CreateObject("Boss");
    Put(boss, {20, 6});
    focus->objectOfInterest = boss;
    focus->stuck = true;
    focus->stickyDistance = -14;
    const Vec3 from = At(rig);
    const int steps = Steps(25);
    EXPECT_NEAR(At(rig).x, Eased(from.x, 20, CameraControl::kStickyRate, steps), 1e-3);
    EXPECT_NEAR(At(rig).z, Eased(from.z, -14, CameraControl::kStickyRate, steps), 1e-3);
    // Released with a new following depth, the rig eases there behind the mech.
    focus->stuck = false;
    focus->objectOfInterest = nullptr;
    focus->zDistance = -15;
    const float z = At(rig).z;
    const int more = Steps(25);
    EXPECT_NEAR(At(rig).z, Eased(z, -15, cc->xSpeed, more), 1e-3);
}

}  // namespace
}  // namespace vorlan::test
