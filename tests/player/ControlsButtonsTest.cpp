// The on-screen buttons as a player's fingers work them.
#include "ControlsFixture.h"
#include "platform/render/VectorArt.h"

namespace vorlan::controlstest {
namespace {

struct Flags {
    bool held, tap, up;
    bool operator==(const Flags&) const = default;
};
Flags Of(const UIButtons& b) { return {b.held, b.tap, b.up}; }
std::ostream& operator<<(std::ostream& o, const Flags& f) {
    return o << "{held " << f.held << ", tap " << f.tap << ", up " << f.up << "}";
}

// Reads the flags in its own frame update, as the mech's controller does.
class FlagReader : public engine::Component {
public:
    engine::Ref<UIButtons> button;
    std::vector<Flags> seen;
    void Update() override { seen.push_back(Of(*button)); }
};

TEST_F(ControlsTest, TwoFingersHoldTheStickAndTapShootAndEachButtonSeesItsOwn) {
    Step();
    UIButtons& stick = Button("MoveStick");
    UIButtons& shoot = Button("ShootButton");
    Vec2 s = ScreenCentre("MoveStick"), f = ScreenCentre("ShootButton");

    FingerDown(1, s);
    Step();
    EXPECT_EQ(Of(stick), (Flags{true, true, false}));
    FingerMove(1, s + Vec2{40, 10});
    FingerDown(2, f);
    Step();
    EXPECT_EQ(Of(stick), (Flags{true, false, false}));
    EXPECT_EQ(Of(shoot), (Flags{true, true, false}));
    FingerUp(2, f);
    Step();
    EXPECT_EQ(Of(stick), (Flags{true, false, false})) << "the stick finger is still down";
    EXPECT_EQ(Of(shoot), (Flags{false, false, true}));
    Step();
    EXPECT_EQ(Of(shoot), (Flags{false, false, false}));
    FingerUp(1, s);
    Step();
    EXPECT_EQ(Of(stick), (Flags{false, false, true}));
    EXPECT_FALSE(Button("SpecialButton").held || Button("TraitButton").held || Button("SwitchButton").held);
}

// Exactly one frame's updates see a pulse, whichever way the press goes. A
// mouse click can go down and up within one frame; a finger cannot.
TEST_F(ControlsTest, TapAndUpPulsesLastExactlyOneFrame) {
    struct Case {
        const char* what;
        bool mouseClickInOneFrame;
        std::vector<Flags> expected;
    };
    const Case cases[] = {
        {"finger: press, hold, release", false,
         {{true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}}},
        {"mouse: press and release in one frame", true,
         {{false, true, true}, {false, false, false}, {false, false, false}, {false, false, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UIButtons& special = Button("SpecialButton");
        auto* reader = world.CreateObject("Reader")->AddComponent<FlagReader>();
        reader->button = &special;
        Step();
        reader->seen.clear();
        Vec2 at = ScreenCentre("SpecialButton");
        if (c.mouseClickInOneFrame) {
            Apply(engine::InputEvent::MakeMouseMove(at));
            Apply(engine::InputEvent::MakeMouseButton(0, true));
            Apply(engine::InputEvent::MakeMouseButton(0, false));
            Step(4);
        } else {
            FingerDown(5, at);
            Step(2);
            FingerUp(5, at);
            Step(2);
        }
        EXPECT_EQ(reader->seen, c.expected);
        world.Destroy(&reader->gameObject());
        Step();
    }
}

TEST_F(ControlsTest, ShootButtonFollowsTheFingerUpAndDownAndSnapsBackOnRelease) {
    Step();
    engine::RectTransform& r = Rect("ShootButton");
    const Vec2 rest = r.canvasPosition();
    const float restLocalY = r.anchoredPosition.y;
    const float scale = CanvasScale();
    // Off-centre on the button: the drag keeps that offset.
    Vec2 press = ScreenCentre("ShootButton") + Vec2{10, -20};
    FingerDown(3, press);
    Step();
    FingerMove(3, press + Vec2{-60, 90});  // sideways too: the button keeps its column
    Step(2);
    EXPECT_NEAR(r.canvasPosition().x, rest.x, 1e-3f);
    EXPECT_NEAR(r.canvasPosition().y, rest.y + 90 / scale, 1e-3f);
    EXPECT_NEAR(r.anchoredPosition.y - restLocalY, 90 / scale, 1e-3f);

    FingerUp(3, press + Vec2{-60, 90});
    Step();
    EXPECT_FLOAT_EQ(r.anchoredPosition.y, restLocalY);
    EXPECT_NEAR(r.canvasPosition().x, rest.x, 1e-3f);
}

// Fingers on the middle of the screen, or on the left, never drag it; with
// several on the right the last one wins.
TEST_F(ControlsTest, OnlyFingersOnTheRightPartDragTheShootButton) {
    Step();
    engine::RectTransform& r = Rect("ShootButton");
    const float restY = r.canvasPosition().y, scale = CanvasScale();
    Vec2 press = ScreenCentre("ShootButton");
    FingerDown(1, press);
    Step();
    FingerDown(2, {0.6f * kScreenW, press.y + 200});  // middle band
    FingerDown(4, {0.2f * kScreenW, press.y + 150});  // stick side
    Step();
    EXPECT_NEAR(r.canvasPosition().y, restY, 1e-3f);
    FingerDown(6, {0.98f * kScreenW, press.y + 40});  // a later finger on the right, off the button
    Step();
    EXPECT_NEAR(r.canvasPosition().y, restY + 40 / scale, 1e-3f);
}

TEST_F(ControlsTest, AHiddenButtonComesBackReleased) {
    Step();
    Vec2 at = ScreenCentre("TraitButton");
    FingerDown(1, at);
    Step();
    ASSERT_TRUE(Button("TraitButton").held);
    Control("TraitButton").SetActive(false);
    Step();
    Control("TraitButton").SetActive(true);
    Step(2);
    EXPECT_EQ(Of(Button("TraitButton")), (Flags{false, false, false}));
}

TEST_F(ControlsTest, TheControlsAreLargeAndOnTheirSidesOfTheScreen) {
    Step();
    const float w = static_cast<float>(kScreenW), h = static_cast<float>(kScreenH);
    Vec2 stick = ScreenCentre("MoveStick");
    EXPECT_LT(stick.x, 0.45f * w);
    EXPECT_LT(stick.y, 0.5f * h);
    for (const char* name : {"MoveStick", "ShootButton", "SpecialButton", "TraitButton", "SwitchButton"}) {
        SCOPED_TRACE(name);
        EXPECT_GE(Rect(name).canvasRect().w, 180.0f);
        EXPECT_GE(Rect(name).canvasRect().h, 180.0f);
        EXPECT_LT(ScreenCentre(name).y, 0.5f * h);
        if (std::string(name) != "MoveStick") {
            EXPECT_GT(ScreenCentre(name).x, 0.55f * w);
        }
        // A finger on the control reaches the control itself.
        engine::Object* hit = ui->HitTest(ScreenCentre(name));
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->GetComponentInParent<UIButtons>(), &Button(name));
    }
    EXPECT_GT(ScreenCentre("ShootButton").x, 0.7f * w) << "the shoot finger must be on the aiming side";
    // Every icon the canvas names is art that loads cleanly (the fixture
    // fails on any logged problem).
    engine::VectorArt::SetAssetRoot(VORLAN_ASSETS);
    std::vector<engine::Image*> images;
    controls->GetComponentsInChildren(images);
    int icons = 0;
    for (engine::Image* i : images) {
        if (i->sprite.empty()) continue;
        ++icons;
        auto art = engine::VectorArt::Load(i->sprite);
        ASSERT_EQ(art->parts.size(), 1u) << i->sprite;
        EXPECT_GT(art->parts[0].boundsMax.x, art->parts[0].boundsMin.x) << i->sprite;
    }
    EXPECT_EQ(icons, 6);
}

}  // namespace
}  // namespace vorlan::controlstest
