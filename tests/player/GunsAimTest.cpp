// Keyboard-and-mouse aim on the real mech templates: with fire held, the
// gun arm turns to where the mouse has moved since the press, in 15-degree
// steps, and the shots fly the way the gun points.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "PlayerFixture.h"
#include "common/BulletPooler.h"
#include "platform/input/InputEvent.h"
#include "player/Bullet.h"

namespace vorlan::playertest {
namespace {

constexpr int kScreenW = 1280, kScreenH = 720;

float Degrees(Vec3 v) { return std::atan2(v.y, v.x) * 180 / std::numbers::pi_v<float>; }

class ArmAim : public PlayerFixture {
protected:
    BulletPooler* pool = nullptr;

    void Spawn(const char* mechTemplate) {
        std::string err;
        auto pools = world.LoadTemplate("BulletPool", err);
        ASSERT_TRUE(pools) << err;
        pool = world.Instantiate(*pools)->GetComponent<BulletPooler>();
        auto t = world.LoadTemplate(mechTemplate, err);
        ASSERT_TRUE(t) << err;
        mech = world.Instantiate(*t)->GetComponent<VorlanControl>();
        ASSERT_NE(mech, nullptr);
        body = mech->GetComponent<engine::Rigidbody2D>();
        Events({engine::InputEvent::MakeScreenSize(kScreenW, kScreenH)});
        Step(60);
        ASSERT_TRUE(mech->PCControl);
    }
    // Events for the next frame. A key-up of a key nobody holds opens the
    // frame's input the way the fixture does, so nothing else changes.
    void Events(std::initializer_list<engine::InputEvent> events) {
        Key(engine::Key::F9, false);
        for (const auto& e : events) input.Apply(e);
    }
    void Mouse(float yShare, int button = -1, bool down = false) {
        const engine::Vec2 at{0.7f * kScreenW, yShare * kScreenH};
        if (button < 0) Events({engine::InputEvent::MakeMouseMove(at)});
        else Events({engine::InputEvent::MakeMouseMove(at), engine::InputEvent::MakeMouseButton(button, down)});
    }
    // The direction the gun points: the bone that carries the muzzle.
    float BarrelDegrees() const { return Degrees(mech->gunEnd->transform().parent()->right()); }
    // The newest pistol shot in flight.
    Vec2 LastShotVelocity() const {
        Vec2 v{};
        for (auto& ref : pool->pooledObjects)
            if (ref->activeSelf() && ref->name() == "BulletPistol") v = ref->GetComponent<engine::Rigidbody2D>()->velocity();
        return v;
    }
};

struct AimCase {
    const char* mech;
    float up;  // share of the screen height the mouse moves up after the press
    float degrees;
};

class MouseAim : public ArmAim, public ::testing::WithParamInterface<AimCase> {};

TEST_P(MouseAim, TheArmAndItsShotsFollowTheMouse) {
    const AimCase& c = GetParam();
    Spawn(c.mech);
    Mouse(0.3f, 0, true);  // the press fires and sets the reference height
    Step();
    Mouse(0.3f + c.up);
    Step(40);
    EXPECT_NEAR(mech->angle * 15, c.degrees, 0.05f);
    EXPECT_NEAR(BarrelDegrees(), c.degrees, 0.5f) << "the arm points where the mouse went";
    EXPECT_NEAR(Degrees(mech->gunEnd->transform().right()), c.degrees, 0.5f);
    Step(30);  // the next shot leaves at the settled aim
    const Vec2 v = LastShotVelocity();
    ASSERT_GT(v.Length(), 1.0f);
    EXPECT_NEAR(Degrees({v.x, v.y, 0}), c.degrees, 2.5f) << "within the pistol's spray";
    Mouse(0.3f + c.up, 0, false);
    Step();
}

INSTANTIATE_TEST_SUITE_P(
    BothMechs, MouseAim,
    ::testing::Values(AimCase{"BehemothMech", 0, 0}, AimCase{"BehemothMech", 0.3f, 15},
                      AimCase{"BehemothMech", 0.45f, 30}, AimCase{"BehemothMech", 0.65f, 45},
                      AimCase{"BehemothMech", -0.25f, -15}, AimCase{"PhoenixMech", 0.45f, 30},
                      AimCase{"PhoenixMech", 0.65f, 45}, AimCase{"PhoenixMech", -0.25f, -15}),
    [](const auto& info) {
        return std::string(info.param.mech) + "_" + std::to_string(static_cast<int>(info.param.degrees) + 90);
    });

}  // namespace
}  // namespace vorlan::playertest
