// The level-making tools: stepping runs exactly one frame or one physics
// step, the time scale cycles, the free camera moves only the drawing, and
// the overlay draws colliders where they stand; none of it exists without
// --dev.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "../../assets/RunHeadless.h"
#include "platform/app/App.h"
#include "platform/app/AppOptions.h"
#include "platform/app/DevTools.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Display.h"
#include "platform/render/RenderSystem.h"

namespace engine {
namespace {

// Counts frames and physics steps separately, so a test can tell which of the two a key press let
// through.
class StepCounter : public Component {
public:
    int updates = 0, fixedSteps = 0, seen = 0;
    void Update() override { ++updates; }
    void FixedUpdate() override { ++fixedSteps; }
};
// Registration happens while this constant is initialised, before a test can add the component.
const auto reg = RegisterType<StepCounter>("DevToolsStepCounter");

// A world with a counter and a main camera, driven by hand rather than by the app. dev and counter
// point into world and are good only as long as it lives.
struct Tools : ::testing::Test {
    World world;
    Input input;
    DevTools* dev = nullptr;
    StepCounter* counter = nullptr;
    void SetUp() override {
        input.MakeCurrent();
        dev = &world.GetSubsystem<DevTools>();
        counter = world.CreateObject("Counter")->AddComponent<StepCounter>();
        Object* cam = world.CreateObject("Camera");
        cam->SetTag("MainCamera");
        cam->transform().SetPosition({0, 0, -10});
        cam->AddComponent<Camera>();
    }
    // One pass of the app's loop: events, the tools' decision, the frame.
    DevTools::Step Run(Key press = Key::None, float dt = 1.0f / 60) {
        input.BeginFrame();
        if (press != Key::None) {
            input.Apply(InputEvent::MakeKey(press, true));
        }
        // Closes the event phase opened by BeginFrame. Key events have to go in between the two,
        // and Decide reads the input only afterwards.
        input.EndEvents(dt);
        DevTools::Step s = dev->Decide(input, dt);
        // When the tools grant no frame the world is only redrawn, so counters and clock must
        // stand still. A granted frame runs with the tools' own dt, not the one passed in.
        if (s.frame) world.Frame(s.dt);
        else world.Redraw();
        // Released after the frame, so the next call with the same key is a fresh press. The
        // repeated F7 and F9 presses below depend on this.
        if (press != Key::None) input.Apply(InputEvent::MakeKey(press, false));
        return s;
    }
};

TEST_F(Tools, PausedTheWorldStandsStillAndStepsExactlyOneFrameOrOnePhysicsStep) {
    for (int i = 0; i < 10; ++i) Run();
    Run(Key::F5);
    EXPECT_TRUE(dev->paused());
    // The baseline is taken after the pass that pressed F5, so whether that pass itself ran a
    // frame makes no difference to the counts below.
    const int64_t frame = world.time().frameCount;
    const int updates = counter->updates, steps = counter->fixedSteps;
    const float time = world.time().time;
    for (int i = 0; i < 20; ++i) EXPECT_FALSE(Run().frame);
    EXPECT_EQ(world.time().frameCount, frame);
    EXPECT_EQ(counter->updates, updates);
    EXPECT_EQ(counter->fixedSteps, steps);
    EXPECT_FLOAT_EQ(world.time().time, time);

    // F6: one frame of the target frame time.
    Run(Key::F6);
    EXPECT_EQ(world.time().frameCount, frame + 1);
    EXPECT_EQ(counter->updates, updates + 1);
    EXPECT_NEAR(world.time().time, time + 1.0f / 60, 1e-5);
    // F7: one frame holding exactly one physics step, again and again.
    for (int k = 1; k <= 5; ++k) {
        // Taken anew on each round, so a press that ran no step cannot be hidden by another that
        // ran two.
        const int before = counter->fixedSteps;
        Run(Key::F7);
        EXPECT_EQ(counter->fixedSteps, before + 1) << "step " << k;
    }
    // One frame from F6 and five from F7: 1 + 5 = 6.
    EXPECT_EQ(world.time().frameCount, frame + 6);
    Run(Key::F5);
    EXPECT_FALSE(dev->paused());
    EXPECT_TRUE(Run().frame);
}

TEST_F(Tools, TheTimeScaleCyclesThroughItsFourSpeeds) {
    EXPECT_FLOAT_EQ(Run().dt, 1.0f / 60);
    // The scale starts at 1, so four presses give 2, 0.25, 0.5 and then 1 again. A new speed in
    // the cycle needs a new entry here, in order.
    const float expected[] = {2.0f, 0.25f, 0.5f, 1.0f};
    for (float scale : expected) {
        Run(Key::F9);
        EXPECT_FLOAT_EQ(dev->timeScale(), scale);
        // The scale is read from a pass after the key press. At 0.25 the frame's dt is 0.25 / 60,
        // or 1/240 of a second.
        EXPECT_FLOAT_EQ(Run().dt, scale / 60);
    }
}

TEST_F(Tools, TheFreeCameraMovesTheDrawingNotWhatTheGameSees) {
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    Run(Key::F8);
    ASSERT_TRUE(dev->freeCamera());
    auto& rs = world.GetSubsystem<RenderSystem>();
    ASSERT_NE(rs.viewOverride(), nullptr);
    for (int i = 0; i < 60; ++i) {  // a second of keypad 6 pans right
        input.BeginFrame();
        // Pressed once and held until the loop is over, 60 passes of 1/60 second. Run() would not
        // do here, since it lets go of the key at the end of its pass.
        if (i == 0) input.Apply(InputEvent::MakeKey(Key::Keypad6, true));
        input.EndEvents(1.0f / 60);
        world.Frame(dev->Decide(input, 1.0f / 60).dt);
    }
    input.Apply(InputEvent::MakeKey(Key::Keypad6, false));
    EXPECT_GT(dev->freeView().position.x, 5.0f);
    EXPECT_FLOAT_EQ(cam->transform().position().x, 0.0f);  // the game's camera stayed
    // The mouse at the screen's centre points at the view's centre on the plane z = 0.
    input.BeginFrame();
    // Half of 1280 by 720, the screen size this test counts on.
    input.Apply(InputEvent::MakeMouseMove({640, 360}));
    input.Apply(InputEvent::MakeMouseButton(0, true));
    input.EndEvents(1.0f / 60);
    world.Frame(dev->Decide(input, 1.0f / 60).dt);
    EXPECT_NEAR(dev->cursorWorld().x, dev->freeView().position.x, 0.05f);
    EXPECT_NEAR(dev->cursorWorld().y, dev->freeView().position.y, 0.05f);
    // The click in this same pass is what fills the copied text.
    EXPECT_FALSE(dev->copied().empty());
    // PageUp zooms in: the camera comes nearer the plane.
    const float before = dev->freeView().position.z;
    Run(Key::PageUp);
    // The camera stands at negative z and looks towards z = 0, so nearer means a larger z: going
    // from -10 to -9 is zooming in.
    EXPECT_GT(dev->freeView().position.z, before);
    Run(Key::F8);
    EXPECT_FALSE(dev->freeCamera());
    // Leaving the free camera must also take its view away from the renderer, or drawing would go
    // on from the free view while the game moves its own camera.
    EXPECT_EQ(rs.viewOverride(), nullptr);
}

// T in the free camera hands the point under the mouse to the game's parts
// (they put the player there); outside the free camera T is the game's key.
struct PlacedAt {
    // Tells a call that placed something at the origin from no call, which at alone could not.
    int calls = 0;
    Vec3 at;
};
// The handler captures nothing and stays registered after the fixture is gone, so it writes here
// instead of to a fixture member.
PlacedAt& Placed() {
    static PlacedAt p;
    return p;
}

TEST_F(Tools, TInTheFreeCameraPutsThePlayerAtTheMouse) {
    // The static initialiser adds the handler once per process. If the test is repeated in one
    // process, a second handler would make one press of T count 2 instead of 1.
    static const bool registered = [] {
        DevTools::AddPlace([](World&, Vec3 at) {
            ++Placed().calls;
            Placed().at = at;
        });
        return true;
    }();
    ASSERT_TRUE(registered);
    // The record outlives the test body, so it is cleared before counting.
    Placed() = {};
    Run(Key::T);
    EXPECT_EQ(Placed().calls, 0) << "not without the free camera";
    Run(Key::F8);
    input.BeginFrame();
    // 900 lies right of the middle of a 1280 wide screen, so the point must have a larger x than
    // the view's centre. The next press of T sends no mouse event and relies on this position.
    input.Apply(InputEvent::MakeMouseMove({900, 200}));
    input.EndEvents(1.0f / 60);
    world.Frame(dev->Decide(input, 1.0f / 60).dt);
    Run(Key::T);
    ASSERT_EQ(Placed().calls, 1);
    EXPECT_NEAR(Placed().at.x, dev->cursorWorld().x, 1e-4f);
    EXPECT_NEAR(Placed().at.y, dev->cursorWorld().y, 1e-4f);
    EXPECT_GT(Placed().at.x, dev->freeView().position.x) << "right of the centre, where the mouse is";
    Run(Key::F8);
}

// Real pixels: a collider with nothing drawn for it shows as its outline.
TEST(DevOverlay, DrawsAColliderWhereItStandsAndNothingWhenOff) {
    DisplaySettings s;
    s.mode = DisplayMode::Offscreen;
    s.width = 320;
    s.height = 180;
    std::string error;
    auto display = Display::Create(s, error);
    ASSERT_NE(display, nullptr) << error;
    World world;
    Input input;
    input.MakeCurrent();
    auto& dev = world.GetSubsystem<DevTools>();
    Object* cam = world.CreateObject("Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    // On black, light found in the picture comes from the overlay, as the box has no renderer.
    cam->AddComponent<Camera>()->backgroundColor = Color::Black();
    Object* box = world.CreateObject("Box");
    box->transform().SetPosition({3, 0, 0});
    // Centred on x = 3 and 4 wide, the box spans x from 1 to 5 and y from -1 to 1. Hence the left
    // edge is sampled at x = 1 and the middle at x = 3.
    box->AddComponent<BoxCollider2D>()->size = {4, 2};

    auto frame = [&](Key press) {
        input.BeginFrame();
        if (press != Key::None) input.Apply(InputEvent::MakeKey(press, true));
        input.EndEvents(1.0f / 60);
        world.Frame(dev.Decide(input, 1.0f / 60).dt);
        if (press != Key::None) input.Apply(InputEvent::MakeKey(press, false));
    };
    Camera* c = cam->GetComponent<Camera>();
    // The box's left edge, halfway up, and its middle.
    Vec3 edge = c->WorldToScreenPoint({1, 0, 0});
    Vec3 middle = c->WorldToScreenPoint({3, 0, 0});
    auto lit = [&](Vec3 at) {
        Pixels px;
        EXPECT_TRUE(display->backend().ReadPixels(px));
        // Screen points count y up from the bottom while pixel rows count down from the top. With
        // 180 rows, y = 90 is read from row 180 - 1 - 90 = 89.
        int x = static_cast<int>(at.x), y = px.height - 1 - static_cast<int>(at.y);
        float best = 0;  // the line is two pixels wide: look a pixel either side
        for (int dx = -1; dx <= 1; ++dx) {
            Color col = px.At(x + dx, y);
            // The three channels are summed, so black gives 0 and full white 3. The limits of 0.05
            // and 0.5 below are on that scale.
            best = std::max(best, col.r + col.g + col.b);
        }
        return best;
    };
    frame(Key::None);
    frame(Key::None);
    EXPECT_LT(lit(edge), 0.05f) << "off: nothing drawn";
    frame(Key::F3);
    ASSERT_TRUE(dev.overlay());
    EXPECT_GT(lit(edge), 0.5f) << "the outline runs along the box's edge";
    EXPECT_LT(lit(middle), 0.05f) << "an outline, not a fill";
}

// Returns the path of a file the caller has to remove; the process id in the name keeps parallel
// test runs from overwriting each other's.
std::string WriteTimeline(const std::string& name, const std::string& body) {
    std::string path = (std::filesystem::temp_directory_path() / (name + std::to_string(getpid()) + ".jsonl")).string();
    std::ofstream(path) << body;
    return path;
}

// Plays the fixture app headless and returns its report. Reports are numbered, so a run that wrote
// none cannot be mistaken for the one before it, while the data folder is shared by the runs of
// this process.
nlohmann::json RunGame(std::vector<std::string> extra) {
    static int n = 0;
    auto dir = std::filesystem::temp_directory_path() / ("vorlan_dev_test_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::string report = (dir / ("r" + std::to_string(++n) + ".json")).string();
    std::vector<std::string> args = {"--headless", "--assets", std::string(VORLAN_TEST_FIXTURES) + "/app",
                                     "--data-dir", (dir / "data").string(), "--report", report};
    args.insert(args.end(), extra.begin(), extra.end());
    return test::RunHeadless(args, report);
}

// Without --dev the tools' keys are ordinary keys: F5 pauses nothing.
TEST(DevFlag, TheToolsExistOnlyWithDev) {
    std::string walk = std::string(VORLAN_TEST_FIXTURES) + "/app/walk.jsonl";
    std::string pause = WriteTimeline("vorlan_dev_pause",
                                      "{\"frame\": 0, \"type\": \"ScreenSize\", \"width\": 1280, \"height\": 720}\n"
                                      "{\"frame\": 5, \"type\": \"KeyDown\", \"key\": \"RightArrow\"}\n"
                                      "{\"frame\": 20, \"type\": \"KeyDown\", \"key\": \"F5\"}\n");
    nlohmann::json plain = RunGame({"--seed", "4", "--replay", pause, "--frames", "80"});
    nlohmann::json dev = RunGame({"--seed", "4", "--replay", pause, "--frames", "80", "--dev"});
    // The plain run again: its matching hash shows that a run repeats exactly, so the difference
    // with --dev comes from the flag and not from chance.
    nlohmann::json again = RunGame({"--seed", "4", "--replay", pause, "--frames", "80"});
    // Checked before indexing, because looking up a key in a null JSON value gives null again, and
    // two missing reports would compare as equal.
    ASSERT_TRUE(plain.is_object());
    ASSERT_TRUE(dev.is_object());
    EXPECT_EQ(plain["stateHash"], again["stateHash"]);
    EXPECT_NE(plain["stateHash"], dev["stateHash"]) << "with --dev, F5 froze the walk at frame 20";
    std::filesystem::remove(pause);
}

}  // namespace
}  // namespace engine
