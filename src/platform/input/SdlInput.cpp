/*
 * Turns each SDL event into zero or more InputEvents, with game controllers and plain joysticks
 * both reported as the same kind of controller. SdlInputHandle fills a scratch list through
 * SdlInputTranslate and applies it in order; translation handles keys, mouse and touch itself and
 * passes the rest to the window and device helpers. Opened devices live in one map keyed by SDL's
 * instance ID, which is also the device number in the events sent out. That map and the Enter-key
 * flags are the state kept between calls, so a device's added event must be translated before a
 * raw joystick's input counts.
 */
#include "SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <map>
#include <utility>

#include "platform/core/Log.h"
#include "platform/input/ControllerMappings.h"

namespace engine {

namespace {

// One of the two handles is set, never both: OpenDevice picks it when the device is opened, and
// IsRaw and CloseDevice read the choice from which pointer is non-null.
struct Device {
    SDL_GameController* controller = nullptr;  // a device SDL has a mapping for
    SDL_Joystick* joystick = nullptr;          // otherwise a raw joystick
    // The hat position last reported. SDL sends the whole position each time, so HatChanged needs
    // the old one to find which directions changed.
    Uint8 hat = SDL_HAT_CENTERED;
};
// The map owns the SDL handles: an entry is added once a device is open, and CloseDevice closes
// the handle before erasing it.
std::map<SDL_JoystickID, Device>& Devices() {
    static std::map<SDL_JoystickID, Device> d;
    return d;
}

// Keys outside the runs that SDL and our enum both keep in order.
constexpr std::pair<SDL_Scancode, Key> kKeys[] = {
    {SDL_SCANCODE_0, Key::Digit0},
    {SDL_SCANCODE_SPACE, Key::Space},
    {SDL_SCANCODE_RETURN, Key::Enter},
    {SDL_SCANCODE_ESCAPE, Key::Escape},
    {SDL_SCANCODE_BACKSPACE, Key::Backspace},
    {SDL_SCANCODE_TAB, Key::Tab},
    {SDL_SCANCODE_SEMICOLON, Key::Semicolon},
    {SDL_SCANCODE_COMMA, Key::Comma},
    {SDL_SCANCODE_PERIOD, Key::Period},
    {SDL_SCANCODE_SLASH, Key::Slash},
    {SDL_SCANCODE_BACKSLASH, Key::Backslash},
    {SDL_SCANCODE_MINUS, Key::Minus},
    {SDL_SCANCODE_EQUALS, Key::Equals},
    {SDL_SCANCODE_APOSTROPHE, Key::Quote},
    {SDL_SCANCODE_GRAVE, Key::Backquote},
    {SDL_SCANCODE_LEFTBRACKET, Key::LeftBracket},
    {SDL_SCANCODE_RIGHTBRACKET, Key::RightBracket},
    {SDL_SCANCODE_UP, Key::UpArrow},
    {SDL_SCANCODE_DOWN, Key::DownArrow},
    {SDL_SCANCODE_LEFT, Key::LeftArrow},
    {SDL_SCANCODE_RIGHT, Key::RightArrow},
    {SDL_SCANCODE_LSHIFT, Key::LeftShift},
    {SDL_SCANCODE_RSHIFT, Key::RightShift},
    {SDL_SCANCODE_LCTRL, Key::LeftCtrl},
    {SDL_SCANCODE_RCTRL, Key::RightCtrl},
    {SDL_SCANCODE_LALT, Key::LeftAlt},
    {SDL_SCANCODE_RALT, Key::RightAlt},
    {SDL_SCANCODE_INSERT, Key::Insert},
    {SDL_SCANCODE_DELETE, Key::Delete},
    {SDL_SCANCODE_HOME, Key::Home},
    {SDL_SCANCODE_END, Key::End},
    {SDL_SCANCODE_PAGEUP, Key::PageUp},
    {SDL_SCANCODE_PAGEDOWN, Key::PageDown},
    {SDL_SCANCODE_KP_0, Key::Keypad0},
    {SDL_SCANCODE_KP_ENTER, Key::KeypadEnter},
    {SDL_SCANCODE_KP_PLUS, Key::KeypadPlus},
    {SDL_SCANCODE_KP_MINUS, Key::KeypadMinus},
};

// Both ends are inclusive. A run holds only while the Key values from firstKey on follow the
// scancodes one for one; inserting a Key in the middle would shift the keys after it.
struct KeyRun {
    SDL_Scancode first, last;
    Key firstKey;
};
// SDL puts 0 after 9 in both the number row and the keypad, so these runs start at 1 and the zeros
// sit in kKeys.
constexpr KeyRun kRuns[] = {{SDL_SCANCODE_A, SDL_SCANCODE_Z, Key::A},
                            {SDL_SCANCODE_1, SDL_SCANCODE_9, Key::Digit1},
                            {SDL_SCANCODE_F1, SDL_SCANCODE_F12, Key::F1},
                            {SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_9, Key::Keypad1}};

// Tries the runs first, then the single keys. SDL_SCANCODE_C lies 2 past SDL_SCANCODE_A, so it
// gives the Key 2 past Key::A.
Key KeyOf(SDL_Scancode s) {
    for (const KeyRun& r : kRuns)
        if (s >= r.first && s <= r.last)
            return static_cast<Key>(static_cast<int>(r.firstKey) + (s - r.first));
    for (auto& [code, key] : kKeys)
        if (code == s) return key;
    // The caller sends no event for None, yet still reports the SDL event as handled.
    return Key::None;
}

// A joystick without a mapping: the common layout of pads of that kind.
constexpr ControllerButton kRawButtons[] = {ControllerButton::A,
                                            ControllerButton::B,
                                            ControllerButton::X,
                                            ControllerButton::Y,
                                            ControllerButton::LeftShoulder,
                                            ControllerButton::RightShoulder,
                                            ControllerButton::Back,
                                            ControllerButton::Start,
                                            ControllerButton::LeftStick,
                                            ControllerButton::RightStick,
                                            ControllerButton::Guide};
// Indexed by the raw axis number, so the order here is the mapping: axis 2 is RightX. Higher axis
// numbers are dropped by the bounds check in TranslateDevice.
constexpr ControllerAxis kRawAxes[] = {ControllerAxis::LeftX,       ControllerAxis::LeftY,
                                       ControllerAxis::RightX,      ControllerAxis::RightY,
                                       ControllerAxis::LeftTrigger, ControllerAxis::RightTrigger};

// Scales to -1..1. The clamp is for the one value out of range: -32768 / 32767 is slightly below
// -1. A stick pushed fully down gives raw 32767 on LeftY and comes out as -1.
float AxisValue(ControllerAxis a, Sint16 raw) {
    float v = std::clamp(static_cast<float>(raw) / 32767.f, -1.f, 1.f);
    // SDL's stick y grows downward; ours grows upward.
    bool isY = a == ControllerAxis::LeftY || a == ControllerAxis::RightY;
    return isY ? -v : v;
}

// Moves the origin from the top left to the bottom left: with h = 720, y = 100 becomes 620.
Vec2 Flip(float x, float y, int h) {
    return {x, static_cast<float>(h) - y};
}

// Records an already opened device and announces it. The key is the instance ID, which stays with
// the device while it is connected, unlike the index it was opened by.
void Opened(SDL_Joystick* joy, Device d, std::vector<InputEvent>& out) {
    SDL_JoystickID id = SDL_JoystickInstanceID(joy);
    if (Devices().count(id)) return;  // announced twice (controller and joystick events)
    Devices()[id] = d;
    // SDL may have no name for a device and then returns null, which must not reach the log.
    const char* name = SDL_JoystickName(joy) ? SDL_JoystickName(joy) : "?";
    if (d.controller) {
        log::Info("input: controller ", name, " connected as device ", id);
    } else {
        // 32 hex digits and the terminating zero. The GUID is logged because a mapping line starts
        // with it, so a mapping can be written for this device.
        char guid[33];
        SDL_JoystickGetGUIDString(SDL_JoystickGetGUID(joy), guid, sizeof guid);
        log::Info("input: joystick ", name, " (", guid, ") has no mapping; connected as device ", id,
                  " with the default layout (buttons 0-10 A B X Y LB RB Back Start LS RS Guide, "
                  "axes 0-5, hat 0 the d-pad)");
    }
    out.push_back(InputEvent::MakeController(id, true));
}

// `index` is a position in SDL's current device list, not an instance ID. The lookup comes before
// opening because SDL counts opens, and a second one would need a second close.
void OpenDevice(int index, std::vector<InputEvent>& out) {
    if (Devices().count(SDL_JoystickGetDeviceInstanceID(index))) return;  // announced twice
    if (SDL_IsGameController(index)) {
        if (SDL_GameController* gc = SDL_GameControllerOpen(index))
            Opened(SDL_GameControllerGetJoystick(gc), Device{gc, nullptr}, out);
        // A device with a mapping is not retried as a raw joystick when opening it as a controller
        // fails.
        return;
    }
    if (SDL_Joystick* joy = SDL_JoystickOpen(index)) Opened(joy, Device{nullptr, joy}, out);
}

// Takes an instance ID. A controller's removal can arrive both as a controller and as a joystick
// event; the second finds no entry and sends nothing, so the game hears one disconnect.
void CloseDevice(SDL_JoystickID id, std::vector<InputEvent>& out) {
    auto it = Devices().find(id);
    if (it == Devices().end()) return;
    if (it->second.controller) SDL_GameControllerClose(it->second.controller);
    if (it->second.joystick) SDL_JoystickClose(it->second.joystick);
    Devices().erase(it);
    out.push_back(InputEvent::MakeController(id, false));
}

// SDL reports a mapped controller's input as joystick events too. Without this test each of its
// presses would be sent twice, the second time through the raw layout.
bool IsRaw(SDL_JoystickID id) {
    auto it = Devices().find(id);
    return it != Devices().end() && it->second.joystick;
}

// Sends an event for each direction whose bit changed. Going from up to up-right sends just a
// right press; going on to centered sends releases for up and right. The device must be in the map
// already, as IsRaw ensures, since the lookup would otherwise create an empty entry.
void HatChanged(SDL_JoystickID id, Uint8 hat, std::vector<InputEvent>& out) {
    Uint8& old = Devices()[id].hat;
    constexpr std::pair<Uint8, ControllerButton> dirs[] = {
        {SDL_HAT_UP, ControllerButton::DPadUp},
        {SDL_HAT_DOWN, ControllerButton::DPadDown},
        {SDL_HAT_LEFT, ControllerButton::DPadLeft},
        {SDL_HAT_RIGHT, ControllerButton::DPadRight}};
    for (auto& [bit, button] : dirs)
        if ((old & bit) != (hat & bit))
            out.push_back(InputEvent::MakeControllerButton(id, button, hat & bit));
    old = hat;
}

// True means the event type belongs to devices, even when nothing was appended, such as a button
// beyond the known ones.
bool TranslateDevice(const SDL_Event& e, std::vector<InputEvent>& out) {
    switch (e.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // In added events `which` is a list index, but in removed, button, axis and hat events
            // it is an instance ID. That is why OpenDevice and CloseDevice take different kinds of
            // number.
            OpenDevice(e.cdevice.which, out);
            return true;
        case SDL_JOYDEVICEADDED:
            // Also when it is a controller now: one mapped only after it was
            // plugged in (the mappings load after SDL lists the pads) gets no
            // controller event of its own.
            OpenDevice(e.jdevice.which, out);
            return true;
        case SDL_CONTROLLERDEVICEREMOVED:
            CloseDevice(e.cdevice.which, out);
            return true;
        case SDL_JOYDEVICEREMOVED:
            CloseDevice(e.jdevice.which, out);
            return true;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            // The cast needs ControllerButton to keep SDL's button order. Buttons past our count
            // are dropped rather than cast to a value the enum lacks.
            if (e.cbutton.button < kControllerButtonCount)
                out.push_back(InputEvent::MakeControllerButton(
                    e.cbutton.which, static_cast<ControllerButton>(e.cbutton.button),
                    e.type == SDL_CONTROLLERBUTTONDOWN));
            return true;
        case SDL_CONTROLLERAXISMOTION:
            // As with buttons, ControllerAxis must keep SDL's axis order for the cast to hold.
            if (e.caxis.axis < kControllerAxisCount) {
                auto a = static_cast<ControllerAxis>(e.caxis.axis);
                out.push_back(
                    InputEvent::MakeControllerAxis(e.caxis.which, a, AxisValue(a, e.caxis.value)));
            }
            return true;
        case SDL_JOYBUTTONDOWN:
        case SDL_JOYBUTTONUP:
            // The IsRaw test also drops input from joysticks that were never opened or are already
            // closed.
            if (IsRaw(e.jbutton.which) && e.jbutton.button < std::size(kRawButtons))
                out.push_back(InputEvent::MakeControllerButton(
                    e.jbutton.which, kRawButtons[e.jbutton.button], e.type == SDL_JOYBUTTONDOWN));
            return true;
        case SDL_JOYAXISMOTION:
            if (IsRaw(e.jaxis.which) && e.jaxis.axis < std::size(kRawAxes)) {
                ControllerAxis a = kRawAxes[e.jaxis.axis];
                out.push_back(
                    InputEvent::MakeControllerAxis(e.jaxis.which, a, AxisValue(a, e.jaxis.value)));
            }
            return true;
        case SDL_JOYHATMOTION:
            // Device remembers a single hat; a second one sharing that memory would produce false
            // presses and releases.
            if (IsRaw(e.jhat.which) && e.jhat.hat == 0) HatChanged(e.jhat.which, e.jhat.value, out);
            return true;
        default:
            return false;
    }
}

// SIZE_CHANGED covers resizes by the user and by the program. On lost focus everything is
// released, because a key let go while another window is active may not be reported here and would
// stay held.
bool TranslateWindow(const SDL_WindowEvent& w, std::vector<InputEvent>& out) {
    if (w.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        out.push_back(InputEvent::MakeScreenSize(w.data1, w.data2));
    else if (w.event == SDL_WINDOWEVENT_FOCUS_LOST)
        out.push_back(InputEvent::MakeReleaseAll());
    else
        return false;
    return true;
}

// Expects one of the three finger events; anything but down and up counts as a move.
InputEventType FingerType(Uint32 t) {
    if (t == SDL_FINGERDOWN) return InputEventType::TouchDown;
    if (t == SDL_FINGERUP) return InputEventType::TouchUp;
    return InputEventType::TouchMove;
}
}  // namespace

bool SdlInputInit(const ControllerMappings& mappings) {
    // Unlike the overload below, this one stops when SDL cannot start: no mapping is added and the
    // result is false.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK) != 0) {
        log::Warn("input: controllers unavailable: ", SDL_GetError());
        return false;
    }
    bool ok = true;
    // In order: a later line for the same GUID replaces the earlier one in SDL too.
    for (const ControllerMapping& m : mappings.all())
        if (SDL_GameControllerAddMapping(m.line.c_str()) < 0) {
            // A refused line is logged with its source and the loop goes on, so one bad line does
            // not cost the others.
            log::Warn(m.source, ": SDL refused the mapping: ", SDL_GetError());
            ok = false;
        }
    return ok;
}

// The result speaks for the mapping file alone. A failed start of the controller support is
// logged, and the file is still tried.
bool SdlInputInit(const std::string& mappingFile) {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER | SDL_INIT_JOYSTICK) != 0)
        log::Warn("input: controllers unavailable: ", SDL_GetError());
    if (mappingFile.empty()) return true;
    // SDL returns the number of mappings added, or -1 when the file cannot be read. Zero counts as
    // success.
    int added = SDL_GameControllerAddMappingsFromFile(mappingFile.c_str());
    if (added < 0) {
        log::Warn(mappingFile, ": controller mappings not read: ", SDL_GetError());
        return false;
    }
    log::Info(mappingFile, ": ", added, " controller mappings added");
    return true;
}

// CloseDevice erases the entry it closes, so the loop takes the first one until the map is empty.
// The disconnect events have no receiver here and are thrown away.
void SdlInputShutdown() {
    std::vector<InputEvent> ignored;
    while (!Devices().empty()) CloseDevice(Devices().begin()->first, ignored);
}

namespace {
bool IsEnter(SDL_Scancode c) { return c == SDL_SCANCODE_RETURN || c == SDL_SCANCODE_KP_ENTER; }
// The Enter keys whose press went to the full-screen toggle: their release goes there too.
bool gEnterToggled[2] = {false, false};
// The two Enter keys have separate flags, since one can be held while the other is pressed.
bool& EnterToggled(SDL_Scancode c) { return gEnterToggled[c == SDL_SCANCODE_KP_ENTER ? 1 : 0]; }

// Drops the full-screen keys; true when `e` was one of them.
bool SwallowFullscreenKey(const SDL_Event& e) {
    const SDL_Scancode code = e.key.keysym.scancode;
    if (code == SDL_SCANCODE_F11) return true;
    if (!IsEnter(code)) return false;
    // The first press decides for the whole hold: repeats and the release follow its flag, not the
    // current state of Alt. With Alt+Enter down, then Alt up, then Enter up, the release is still
    // dropped; otherwise the game would hear a release without a press.
    if (e.type == SDL_KEYDOWN) {
        if (e.key.repeat) return EnterToggled(code);
        // Assigned on every first press, so a plain Enter also clears a flag left over from a
        // release that never came.
        EnterToggled(code) = (e.key.keysym.mod & KMOD_ALT) != 0;
        return EnterToggled(code);
    }
    const bool was = EnterToggled(code);
    EnterToggled(code) = false;
    return was;
}
}  // namespace

// Reads the event without touching the Enter flags, so it may be called before or after
// translating the same event. Its test must stay in step with SwallowFullscreenKey, or a press
// could both toggle and reach the game.
bool SdlIsFullscreenToggle(const void* sdlEvent) {
    if (!sdlEvent) return false;
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    if (e.type != SDL_KEYDOWN || e.key.repeat) return false;
    const SDL_Scancode code = e.key.keysym.scancode;
    return code == SDL_SCANCODE_F11 || (IsEnter(code) && (e.key.keysym.mod & KMOD_ALT) != 0);
}

bool SdlInputTranslate(const void* sdlEvent, int w, int h, std::vector<InputEvent>& out) {
    if (!sdlEvent) return false;
    const SDL_Event& e = *static_cast<const SDL_Event*>(sdlEvent);
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Must come before the repeat test below, so that the Enter flags see each press and
            // release.
            if (SwallowFullscreenKey(e)) return true;
            Key k = KeyOf(e.key.keysym.scancode);
            // Held keys repeat; only the first press is an edge.
            if (k != Key::None && !e.key.repeat)
                out.push_back(InputEvent::MakeKey(k, e.type == SDL_KEYDOWN));
            return true;
        }
        case SDL_MOUSEMOTION:
            out.push_back(InputEvent::MakeMouseMove(Flip(float(e.motion.x), float(e.motion.y), h)));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Indexed by SDL's button number, hence the unused -1 in front. Middle (2) becomes 2
            // and right (3) becomes 1.
            constexpr int kOurs[] = {-1, 0, 2, 1};  // SDL: 1 left, 2 middle, 3 right
            if (e.button.button >= 1 && e.button.button <= 3) {
                // The position goes first, so the press or release lands where it happened even if
                // no motion event came before it.
                out.push_back(
                    InputEvent::MakeMouseMove(Flip(float(e.button.x), float(e.button.y), h)));
                out.push_back(InputEvent::MakeMouseButton(kOurs[e.button.button],
                                                          e.type == SDL_MOUSEBUTTONDOWN));
            }
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP:
            // SDL gives finger positions as fractions of the window, so they are scaled before the
            // flip. At 1280 x 720, (0.5, 0.25) becomes (640, 180) and then (640, 540).
            out.push_back(InputEvent::MakeTouch(FingerType(e.type),
                                                static_cast<int64_t>(e.tfinger.fingerId),
                                                Flip(e.tfinger.x * w, e.tfinger.y * h, h)));
            return true;
        case SDL_WINDOWEVENT:
            return TranslateWindow(e.window, out);
        default:
            return TranslateDevice(e, out);
    }
}

// The list is kept between calls to reuse its memory, one per thread, and must be cleared because
// translation only appends.
bool SdlInputHandle(const void* sdlEvent, Input& input) {
    thread_local std::vector<InputEvent> events;
    events.clear();
    if (!SdlInputTranslate(sdlEvent, input.width(), input.height(), events)) return false;
    for (auto& ev : events) input.Apply(ev);
    return true;
}

}  // namespace engine
