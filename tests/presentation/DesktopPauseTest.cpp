// The game stops for the player when they look away: focus lost, the pad in
// use unplugged, the window minimised.
#include <SDL.h>

#include "PresentationFixture.h"
#include "common/DesktopKeys.h"
#include "common/GVars.h"
#include "platform/app/App.h"
#include "platform/core/Object.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "presentation/GlobalVariables.h"

namespace vorlan::test {
namespace {

using engine::InputEvent;

struct DesktopPause : PresentationFixture {
    engine::Input input;
    GlobalVariables* gv = nullptr;
    engine::Object* pauseCanvas = nullptr;

    void SetUp() override {
        PresentationFixture::SetUp();
        world.MakeCurrent();
        input.MakeCurrent();
        GVars::paused = false;
        gv = world.CreateObject("GlobalVariables")->AddComponent<GlobalVariables>();
        pauseCanvas = world.CreateObject("PauseCanvas");
        pauseCanvas->SetActive(false);
        gv->pauseCanvas.instance = pauseCanvas;
        Frame();
    }
    void TearDown() override {
        GVars::paused = false;
        engine::Time::SetTimeScale(1);
        PresentationFixture::TearDown();
    }
    // What the app's loop does for a window event.
    void Window(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        engine::HandleAppEvent(&e, world, nullptr);
    }
    void Frame(std::initializer_list<InputEvent> events = {}) {
        input.BeginFrame();
        for (const InputEvent& e : events) input.Apply(e);
        input.EndEvents(kFrame);
        world.Frame(kFrame);
    }
    bool Paused() const { return GVars::paused && pauseCanvas->activeSelf() && engine::Time::timeScale() == 0; }
};

TEST_F(DesktopPause, LosingFocusOpensThePauseUnlessTurnedOff) {
    struct Case {
        int stored;  // -1: never set
        bool pauses;
    } cases[] = {{-1, true}, {1, true}, {0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        if (c.stored >= 0) keys::PauseOnFocusLoss.Set(c.stored);
        Window(SDL_WINDOWEVENT_FOCUS_LOST);
        Frame();
        EXPECT_EQ(Paused(), c.pauses);
        Window(SDL_WINDOWEVENT_FOCUS_GAINED);  // coming back leaves the menu up for the player
        Frame();
        EXPECT_EQ(Paused(), c.pauses);
        if (GVars::paused) gv->Pause();
    }
}

TEST_F(DesktopPause, FocusLostWhilePausedKeepsThePause) {
    gv->Pause();
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    EXPECT_TRUE(Paused());
}

TEST_F(DesktopPause, UnpluggingThePadInUseOpensThePause) {
    Frame({InputEvent::MakeController(1, true), InputEvent::MakeController(2, true)});
    Frame({InputEvent::MakeControllerButton(1, engine::ControllerButton::A, true)});
    Frame({InputEvent::MakeController(2, false)});  // a pad nobody used
    EXPECT_FALSE(Paused());
    Frame({InputEvent::MakeController(1, false)});
    EXPECT_TRUE(Paused());
    Frame();
    EXPECT_TRUE(Paused());  // the next frame does not toggle it back
    gv->Pause();
    // A stick pushed makes a pad the one in use too; unplugged while paused, the pause stays.
    Frame({InputEvent::MakeController(3, true),
           InputEvent::MakeControllerAxis(3, engine::ControllerAxis::LeftX, -0.9f)});
    gv->Pause();
    Frame({InputEvent::MakeController(3, false)});
    EXPECT_TRUE(Paused());
}

TEST_F(DesktopPause, ScenesWithoutAPauseMenuPlayOn) {
    gv->pauseCanvas.instance = engine::ObjectRef();
    Frame({InputEvent::MakeController(1, true), InputEvent::MakeControllerButton(1, engine::ControllerButton::A, true)});
    Frame({InputEvent::MakeController(1, false)});
    Window(SDL_WINDOWEVENT_FOCUS_LOST);
    Frame();
    EXPECT_FALSE(GVars::paused);
}

TEST_F(DesktopPause, MinimisedWindowIsSilentUntilRestored) {
    auto* tone = world.CreateObject("Tone")->AddComponent<engine::AudioSource>();
    tone->playOnAwake = false;
    tone->clip = "test_sine_440";
    tone->loop = true;
    tone->Play();
    Step();
    ASSERT_GT(Rms(Hear(0.1f)), 0.01);
    Window(SDL_WINDOWEVENT_MINIMIZED);
    Step();
    Hear(0.05f);  // the device eases into the new gain
    EXPECT_EQ(Rms(Hear(0.2f)), 0.0);
    EXPECT_TRUE(tone->isPlaying());
    Window(SDL_WINDOWEVENT_RESTORED);
    Step();
    EXPECT_GT(Rms(Hear(0.1f)), 0.01);
}

}  // namespace
}  // namespace vorlan::test
