// The Behemoth's second hand steadies its gun: on the real rig the left hand
// stays on the gun's foregrip standing, walking, and aimed up while firing.
#include <gtest/gtest.h>

#include <string>

#include "PlayerFixture.h"
#include "platform/render/VectorArt.h"
#include "player/BehemothIK.h"

namespace vorlan::playertest {
namespace {

class BehemothArm : public PlayerFixture {
protected:
    engine::Transform* hand = nullptr;
    engine::Transform* grip = nullptr;
    void SetUp() override {
        PlayerFixture::SetUp();
        // Must come before the templates are loaded, so that the real art can be found.
        engine::VectorArt::SetAssetRoot(VORLAN_ASSETS);
        std::string err;
        // The bullet pool is created before the mech, so it is there when the gun fires.
        for (const char* name : {"BulletPool", "BehemothMech"}) {
            auto t = world.LoadTemplate(name, err);
            ASSERT_TRUE(t) << err;
            engine::Object* o = world.Instantiate(*t);
            if (std::string(name) == "BehemothMech") {
                o->transform().SetPosition({0, 3, 0});
                mech = o->GetComponent<VorlanControl>();
                body = o->GetComponent<engine::Rigidbody2D>();
            }
        }
        ASSERT_TRUE(mech && body);
        // The mech starts three units up, and 0.6 s lets it land and the arm settle.
        Step(30);
        hand = mech->transform().Find("Rig/Hip/Torso/LeftUpperArm/LeftForearm/LeftHand");
        grip = mech->transform().Find("Rig/Hip/Torso/GunShoulder/Forearm/Foregrip");
        ASSERT_TRUE(hand && grip);
    }
    // Measured in world space, as the two bones hang on different arms.
    float Gap() const { return Vec3::Distance(hand->position(), grip->position()); }
};

TEST_F(BehemothArm, TheLeftHandStaysOnTheForegripHoweverTheGunIsAimed) {
    auto* ik = mech->transform().Find("Rig")->gameObject().GetComponent<BehemothIK>();
    ASSERT_NE(ik, nullptr);
    EXPECT_TRUE(ik->leftIKTarget) << "its target is set on the rig";
    EXPECT_LT(Gap(), 0.1f) << "standing";
    Key(engine::Key::RightArrow, true);
    // Checked each frame, since a hand that slips only during part of the stride would pass a
    // single check at the end.
    for (int i = 0; i < 40; ++i) {
        Step();
        ASSERT_LT(Gap(), 0.1f) << "walking, frame " << i;
    }
    Key(engine::Key::RightArrow, false);
    const Vec3 restingGrip = grip->position();
    mech->angle = 3;  // 45 degrees up, firing
    Key(engine::Key::J, true);
    for (int i = 0; i < 30; ++i) {
        Step();
        // Set again after each frame, so the next one starts aimed up whatever the controls have
        // written.
        mech->angle = 3;
    }
    // Without this the last check could pass with a gun that had not moved at all.
    EXPECT_GT(grip->position().y, restingGrip.y + 0.3f) << "the gun was raised";
    EXPECT_LT(Gap(), 0.1f) << "aimed up, the hand went with the gun";
    Key(engine::Key::J, false);
}

}  // namespace
}  // namespace vorlan::playertest
