/*
 * Checks how poses combine through parent links, how reparenting treats them, and how objects and
 * components are looked up. Each test that needs objects builds a small world of its own and reads
 * results straight after the calls, without running a frame. Poses are compared with a tolerance,
 * links and lookups by pointer.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"

namespace enginetest {
namespace {

// The tolerance is absolute and applies to each component, to absorb rounding in the rotation
// maths.
void ExpectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Transforms, WorldPoseComposesThroughParents) {
    World w;
    Object* p = w.CreateObject("p");
    Object* c = w.CreateObject("c", &p->transform());
    p->transform().SetPosition({10, 0, 0});
    p->transform().SetLocalEulerAngles({0, 0, 90});
    p->transform().SetLocalScale({2, 2, 1});
    c->transform().SetLocalPosition({1, 0, 0});
    // Scale comes first, then rotation, then translation: (1,0,0) doubles to (2,0,0), turns 90
    // degrees about z to (0,2,0) and shifts by (10,0,0) to (10,2,0).
    ExpectNear(c->transform().position(), {10, 2, 0});
    ExpectNear(c->transform().lossyScale(), {2, 2, 1});
    ExpectNear(p->transform().InverseTransformPoint(c->transform().position()), {1, 0, 0});
    EXPECT_NEAR(c->transform().eulerAngles().z, 90, 1e-3);
}

TEST(Transforms, SetParentKeepsWorldPoseOrLocalValues) {
    World w;
    Object* p = w.CreateObject("p");
    p->transform().SetPosition({5, 5, 0});
    Object* a = w.CreateObject("a");
    a->transform().SetPosition({1, 1, 0});
    // With true the world position stays and the local one is recomputed: 1 - 5 = -4. With false,
    // as for b below, the local (1,1,0) stays and the world position becomes (6,6,0).
    a->transform().SetParent(&p->transform(), true);
    ExpectNear(a->transform().position(), {1, 1, 0});
    ExpectNear(a->transform().localPosition(), {-4, -4, 0});
    Object* b = w.CreateObject("b");
    b->transform().SetPosition({1, 1, 0});
    b->transform().SetParent(&p->transform(), false);
    ExpectNear(b->transform().position(), {6, 6, 0});
    EXPECT_EQ(p->transform().GetChild(1), &b->transform());
    b->transform().SetSiblingIndex(0);
    EXPECT_EQ(p->transform().GetChild(0), &b->transform());
    // Leaving out the second argument keeps the world pose, so b stays at (6,6,0).
    b->transform().SetParent(nullptr);
    EXPECT_EQ(p->transform().childCount(), 1);
    ExpectNear(b->transform().position(), {6, 6, 0});
}

TEST(Transforms, EulerReadsComeBackInZeroTo360) {
    for (float z : {-90.0f, 0.0f, 45.0f, 300.0f, 359.5f, 720.0f}) {
        float e = Quat::Euler(0, 0, z).EulerAngles().z;
        EXPECT_GE(e, 0.0f);
        EXPECT_LT(e, 360.0f);
        // DeltaAngle compares modulo a full turn, so -90 may read back as 270 and 720 as 0.
        EXPECT_NEAR(math::DeltaAngle(e, z), 0.0f, 1e-2f) << z;
    }
    Vec3 e = Quat::Euler(30, 60, 10).EulerAngles();
    ExpectNear(e, {30, 60, 10}, 1e-2f);
}

TEST(Transforms, ParentCannotBecomeItsOwnDescendant) {
    World w;
    Object* a = w.CreateObject("a");
    Object* b = w.CreateObject("b", &a->transform());
    // This would close a loop, and any walk up the parents would never end. The call is refused
    // and both links stay as they were.
    a->transform().SetParent(&b->transform());
    EXPECT_EQ(a->transform().parent(), nullptr);
    EXPECT_EQ(b->transform().parent(), &a->transform());
}

TEST(Lookups, ByNameTagTypeAndPathSkipInactive) {
    World w;
    // Added to the settings before SetTag uses it, as tags come from that list.
    w.settings().tags.push_back("Enemy");
    Object* a = w.CreateObject("Spawn");
    Object* b = w.CreateObject("Grunt");
    b->SetTag("Enemy");
    Object* c = w.CreateObject("Arm", &b->transform());
    c->AddComponent<Recorder>();
    EXPECT_EQ(w.Find("Spawn"), a);
    EXPECT_EQ(w.FindWithTag("Enemy"), b);
    EXPECT_EQ(b->GetComponentInChildren<Recorder>(), c->GetComponent<Recorder>());
    // The upward search begins at the object itself, so Arm finds its own component.
    EXPECT_EQ(c->GetComponentInParent<Recorder>(), c->GetComponent<Recorder>());
    EXPECT_EQ(b->transform().Find("Arm"), &c->transform());
    // Plain lookups now miss Arm; those given true still find it.
    c->SetActive(false);
    EXPECT_EQ(b->GetComponentInChildren<Recorder>(), nullptr);
    EXPECT_NE(b->GetComponentInChildren<Recorder>(true), nullptr);
    EXPECT_EQ(w.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_NE(w.FindObjectOfType<Recorder>(true), nullptr);
    a->SetActive(false);
    EXPECT_EQ(w.Find("Spawn"), nullptr);
}

}  // namespace
}  // namespace enginetest
