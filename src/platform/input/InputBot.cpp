#include "InputBot.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// What the bot does with the keyboard: one of the keys, held for a while.
// Chances are per frame, tuned so that a minute of play has a bit of everything.
struct KeyAction {
    Key keys[2];
    int count;
    double chance;
    int minHold, maxHold;
};
constexpr KeyAction kKeyActions[] = {
    {{Key::RightArrow, Key::D}, 2, 0.05, 5, 120},   // run right
    {{Key::LeftArrow, Key::A}, 2, 0.05, 5, 120},    // run left
    {{Key::UpArrow, Key::W}, 2, 0.02, 2, 40},       // aim up, menu up
    {{Key::DownArrow, Key::S}, 2, 0.02, 2, 40},     // aim down, menu down
    {{Key::Space}, 1, 0.06, 1, 40},                 // jump, held to hover
    {{Key::LeftCtrl, Key::J}, 2, 0.05, 1, 90},      // fire
    {{Key::LeftShift, Key::F}, 2, 0.01, 1, 60},     // trait
    {{Key::E, Key::Q}, 2, 0.02, 1, 4},              // dash
    {{Key::X}, 1, 0.01, 1, 3},                      // switch guns
    {{Key::B}, 1, 0.004, 10, 120},                  // charge the special
    {{Key::Enter}, 1, 0.005, 1, 3},                 // submit in menus
    {{Key::Escape}, 1, 0.004, 1, 3},                // pause and unpause, back in menus
    {{Key::Semicolon}, 1, 0.001, 1, 2},             // keyboard or touch controls
};

constexpr ControllerButton kPadButtons[] = {
    ControllerButton::A,           ControllerButton::B,            ControllerButton::X,
    ControllerButton::Y,           ControllerButton::LeftShoulder, ControllerButton::RightShoulder,
    ControllerButton::Start,       ControllerButton::DPadUp,       ControllerButton::DPadDown,
    ControllerButton::DPadLeft,    ControllerButton::DPadRight,
};
constexpr ControllerAxis kSticks[3] = {ControllerAxis::LeftX, ControllerAxis::LeftY, ControllerAxis::RightY};

bool Usable(const BotRect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h) && r.w > 0 &&
           r.h > 0;
}

}  // namespace

struct InputBot::Frame {
    std::vector<InputEvent>& out;
    size_t start;
    float width, height;
    const std::vector<BotRect>& tappable;
    bool Room(size_t n = 1) const { return out.size() - start + n <= kMaxEventsPerFrame; }
    Vec2 Clamp(Vec2 p) const { return {std::clamp(p.x, 0.0f, width), std::clamp(p.y, 0.0f, height)}; }
};

// splitmix64: tiny, and the same numbers on every platform.
uint64_t InputBot::Rng::Next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

InputBot::InputBot(uint64_t seed) : rng_{seed} {}

void InputBot::Feed(Input& input, const std::vector<BotRect>& tappable) {
    scratch_.clear();
    Next(input.width(), input.height(), tappable, scratch_);
    for (const InputEvent& e : scratch_) input.Apply(e);
}

void InputBot::Next(int width, int height, const std::vector<BotRect>& tappable, std::vector<InputEvent>& out) {
    Frame f{out, out.size(), static_cast<float>(std::max(width, 1)), static_cast<float>(std::max(height, 1)),
            tappable};
    Release(f);
    // Alt-tab: the window loses focus and everything lets go.
    if (rng_.Chance(0.0003) && f.Room()) {
        out.push_back(InputEvent::MakeReleaseAll());
        Forget();
    }
    Press(f);
    Pointer(f);
    Controller(f);
}

bool InputBot::KeyHeld(Key k) const {
    return std::any_of(keys_.begin(), keys_.end(), [k](const Held& h) { return h.what == static_cast<int>(k); });
}

void InputBot::Forget() {
    keys_.clear();
    mouse_.clear();
    pad_.clear();
    fingers_.clear();
    std::fill(std::begin(stick_), std::end(stick_), 0.0f);
}

// Lets go of what has been held long enough. With no room left this frame it
// waits for the next, so a frame never carries more than a hand could do.
void InputBot::Release(Frame& f) {
    auto let = [&](std::vector<Held>& list, auto make) {
        for (size_t i = 0; i < list.size();) {
            if (--list[i].framesLeft > 0 || !f.Room()) {
                list[i].framesLeft = std::max(list[i].framesLeft, 0);
                ++i;
                continue;
            }
            f.out.push_back(make(list[i].what));
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
    };
    let(keys_, [](int k) { return InputEvent::MakeKey(static_cast<Key>(k), false); });
    let(mouse_, [](int b) { return InputEvent::MakeMouseButton(b, false); });
    let(pad_, [](int b) { return InputEvent::MakeControllerButton(kDevice, static_cast<ControllerButton>(b), false); });
    for (size_t i = 0; i < fingers_.size();) {
        Finger& fg = fingers_[i];
        if (--fg.framesLeft > 0 || !f.Room()) {
            fg.framesLeft = std::max(fg.framesLeft, 0);
            ++i;
            continue;
        }
        // Now and then the system takes the touch away (a gesture, a call).
        InputEventType end = rng_.Chance(0.05) ? InputEventType::TouchCancel : InputEventType::TouchUp;
        f.out.push_back(InputEvent::MakeTouch(end, fg.id, fg.at));
        fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void InputBot::Press(Frame& f) {
    for (const KeyAction& a : kKeyActions) {
        if (!rng_.Chance(a.chance) || !f.Room()) continue;
        bool held = false;
        for (int i = 0; i < a.count; ++i) held = held || KeyHeld(a.keys[i]);
        if (held) continue;
        Key k = a.keys[rng_.Int(0, a.count - 1)];
        keys_.push_back({static_cast<int>(k), rng_.Int(a.minHold, a.maxHold)});
        f.out.push_back(InputEvent::MakeKey(k, true));
    }
}

Vec2 InputBot::PointIn(const BotRect& r) {
    return {r.x + rng_.Float(0, 1) * r.w, r.y + rng_.Float(0, 1) * r.h};
}

Vec2 InputBot::Anywhere(const Frame& f) {
    return {rng_.Float(0, f.width), rng_.Float(0, f.height)};
}

void InputBot::Pointer(Frame& f) {
    // A point on a button when there are some, most of the time; else anywhere.
    auto target = [&](double onButton) {
        if (!f.tappable.empty() && rng_.Chance(onButton)) {
            const BotRect& r = f.tappable[static_cast<size_t>(rng_.Int(0, static_cast<int>(f.tappable.size()) - 1))];
            if (Usable(r)) return f.Clamp(PointIn(r));
        }
        return Anywhere(f);
    };

    if (rng_.Chance(0.15) && f.Room()) {
        mouseAt_ = rng_.Chance(0.3) ? target(0.5) : f.Clamp(mouseAt_ + Vec2{rng_.Float(-40, 40), rng_.Float(-40, 40)});
        f.out.push_back(InputEvent::MakeMouseMove(mouseAt_));
    }
    if (mouse_.empty() && rng_.Chance(0.03) && f.Room(2)) {
        mouseAt_ = target(0.7);
        int button = rng_.Chance(0.85) ? 0 : rng_.Int(1, 2);
        f.out.push_back(InputEvent::MakeMouseMove(mouseAt_));
        f.out.push_back(InputEvent::MakeMouseButton(button, true));
        mouse_.push_back({button, rng_.Int(1, 30)});
    }

    for (Finger& fg : fingers_) {
        if (!fg.drags || !rng_.Chance(0.5) || !f.Room()) continue;
        fg.at = f.Clamp(fg.at + Vec2{rng_.Float(-25, 25), rng_.Float(-25, 25)});
        f.out.push_back(InputEvent::MakeTouch(InputEventType::TouchMove, fg.id, fg.at));
    }
    double fingerChance = fingers_.empty() ? 0.05 : 0.03;
    if (static_cast<int>(fingers_.size()) < kMaxFingers && rng_.Chance(fingerChance) && f.Room(2)) {
        // Finger ids are reused as on a phone: the lowest one not down.
        int64_t id = 0;
        while (std::any_of(fingers_.begin(), fingers_.end(), [id](const Finger& x) { return x.id == id; })) ++id;
        Vec2 at = target(0.75);
        int hold = rng_.Chance(0.6) ? rng_.Int(0, 5) : rng_.Int(6, 90);
        bool drags = rng_.Chance(0.4);
        f.out.push_back(InputEvent::MakeTouch(InputEventType::TouchDown, id, at));
        if (hold == 0)
            f.out.push_back(InputEvent::MakeTouch(InputEventType::TouchUp, id, at));  // down and up in one frame
        else
            fingers_.push_back({id, at, hold, drags});
    }
}

void InputBot::Controller(Frame& f) {
    if (!padConnected_) {
        if (rng_.Chance(0.002) && f.Room()) {
            padConnected_ = true;
            f.out.push_back(InputEvent::MakeController(kDevice, true));
        }
        return;
    }
    if (rng_.Chance(0.0005) && f.Room()) {
        // Unplugged: the input lets go of its buttons and sticks itself.
        padConnected_ = false;
        pad_.clear();
        std::fill(std::begin(stick_), std::end(stick_), 0.0f);
        f.out.push_back(InputEvent::MakeController(kDevice, false));
        return;
    }
    if (rng_.Chance(0.04) && f.Room()) {
        ControllerButton b = kPadButtons[rng_.Int(0, static_cast<int>(std::size(kPadButtons)) - 1)];
        bool held = std::any_of(pad_.begin(), pad_.end(), [b](const Held& h) { return h.what == static_cast<int>(b); });
        if (!held) {
            pad_.push_back({static_cast<int>(b), rng_.Int(1, 60)});
            f.out.push_back(InputEvent::MakeControllerButton(kDevice, b, true));
        }
    }
    for (int i = 0; i < 3; ++i) {
        if (!rng_.Chance(0.03) || !f.Room()) continue;
        float v = rng_.Chance(0.4) ? 0.0f : rng_.Float(-1, 1);
        if (v == stick_[i]) continue;
        stick_[i] = v;
        f.out.push_back(InputEvent::MakeControllerAxis(kDevice, kSticks[i], v));
    }
}

}  // namespace engine
