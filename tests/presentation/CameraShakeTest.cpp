// The main camera's shake from GVars::trauma and the ways trauma is added.
#include <cmath>

#include "PresentationFixture.h"
#include "common/GVars.h"
#include "common/StoredKeys.h"
#include "platform/core/Object.h"
#include "platform/core/Random.h"
#include "platform/core/Transform.h"
#include "presentation/CameraShaker.h"
#include "presentation/CameraTrauma.h"

namespace vorlan::test {
namespace {

using engine::Vec3;

// Fixture whose camera is the child of a rig that stands away from the origin and is rolled 10
// degrees. Poses are measured against the rig, so a shake that forgot the parent would show up as
// a large slide or roll.
struct CameraShake : PresentationFixture {
    engine::Object *rig = nullptr, *cam = nullptr;
    CameraShaker* shaker = nullptr;

    void SetUp() override {
        PresentationFixture::SetUp();
        world.MakeCurrent();
        // trauma is global and outlives the world, so it is cleared here and again in TearDown to
        // keep one test's shake out of the next.
        GVars::trauma = 0;
        rig = world.CreateObject("CameraRig");
        rig->transform().SetPositionAndRotation({4, 2, -10}, engine::Quat::Euler(0, 0, 10));
        cam = world.CreateObject("Main Camera", &rig->transform());
        shaker = cam->AddComponent<CameraShaker>();
        shaker->maxAngle = 0.5f;
        shaker->maxOffset = 0.4f;
    }
    void TearDown() override {
        GVars::trauma = 0;
        PresentationFixture::TearDown();
    }
    struct Pose {
        Vec3 slide;
        float roll;  // degrees, signed
    };
    // One frame with the random draws fixed by the seed.
    Pose Frame(float trauma, uint64_t seed = 7) {
        GVars::trauma = trauma;
        engine::Random::Seed(seed);
        Step();
        // Undoing the rig's rotation first leaves the shake alone, without the rig's own 10
        // degrees.
        engine::Quat rel = rig->transform().rotation().Inverse() * cam->transform().rotation();
        float roll = rel.EulerAngles().z;
        // Brings angles above 180 back to a signed value: 357 becomes -3. Unsigned, a small
        // negative roll could not be compared with a scaled one.
        if (roll > 180) roll -= 360;
        return {cam->transform().position() - rig->transform().position(), roll};
    }
};

TEST_F(CameraShake, RollGrowsWithTheSquareOfTraumaAndOffsetLinearly) {
    keys::ScreenShake.Set(1);
    EXPECT_EQ(shaker->myParent.get(), rig);
    EXPECT_EQ(shaker->angleMult, 20);
    const Pose full = Frame(1);
    // The scaling checks below would pass with a camera that never moved, so this seed must first
    // give a visible roll and slide.
    ASSERT_GT(std::abs(full.roll), 0.01f);
    ASSERT_GT(std::abs(full.slide.x) + std::abs(full.slide.y), 0.01f);
    // maxAngle 0.5 times angleMult 20 caps the roll at 10 degrees for trauma 1.
    EXPECT_LE(std::abs(full.roll), 0.5f * 20 + 1e-3f);
    EXPECT_LE(std::abs(full.slide.x), 0.4f + 1e-5f);
    EXPECT_LE(std::abs(full.slide.y), 0.4f + 1e-5f);
    EXPECT_FLOAT_EQ(full.slide.z, 0);
    // 0.5 gives a quarter of the roll and half the offset; 3 (piled-up hits) is unbounded.
    for (float t : {0.0f, 0.25f, 0.5f, 3.0f}) {
        SCOPED_TRACE(t);
        Pose p = Frame(t);
        // Frame reseeds with the same number, so only trauma differs from the full pose. At trauma
        // 3 the roll is nine times as large, at most 90 degrees, which still stays clear of the
        // wrap at 180.
        EXPECT_NEAR(p.roll, full.roll * t * t, 2e-3f * (1 + t * t));
        EXPECT_NEAR(p.slide.x, full.slide.x * t, 1e-4f);
        EXPECT_NEAR(p.slide.y, full.slide.y * t, 1e-4f);
    }
}

TEST_F(CameraShake, EachFrameShakesAnew) {
    keys::ScreenShake.Set(1);
    Pose a = Frame(1, 1), b = Frame(1, 2);
    EXPECT_NE(a.slide.x, b.slide.x);
    EXPECT_NE(a.roll, b.roll);
}

TEST_F(CameraShake, WithTheOptionOffTheCameraSitsExactlyOnTheRig) {
    // Of the values tried in this file only a stored 1 shakes; an absent key and 2 both count as
    // off.
    for (int stored : {-1, 0, 2}) {  // -1: never written
        SCOPED_TRACE(stored);
        engine::Prefs::DeleteAll();
        if (stored >= 0) keys::ScreenShake.Set(stored);
        Frame(2);
        EXPECT_EQ(cam->transform().position(), rig->transform().position());
        EXPECT_EQ(cam->transform().rotation(), rig->transform().rotation());
    }
}

TEST_F(CameraShake, TheCameraFollowsTheRigAsItMoves) {
    keys::ScreenShake.Set(1);
    rig->transform().SetPosition({30, -1, -15});
    Pose p = Frame(0);
    EXPECT_EQ(p.slide, (Vec3{0, 0, 0}));
    EXPECT_NEAR(p.roll, 0, 1e-3f);
    EXPECT_EQ(cam->transform().position(), (Vec3{30, -1, -15}));
}

struct KickCase {
    float cap, amount, before, after;
};

TEST_F(CameraShake, CappedKicksAddBelowTheCapAndResetAtOrAboveIt) {
    // The cap is compared with the trauma before the kick, not with the sum: 0.4 is under 0.5, so
    // 0.3 is added and 0.7 results. At 0.5 or above the trauma is replaced by the amount, even
    // when that lowers it, as from 2.0 to 0.3.
    const KickCase kicks[] = {
        {0.5f, 0.3f, 0.0f, 0.3f}, {0.5f, 0.3f, 0.4f, 0.7f}, {0.5f, 0.3f, 0.6f, 0.3f},
        {0.5f, 0.3f, 0.5f, 0.3f}, {0.4f, 0.4f, 0.39f, 0.79f}, {0.1f, 0.3f, 2.0f, 0.3f},
    };
    for (const auto& k : kicks) {
        SCOPED_TRACE(testing::Message() << k.cap << "/" << k.amount << " at " << k.before);
        GVars::trauma = k.before;
        trauma::Kick(k.cap, k.amount);
        EXPECT_FLOAT_EQ(GVars::trauma, k.after);
    }
    // Nudge adds 0.1 while trauma is low, but at 0.2 it sets 0.15, a different value from the step
    // it adds.
    for (auto [before, after] : {std::pair{0.0f, 0.1f}, {0.15f, 0.25f}, {0.2f, 0.15f}}) {
        GVars::trauma = before;
        trauma::Nudge();
        EXPECT_FLOAT_EQ(GVars::trauma, after) << before;
    }
    GVars::trauma = 0.9f;
    trauma::Add(0.3f);
    EXPECT_FLOAT_EQ(GVars::trauma, 1.2f);
}

}  // namespace
}  // namespace vorlan::test
