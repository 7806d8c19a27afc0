/*
 * Checks how SDL events become the game's input events. The first tests fill in SDL_Event values
 * by hand and compare the translated list, with no window or device; one also goes through the
 * handler to see the input state change. The later ones start SDL through a fixture, where virtual
 * joysticks are attached and whole frames run from SDL's queue to named buttons and axes.
 */
#include <SDL.h>

#include "InputTestSupport.h"
#include "platform/input/SdlInput.h"

namespace inputtest {
namespace {

// Runs one event through the translator for a window of w by h pixels. True means the event was
// recognised, not that it gave anything: a key repeat passes with an empty list. Events that
// should return false must therefore call SdlInputTranslate directly.
std::vector<InputEvent> Translate(const SDL_Event& e, int w = 800, int h = 600) {
    std::vector<InputEvent> out;
    EXPECT_TRUE(SdlInputTranslate(&e, w, h, out));
    return out;
}

// Sets the scancode, the physical key, and not the keycode, since translation goes by position and
// not by keyboard layout.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, Uint8 repeat = 0) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat;
    return e;
}

TEST(SdlInput, KeysByPositionWithoutRepeats) {
    auto down = Translate(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SEMICOLON));
    ASSERT_EQ(down.size(), 1u);
    EXPECT_EQ(down[0], InputEvent::MakeKey(Key::Semicolon, true));
    EXPECT_TRUE(Translate(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_SEMICOLON, 1)).empty());
    EXPECT_EQ(Translate(KeyEvent(SDL_KEYUP, SDL_SCANCODE_LEFT)).at(0),
              InputEvent::MakeKey(Key::LeftArrow, false));
    EXPECT_TRUE(Translate(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_APPLICATION)).empty());  // unmapped
    struct Pair {
        SDL_Scancode code;
        Key key;
    };
    // Mostly the ends of each run of keys, where an offset would slip. SDL's scancodes place 0
    // after 9, on the main row and on the keypad, so counting up from 0 would map the digits
    // wrongly.
    for (Pair p : {Pair{SDL_SCANCODE_A, Key::A}, Pair{SDL_SCANCODE_Z, Key::Z},
                   Pair{SDL_SCANCODE_0, Key::Digit0}, Pair{SDL_SCANCODE_1, Key::Digit1},
                   Pair{SDL_SCANCODE_9, Key::Digit9}, Pair{SDL_SCANCODE_F12, Key::F12},
                   Pair{SDL_SCANCODE_KP_9, Key::Keypad9}, Pair{SDL_SCANCODE_KP_0, Key::Keypad0},
                   Pair{SDL_SCANCODE_SPACE, Key::Space}})
        EXPECT_EQ(Translate(KeyEvent(SDL_KEYDOWN, p.code)).at(0).key, p.key) << KeyName(p.key);
}

// F11 and Alt+Enter belong to the window: the game hears neither their press
// nor their release, while a plain Enter and the Alt key itself get through.
TEST(SdlInput, TheFullScreenKeysReachOnlyTheToggle) {
    auto key = [](Uint32 type, SDL_Scancode code, Uint16 mod) {
        SDL_Event e = KeyEvent(type, code);
        e.key.keysym.mod = mod;
        return e;
    };
    struct Case {
        const char* name;
        SDL_Event event;
        bool toggles;
        std::vector<InputEvent> heard;
    };
    // The rows are one sequence and their order matters. The first Enter release and the last row
    // are the same event, Return up with left Alt, yet only the last is heard: a release follows
    // the fate of its own press, so the press has to be remembered. Judging a release by its
    // modifiers would leave a key stuck when Alt comes up first, or goes down in between.
    const Case cases[] = {
        {"F11 down", key(SDL_KEYDOWN, SDL_SCANCODE_F11, KMOD_NONE), true, {}},
        {"F11 up", key(SDL_KEYUP, SDL_SCANCODE_F11, KMOD_NONE), false, {}},
        {"left Alt down", key(SDL_KEYDOWN, SDL_SCANCODE_LALT, KMOD_LALT), false, {InputEvent::MakeKey(Key::LeftAlt, true)}},
        {"Enter with Alt down", key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_LALT), true, {}},
        {"that Enter up", key(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_LALT), false, {}},
        {"keypad Enter with right Alt down", key(SDL_KEYDOWN, SDL_SCANCODE_KP_ENTER, KMOD_RALT), true, {}},
        {"that Enter up after Alt", key(SDL_KEYUP, SDL_SCANCODE_KP_ENTER, KMOD_NONE), false, {}},
        {"left Alt up", key(SDL_KEYUP, SDL_SCANCODE_LALT, KMOD_NONE), false, {InputEvent::MakeKey(Key::LeftAlt, false)}},
        {"plain Enter down", key(SDL_KEYDOWN, SDL_SCANCODE_RETURN, KMOD_NONE), false, {InputEvent::MakeKey(Key::Enter, true)}},
        {"plain Enter up", key(SDL_KEYUP, SDL_SCANCODE_RETURN, KMOD_LALT), false, {InputEvent::MakeKey(Key::Enter, false)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SdlIsFullscreenToggle(&c.event), c.toggles);
        EXPECT_EQ(Translate(c.event), c.heard);
    }
}

TEST(SdlInput, PointerPositionsAreBottomLeftPixels) {
    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    m.button.button = SDL_BUTTON_RIGHT;
    m.button.x = 30;
    m.button.y = 100;
    auto out = Translate(m);
    ASSERT_EQ(out.size(), 2u);
    // SDL counts y down from the top, so 600 - 100 = 500. The move comes before the press, so the
    // click lands at its own position even if no motion event came first.
    EXPECT_EQ(out[0], InputEvent::MakeMouseMove({30, 500}));
    // SDL numbers the right button 3; the game's number for it is 1.
    EXPECT_EQ(out[1], InputEvent::MakeMouseButton(1, true));

    SDL_Event f{};
    f.type = SDL_FINGERMOTION;
    f.tfinger.fingerId = 42;
    f.tfinger.x = 0.25f;
    f.tfinger.y = 0.75f;
    // Finger positions are fractions of the window: 0.25 * 800 = 200, and (1 - 0.75) * 600 = 150.
    EXPECT_EQ(Translate(f).at(0), InputEvent::MakeTouch(InputEventType::TouchMove, 42, {200, 150}));
}

TEST(SdlInput, WindowResizeAndFocusLoss) {
    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    w.window.data1 = 1024;
    w.window.data2 = 768;
    Input in;
    ASSERT_TRUE(SdlInputHandle(&w, in));
    EXPECT_EQ(in.width(), 1024);
    w.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_EQ(Translate(w).at(0).type, InputEventType::ReleaseAll);
    w.window.event = SDL_WINDOWEVENT_MOVED;
    std::vector<InputEvent> out;
    // A window event of no interest to input, a quit request and a null event are all turned down
    // with false, so a caller can tell them from events that were recognised.
    EXPECT_FALSE(SdlInputTranslate(&w, 1, 1, out));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    EXPECT_FALSE(SdlInputTranslate(&quit, 1, 1, out));
    EXPECT_FALSE(SdlInputTranslate(nullptr, 1, 1, out));
}

// A pad plugged in while the game runs, through SDL's virtual devices.
class SdlPads : public ::testing::Test {
  protected:
    void SetUp() override {
        // If SDL_Init fails, SdlInputInit is not tried. The skip keeps the test body from running,
        // but gtest still calls TearDown, so the calls there also run after a start that got only
        // halfway.
        if (SDL_Init(SDL_INIT_EVENTS) != 0 || !SdlInputInit(""))
            GTEST_SKIP() << "no SDL: " << SDL_GetError();
        in.SetBindings(DefaultBindings());
    }
    void TearDown() override {
        // Undone in reverse order, the input layer first and SDL last. SDL_Quit ends all
        // subsystems whatever their counts, so no virtual device is carried into the next test.
        SdlInputShutdown();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK);
        SDL_Quit();
    }
    // Runs one frame of input. A virtual button or axis set by a test becomes an event only when
    // SDL updates its joysticks, so a change shows in the input state after the next Pump and not
    // before.
    void Pump() {
        in.BeginFrame();
        SDL_JoystickUpdate();
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e)) SdlInputHandle(&e, in);
        in.EndEvents(0.1f);
    }
    Input in;
};

TEST_F(SdlPads, HotPluggedControllerPressesNamedButtons) {
    // With the game controller type and the full set of axes and buttons, raw numbers match SDL's
    // controller enums, so the test can set them by those names.
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    // Takes in the added device. The lookup below finds only opened joysticks and would give null
    // without this frame.
    Pump();
    ASSERT_EQ(in.controllerCount(), 1);
    SDL_Joystick* joy = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(joy, nullptr);
    SDL_JoystickSetVirtualButton(joy, SDL_CONTROLLER_BUTTON_A, 1);
    // SDL's stick y grows downwards, so the negative end is full up and must read as +1.
    SDL_JoystickSetVirtualAxis(joy, SDL_CONTROLLER_AXIS_LEFTY, -32767);  // pushed up
    Pump();
    EXPECT_TRUE(in.ButtonPressed("Jump"));
    EXPECT_FLOAT_EQ(in.AxisRaw("Vertical"), 1);
    SDL_JoystickDetachVirtual(index);
    Pump();
    EXPECT_EQ(in.controllerCount(), 0);
    // The button was never let go on the pad, so unplugging has to release it; otherwise Jump
    // would stay held.
    EXPECT_TRUE(in.ButtonReleased("Jump"));
}

TEST_F(SdlPads, JoystickWithoutMappingGetsTheDefaultLayout) {
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 1);
    ASSERT_GE(index, 0) << SDL_GetError();
    LogCapture log;
    Pump();
    // With a mapping from SDL the default layout is not used, and there would be nothing here to
    // check.
    if (SDL_IsGameController(index)) GTEST_SKIP() << "SDL mapped the raw device itself";
    ASSERT_EQ(in.controllerCount(), 1);
    // Not silently: one line says it has no mapping and how it is read.
    EXPECT_EQ(log.Lines(), 1) << log.Text();
    EXPECT_TRUE(log.Contains("has no mapping")) << log.Text();
    EXPECT_TRUE(log.Contains("default layout")) << log.Text();
    SDL_Joystick* joy = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(index));
    ASSERT_NE(joy, nullptr);
    SDL_JoystickSetVirtualButton(joy, 0, 1);
    // A hat is either on or off, so the axis must be exactly -1 with no scaling.
    SDL_JoystickSetVirtualHat(joy, 0, SDL_HAT_LEFT);
    Pump();
    EXPECT_TRUE(in.ButtonPressed("Jump"));
    EXPECT_EQ(in.AxisRaw("Horizontal"), -1);
    SDL_JoystickDetachVirtual(index);
    Pump();
    EXPECT_EQ(in.controllerCount(), 0);
}

TEST_F(SdlPads, UnreadableMappingFileIsLoggedOnce) {
    LogCapture log;
    // SetUp has already started the input layer, so this is a second start with a bad path. The
    // capture begins after the first one, so the single line belongs to this call.
    EXPECT_FALSE(SdlInputInit("/nonexistent/mappings.txt"));
    EXPECT_EQ(log.Lines(), 1);
    EXPECT_TRUE(log.Contains("/nonexistent/mappings.txt"));
}

}  // namespace
}  // namespace inputtest
