// The on-screen controls in the shipped levels, played by touch on both mechs:
// the mech the level start makes (and brings back after a death) answers the
// scene's stick and buttons.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "ShippedScene.h"
#include "common/BulletPooler.h"
#include "common/StoredKeys.h"
#include "enemies/EnemyHealth.h"
#include "flow/Tutorial.h"
#include "platform/ui/Button.h"
#include "platform/app/UiBridge.h"
#include "platform/core/Object.h"
#include "platform/input/InputEvent.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"
#include "player/UIButtons.h"

namespace vorlan::playertest {
namespace {

using engine::Vec2;

constexpr int kSecond = 60;
constexpr int kScreenW = 1480, kScreenH = 720;

class TouchInLevel : public ::testing::TestWithParam<std::tuple<const char*, const char*>>, protected ShippedScene {
protected:
    void SetUp() override {
        OpenGame("touch");
        if (HasFatalFailure()) return;
        keys::VorlanType.Set(std::get<1>(GetParam()));
        world.GetSubsystem<engine::UISystem>().SetScreenSize({kScreenW, kScreenH});
        Event(engine::InputEvent::MakeScreenSize(kScreenW, kScreenH));
        ASSERT_TRUE(world.LoadSceneNow(std::get<0>(GetParam())));
        Play(3 * kSecond);  // the beam-in and landing
        mech = world.FindObjectOfType<VorlanControl>();
        ASSERT_NE(mech, nullptr);
        // Touch play: Semicolon, then a tap on the empty middle of the screen
        // brings the controls back.
        Event(engine::InputEvent::MakeKey(engine::Key::Semicolon, true));
        Play(1);
        Event(engine::InputEvent::MakeKey(engine::Key::Semicolon, false));
        Play(1);
        ASSERT_FALSE(mech->PCControl);
        Event(engine::InputEvent::MakeTouch(engine::InputEventType::TouchDown, 9, {kScreenW * 0.55f, kScreenH * 0.5f}));
        Play(1);
        Event(engine::InputEvent::MakeTouch(engine::InputEventType::TouchUp, 9, {kScreenW * 0.55f, kScreenH * 0.5f}));
        Play(1);
        // The training shows its controls lesson by lesson: all of them, here.
        if (auto* lessons = world.FindObjectOfType<TutorialText>()) {
            lessons->nextButton->Press();
            while (lessons->index < 10) lessons->NextText(1);
            Play(1);
        }
    }
    void Event(const engine::InputEvent& e) {
        if (!begun_) input.BeginFrame();
        begun_ = true;
        input.Apply(e);
    }
    // Frames fed the way the app feeds them: events, then the interface, then the frame.
    void Play(int frames) {
        for (int i = 0; i < frames; ++i) {
            if (!begun_) input.BeginFrame();
            input.EndEvents(kDt);
            engine::FeedInterface(world, input);
            world.Frame(kDt);
            begun_ = false;
        }
    }
    engine::Object* Control(const char* name) const {
        engine::Object* canvas = world.Find("ControlsCanvas");
        if (!canvas) return nullptr;
        for (engine::Transform* t : canvas->transform().children())
            if (t->gameObject().name() == name) return &t->gameObject();
        return nullptr;
    }
    Vec2 Centre(const char* name) const {
        engine::Object* o = Control(name);
        if (!o) {
            ADD_FAILURE() << "no " << name;
            return {};
        }
        return o->GetComponent<engine::RectTransform>()->screenRect().center();
    }
    void Finger(engine::InputEventType type, int finger, Vec2 at) {
        Event(engine::InputEvent::MakeTouch(type, finger, at));
    }
    // Holds the stick pushed by `push` (fractions of the screen) for `frames`.
    void HoldStick(Vec2 push, int frames) {
        const Vec2 at = Centre("MoveStick");
        const Vec2 to = at + Vec2{push.x * kScreenW, push.y * kScreenH};
        Finger(engine::InputEventType::TouchDown, 1, at);
        Play(1);
        Finger(engine::InputEventType::TouchMove, 1, to);
        Play(frames);
        Finger(engine::InputEventType::TouchUp, 1, to);
        Play(1);
    }
    int LiveBullets() const {
        int n = 0;
        if (BulletPooler* pool = BulletPooler::SharedInstance)
            for (const engine::ObjectRef& r : pool->pooledObjects)
                if (engine::Object* o = r.get(); o && o->activeSelf() && o->name().rfind("Bullet", 0) == 0) ++n;
        return n;
    }
    Vec2 Pos() const { return mech->transform().position().xy(); }
    bool Phoenix() const { return std::string(std::get<1>(GetParam())) == "Phoenix"; }

    // Walk right by the stick, jump (and for the Phoenix hover) by pushing it
    // up, fire from the shoot button and switch guns from the switch button.
    void PlayEverything() {
        const Vec2 start = Pos();
        HoldStick({0.1f, 0}, kSecond);
        EXPECT_GT(Pos().x - start.x, 4) << "a second of stick to the right walks the mech right";

        Play(kSecond / 2);
        ASSERT_TRUE(mech->IsGrounded());
        const float ground = Pos().y;
        float top = ground;
        const Vec2 stick = Centre("MoveStick");
        Finger(engine::InputEventType::TouchDown, 1, stick);
        Play(1);
        Finger(engine::InputEventType::TouchMove, 1, stick + Vec2{0, 0.2f * kScreenH});
        for (int i = 0; i < kSecond * 3 / 2; ++i) {
            Play(1);
            top = std::max(top, Pos().y);
        }
        EXPECT_GT(top - ground, 1) << "the stick pushed up jumps";
        if (Phoenix()) {
            EXPECT_LT(mech->hoverTimer, 1) << "the Phoenix spends hover fuel while the stick stays up";
            EXPECT_GT(Pos().y - ground, 1) << "and still hangs in the air";
        }
        Finger(engine::InputEventType::TouchUp, 1, stick + Vec2{0, 0.2f * kScreenH});
        Play(2 * kSecond);

        const Vec2 shoot = Centre("ShootButton");
        Finger(engine::InputEventType::TouchDown, 2, shoot);
        Play(kSecond / 2);
        EXPECT_GT(LiveBullets(), 0) << "the shoot button fires";
        Finger(engine::InputEventType::TouchUp, 2, shoot);
        Play(1);

        const bool switched = mech->switchedGun;
        const Vec2 sw = Centre("SwitchButton");
        Finger(engine::InputEventType::TouchDown, 3, sw);
        Play(1);
        Finger(engine::InputEventType::TouchUp, 3, sw);
        Play(1);
        EXPECT_NE(mech->switchedGun, switched) << "the switch button trades the gun slots";
    }

private:
    bool begun_ = false;
};

TEST_P(TouchInLevel, TheStickAndButtonsPlayTheMech) {
    ASSERT_NE(Control("TraitButton"), nullptr);
    EXPECT_EQ(Control("TraitButton")->activeSelf(), !Phoenix()) << "only the Behemoth has a shield button";
    EXPECT_TRUE(Control("ShootButton")->activeSelf());
    PlayEverything();
}

TEST_P(TouchInLevel, TheControlsStillPlayTheMechAfterADeathAndContinue) {
    const int deaths = mech->deaths;
    mech->ApplyDamage(100000);
    Play(8 * kSecond);
    ASSERT_GT(mech->deaths, deaths);
    ASSERT_GT(mech->health, 0);
    // Enemies that walked up to the spawn meanwhile are not what is tested here.
    std::vector<EnemyHealth*> enemies;
    world.FindObjectsOfType(enemies);
    for (EnemyHealth* e : enemies) e->gameObject().SetActive(false);
    PlayEverything();
}

INSTANTIATE_TEST_SUITE_P(Levels, TouchInLevel,
                         ::testing::Combine(::testing::Values("Caran", "TrainingRoom"),
                                            ::testing::Values("Behemoth", "Phoenix")),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param)) + "_" + std::get<1>(info.param);
                         });

}  // namespace
}  // namespace vorlan::playertest
