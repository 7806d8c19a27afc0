/*
 * Turns a stream of input events into per-frame state that game code reads by key, touch,
 * controller or binding name. Each key or button is a byte of bits: held now, went down this
 * frame, went up this frame. A frame runs in a fixed order: BeginFrame drops the last frame's
 * edges, Apply takes the events one by one, EndEvents moves the smoothed axes, and then the state
 * is read. Named axes and buttons are worked out from those bytes through the bindings, with two
 * arrays that run parallel to the binding lists.
 */
#include "Input.h"

#include <algorithm>
#include <cmath>

#include "NameMatch.h"
#include "platform/core/Log.h"

namespace engine {

namespace {
Input* gCurrent = nullptr;

// Lands exactly on the target once it is within one step, so it can't overshoot: 0.9 towards 1
// with step 0.2 gives 1. The step must not be negative.
float MoveToward(float v, float target, float step) {
    if (std::fabs(target - v) <= step) return target;
    return v + (target > v ? step : -step);
}
bool Finite(Vec2 p) {
    return std::isfinite(p.x) && std::isfinite(p.y);
}
bool Ended(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}
}  // namespace

// Takes the current place only if it is free; otherwise MakeCurrent is needed.
Input::Input() {
    if (!gCurrent) gCurrent = this;
}
Input::~Input() {
    // An instance that isn't current must leave the pointer alone, or destroying it would cut off
    // the one in use.
    if (gCurrent == this) gCurrent = nullptr;
}

Input& Input::Current() {
    static Input idle;  // never fed: everything reads as released
    return gCurrent ? *gCurrent : idle;
}
void Input::MakeCurrent() {
    gCurrent = this;
}

// An index out of range, negative included, gives a default Touch. The result is a copy, so it
// outlives the next BeginFrame, which rewrites the list.
Touch Input::GetTouch(int i) {
    const auto& t = Current().touches();
    return i >= 0 && static_cast<size_t>(i) < t.size() ? t[i] : Touch{};
}

// axisValues_ and buttonWasHeld_ are indexed by position in the binding lists, so both must be
// resized with them. Smoothing restarts from 0.
void Input::SetBindings(InputBindings b) {
    bindings_ = std::move(b);
    ++bindingsVersion_;
    axisValues_.assign(bindings_.axes.size(), 0.f);
    buttonWasHeld_.assign(bindings_.buttons.size(), 0);
}

// ---- the frame

void Input::BeginFrame() {
    ++frame_;
    activeLost_ = false;
    // Must run before the frame's events: it keeps how each button stood at the end of the last
    // frame, which ButtonPressed and ButtonReleased compare with.
    for (size_t i = 0; i < bindings_.buttons.size(); ++i)
        buttonWasHeld_[i] = ButtonSources(bindings_.buttons[i]) & kHeld;
    auto clearEdges = [](uint8_t& f) { f &= kHeld; };
    std::for_each(keys_.begin(), keys_.end(), clearEdges);
    std::for_each(mouse_.begin(), mouse_.end(), clearEdges);
    for (auto& p : pads_) std::for_each(p.buttons.begin(), p.buttons.end(), clearEdges);

    // Ended touches show for one frame, then go; one that began and ended in the
    // same frame shows Began first and its end now.
    size_t kept = 0;  // compacted in place: steady frames allocate nothing
    // `i` is the position the touch had during the last frame, which is what pendingEnds_ refers
    // to, so those entries are cleared only after the loop. `kept` never passes `i`, so no unread
    // touch is overwritten. A tap begun and ended in frame 5 shows Began in 5, Ended in 6 and is
    // gone in 7.
    for (size_t i = 0; i < touches_.size(); ++i) {
        Touch t = touches_[i];
        auto pending = std::find_if(pendingEnds_.begin(), pendingEnds_.end(),
                                    [i](const PendingEnd& p) { return p.index == i; });
        if (pending != pendingEnds_.end())
            t.phase = pending->phase;
        else if (Ended(t.phase))
            continue;
        else
            t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
        touches_[kept++] = t;
    }
    touches_.resize(kept);
    pendingEnds_.clear();
}

void Input::EndEvents(float deltaTime) {
    // A NaN or infinite time counts as 0, and a long stall as at most one second.
    float dt = std::isfinite(deltaTime) ? std::clamp(deltaTime, 0.f, 1.f) : 0.f;
    for (size_t i = 0; i < bindings_.axes.size(); ++i) {
        const AxisBinding& a = bindings_.axes[i];
        float target = DigitalAxis(a);
        float& v = axisValues_[i];
        // Also the case when both directions are held, since they cancel out; the value then falls
        // back at the gravity rate.
        if (target == 0) {
            v = MoveToward(v, 0, a.gravity * dt);
            continue;
        }
        // With snap, a change of direction starts from 0. At v 0.6, target -1 and a step of 0.3,
        // the result is -0.3; without snap it is 0.3.
        if (a.snap && v * target < 0) v = 0;
        v = MoveToward(v, target, a.sensitivity * dt);
    }
}

// Sets an edge only on a real change, so key repeat gives no second press and a stray release does
// nothing. A press and release within one frame leaves both edges set and held clear, so a quick
// tap isn't lost. An index out of range is ignored.
template <size_t N>
void Input::Press(std::array<uint8_t, N>& a, int i, bool down) {
    if (i < 0 || static_cast<size_t>(i) >= N) return;
    uint8_t& f = a[i];
    if (down && !(f & kHeld)) f |= kHeld | kDown;
    if (!down && (f & kHeld)) f = static_cast<uint8_t>((f & ~kHeld) | kUp);
}

void Input::Apply(const InputEvent& e) {
    // The tap gets the event before any filtering, so it also sees ones that are ignored below.
    if (tap_) tap_(frame_, e);
    switch (e.type) {
        case InputEventType::KeyDown:
        case InputEventType::KeyUp:
            if (e.key != Key::None)
                Press(keys_, static_cast<int>(e.key), e.type == InputEventType::KeyDown);
            // Only a press changes the last device; a release, such as one left over after
            // switching to a controller, doesn't. Mouse events leave it alone too.
            if (e.key != Key::None && e.type == InputEventType::KeyDown) lastDevice_ = InputDevice::Keyboard;
            break;
        case InputEventType::MouseMove:
            if (Finite(e.position)) mousePos_ = e.position;
            break;
        case InputEventType::MouseButtonDown:
        case InputEventType::MouseButtonUp:
            Press(mouse_, e.mouseButton, e.type == InputEventType::MouseButtonDown);
            break;
        case InputEventType::TouchDown:
        case InputEventType::TouchMove:
        case InputEventType::TouchUp:
        case InputEventType::TouchCancel:
            ApplyTouch(e);
            if (e.type == InputEventType::TouchDown && Finite(e.position)) lastDevice_ = InputDevice::Touch;
            break;
        case InputEventType::ControllerAdded:
        case InputEventType::ControllerRemoved:
        case InputEventType::ControllerButtonDown:
        case InputEventType::ControllerButtonUp:
        case InputEventType::ControllerAxisMove:
            ApplyController(e);
            break;
        case InputEventType::ScreenSize:
            // Width and height are taken together or not at all, so a bad event leaves the old
            // size.
            if (e.width > 0 && e.height > 0 && e.width <= 65536 && e.height <= 65536)
                width_ = e.width, height_ = e.height;
            break;
        case InputEventType::ReleaseAll:
            ReleaseAll();
            break;
        case InputEventType::Count:
            break;
    }
}

// ---- touches

int Input::LiveTouch(int64_t finger) const {
    for (size_t i = touches_.size(); i-- > 0;) {
        if (touches_[i].fingerId != finger || Ended(touches_[i].phase)) continue;
        bool ending = std::any_of(pendingEnds_.begin(), pendingEnds_.end(),
                                  [i](const PendingEnd& p) { return p.index == i; });
        return ending ? -1 : static_cast<int>(i);
    }
    return -1;
}

void Input::ApplyTouch(const InputEvent& e) {
    if (!Finite(e.position)) return;
    int i = LiveTouch(e.id);
    if (i < 0) {
        // Only a down starts a touch; a move or an end for an unknown finger is ignored. Ended
        // touches still listed count towards the limit.
        if (e.type == InputEventType::TouchDown && touches_.size() < kMaxTouches)
            touches_.push_back(Touch{e.id, e.position, {}, TouchPhase::Began});
        return;
    }
    Touch& t = touches_[i];
    // Adds up over the frame: moves from 10 to 14 to 17 give a delta of 7.
    t.deltaPosition += e.position - t.position;
    t.position = e.position;
    if (e.type == InputEventType::TouchDown || e.type == InputEventType::TouchMove) {
        // Began must last the whole frame, or a touch that moves at once would never show its
        // start. A second down for a live finger counts as a move.
        if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
        return;
    }
    TouchPhase end = e.type == InputEventType::TouchUp ? TouchPhase::Ended : TouchPhase::Canceled;
    // Writing the end now would hide Began, so it waits for BeginFrame.
    if (t.phase == TouchPhase::Began)
        pendingEnds_.push_back({static_cast<size_t>(i), end});
    else
        t.phase = end;
}

// ---- controllers

Input::Pad* Input::FindPad(int64_t id) {
    for (auto& p : pads_)
        if (p.id == id) return &p;
    if (pads_.size() >= kMaxControllers) return nullptr;
    pads_.push_back(Pad{id, {}, {}});
    return &pads_.back();
}

void Input::ApplyController(const InputEvent& e) {
    if (e.type == InputEventType::ControllerRemoved) {
        // Its held buttons read as released this frame (see ButtonReleased).
        bool known = std::erase_if(pads_, [&](const Pad& p) { return p.id == e.id; }) > 0;
        // activeLost_ stays set until the next BeginFrame. Removing a pad that isn't the active
        // one doesn't touch it.
        if (known && hasActivePad_ && activePad_ == e.id) {
            activeLost_ = true;
            hasActivePad_ = false;
        }
        return;
    }
    Pad* p = FindPad(e.id);
    if (!p) return;
    // A press or a stick pushed well past its dead zone makes this the pad in use.
    bool used = e.type == InputEventType::ControllerButtonDown ||
                (e.type == InputEventType::ControllerAxisMove && std::isfinite(e.value) &&
                 std::fabs(e.value) > 0.5f);
    if (used) {
        activePad_ = e.id;
        hasActivePad_ = true;
        lastDevice_ = InputDevice::Controller;
    }
    if (e.type == InputEventType::ControllerButtonDown ||
        e.type == InputEventType::ControllerButtonUp)
        Press(p->buttons, static_cast<int>(e.controllerButton),
              e.type == InputEventType::ControllerButtonDown);
    // The axis is checked because Count is a value of the enum but has no slot. A value that isn't
    // finite is stored as 0, a stick at rest.
    auto axis = static_cast<size_t>(e.controllerAxis);
    if (e.type == InputEventType::ControllerAxisMove && axis < p->axes.size())
        p->axes[axis] = std::isfinite(e.value) ? std::clamp(e.value, -1.f, 1.f) : 0.f;
}

// Goes through Press and ApplyTouch rather than clearing the state, so what was held gets its up
// edge and touches end as Canceled. Smoothed axes aren't reset here; they fall back in EndEvents.
void Input::ReleaseAll() {
    for (size_t i = 0; i < keys_.size(); ++i) Press(keys_, static_cast<int>(i), false);
    for (int i = 0; i < kMouseButtons; ++i) Press(mouse_, i, false);
    for (auto& p : pads_) {
        for (int b = 0; b < kControllerButtonCount; ++b) Press(p.buttons, b, false);
        p.axes.fill(0);
    }
    for (size_t i = 0; i < touches_.size(); ++i) {
        int live = LiveTouch(touches_[i].fingerId);
        // Skips touches that have ended or have an end pending. A cancel never adds or removes
        // list entries, so the loop's indices stay valid.
        if (live == static_cast<int>(i)) {
            InputEvent cancel = InputEvent::MakeTouch(InputEventType::TouchCancel,
                                                      touches_[i].fingerId, touches_[i].position);
            ApplyTouch(cancel);
        }
    }
}

bool Input::ControllerHeld(ControllerButton b) const {
    return AnyPad(b, kHeld);
}

bool Input::AnyPad(ControllerButton b, uint8_t bit) const {
    return std::any_of(pads_.begin(), pads_.end(),
                       [&](const Pad& p) { return Has(p.buttons, static_cast<int>(b), bit); });
}

// The value furthest from 0 over all pads, with its sign: 0.2 and -0.7 give -0.7. With no pads it
// is 0.
float Input::ControllerValue(ControllerAxis a) const {
    float best = 0;
    auto i = static_cast<size_t>(a);
    for (auto& p : pads_)
        if (i < p.axes.size() && std::fabs(p.axes[i]) > std::fabs(best)) best = p.axes[i];
    return best;
}

// ---- named axes and buttons

void Input::WarnUnknown(const char* what, std::string_view name) const {
    std::string key = std::string(what) + ":" + std::string(name);
    if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
    warned_.push_back(std::move(key));
    log::Warn("input: no ", what, " named \"", name, "\" in the bindings; it reads as idle");
}

// The first binding that matches wins. The index is good for axisValues_ as well as for the
// bindings.
int Input::AxisIndex(std::string_view name) const {
    for (size_t i = 0; i < bindings_.axes.size(); ++i)
        if (NamesMatch(bindings_.axes[i].name, name)) return static_cast<int>(i);
    WarnUnknown("axis", name);
    return -1;
}
int Input::ButtonIndex(std::string_view name) const {
    for (size_t i = 0; i < bindings_.buttons.size(); ++i)
        if (NamesMatch(bindings_.buttons[i].name, name)) return static_cast<int>(i);
    WarnUnknown("button", name);
    return -1;
}

// Gives -1, 0 or 1; several keys on one side count once, and both sides together cancel to 0.
float Input::DigitalAxis(const AxisBinding& a) const {
    auto anyKey = [&](const std::vector<Key>& ks) {
        return std::any_of(ks.begin(), ks.end(), [&](Key k) { return KeyHeld(k); });
    };
    auto anyPad = [&](const std::vector<ControllerButton>& bs) {
        return std::any_of(bs.begin(), bs.end(),
                           [&](ControllerButton b) { return ControllerHeld(b); });
    };
    bool pos = anyKey(a.positive) || anyPad(a.controllerPositive);
    bool neg = anyKey(a.negative) || anyPad(a.controllerNegative);
    return static_cast<float>(pos) - static_cast<float>(neg);
}

float Input::StickAxis(const AxisBinding& a) const {
    if (!a.hasControllerAxis) return 0;
    float v = ControllerValue(a.controllerAxis);
    float mag = std::fabs(v);
    if (mag <= a.deadZone) return 0;
    // Rescales what lies past the dead zone so the value starts from 0 at its edge: with a dead
    // zone of 0.2, 0.6 gives 0.5 and 1 gives 1. Stored axes never exceed 1, so a dead zone of 1
    // has already returned 0 and can't divide by zero.
    return std::copysign((mag - a.deadZone) / (1 - a.deadZone), v);
}

float Input::Axis(std::string_view name) const {
    int i = AxisIndex(name);
    if (i < 0) return 0;
    const AxisBinding& a = bindings_.axes[i];
    float keys = axisValues_[i], stick = StickAxis(a);
    // The stronger source wins instead of being added, which keeps the result within -1 to 1. A
    // tie goes to the keys.
    float v = std::fabs(keys) >= std::fabs(stick) ? keys : stick;
    return a.invert ? -v : v;
}

float Input::AxisRaw(std::string_view name) const {
    int i = AxisIndex(name);
    if (i < 0) return 0;
    const AxisBinding& a = bindings_.axes[i];
    float d = DigitalAxis(a);
    // Skips the smoothing, and a held key beats the stick however far that is pushed. The stick's
    // dead zone still applies.
    float v = d != 0 ? d : StickAxis(a);
    return a.invert ? -v : v;
}

// Merges the bits of all the sources, so one may add an up edge while another is still held;
// callers must weigh the bits together. Mouse buttons are plain ints in the bindings, hence the
// range check.
uint8_t Input::ButtonSources(const ButtonBinding& b) const {
    uint8_t f = 0;
    for (Key k : b.keys) f |= keys_[static_cast<size_t>(k)];
    for (int m : b.mouseButtons)
        if (m >= 0 && m < kMouseButtons) f |= mouse_[m];
    for (ControllerButton c : b.controllerButtons)
        for (auto& p : pads_) f |= p.buttons[static_cast<size_t>(c)];
    return f;
}

bool Input::ButtonHeld(std::string_view name) const {
    int i = ButtonIndex(name);
    return i >= 0 && (ButtonSources(bindings_.buttons[i]) & kHeld);
}

// Edges of the button as a whole: another source already holding it hides a
// press, and a controller unplugged while holding it counts as a release.
bool Input::ButtonPressed(std::string_view name) const {
    int i = ButtonIndex(name);
    if (i < 0 || buttonWasHeld_[i]) return false;
    // The down bit catches a tap that was already released within the frame.
    return ButtonSources(bindings_.buttons[i]) & (kHeld | kDown);
}
bool Input::ButtonReleased(std::string_view name) const {
    int i = ButtonIndex(name);
    if (i < 0) return false;
    uint8_t f = ButtonSources(bindings_.buttons[i]);
    // The held test comes first, so letting go of one of two held sources is no release.
    // buttonWasHeld_ covers an unplugged pad, whose up bit went with it; the up bit covers a tap
    // within one frame. A button released and pressed again in one frame reads as held throughout,
    // with neither edge.
    return !(f & kHeld) && (buttonWasHeld_[i] || (f & kUp));
}

}  // namespace engine
