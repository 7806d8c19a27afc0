#pragma once
// A frantic player made of random numbers, for soak runs (--bot SEED): holds
// directions on keys and stick, jumps, fires, dashes, switches guns, pauses and
// unpauses, moves and clicks the mouse, and taps with one or two fingers, often
// on the interface's buttons when it is given their rects. It feeds an Input as
// a replay does, one frame at a time, and never more than a real player could
// do in a frame. It has its own generator, so the game's Random is untouched
// and one seed always plays the same.
#include <cstdint>
#include <vector>

#include "Input.h"
#include "InputEvent.h"

namespace engine {

// Screen pixels, origin bottom-left (as UiRect and Input positions).
struct BotRect {
    float x = 0, y = 0, w = 0, h = 0;
};

class InputBot {
  public:
    // Keeps the bot's frames within reach of a person with a keyboard, a mouse,
    // a controller and two fingers.
    static constexpr size_t kMaxEventsPerFrame = 12;
    static constexpr int kMaxFingers = 2;
    static constexpr int64_t kDevice = 0;  // the one controller it plugs in

    explicit InputBot(uint64_t seed);

    // Applies this frame's events; call after BeginFrame, before EndEvents,
    // with the buttons that can be tapped now (may be empty).
    void Feed(Input& input, const std::vector<BotRect>& tappable);
    // This frame's events for a screen of width x height, appended to `out`.
    void Next(int width, int height, const std::vector<BotRect>& tappable, std::vector<InputEvent>& out);

  private:
    struct Rng {
        uint64_t state;
        uint64_t Next();
        bool Chance(double p) { return Unit() < p; }
        double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
        int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo + 1)); }
        float Float(float lo, float hi) { return lo + static_cast<float>(Unit()) * (hi - lo); }
    };
    // A key, mouse or controller button held for a number of frames.
    struct Held {
        int what;  // Key, mouse button or ControllerButton, by kind
        int framesLeft;
    };
    struct Finger {
        int64_t id;
        Vec2 at;
        int framesLeft;
        bool drags;
    };
    struct Frame;

    void Release(Frame& f);
    void Press(Frame& f);
    void Pointer(Frame& f);
    void Controller(Frame& f);
    Vec2 PointIn(const BotRect& r);
    Vec2 Anywhere(const Frame& f);
    bool KeyHeld(Key k) const;
    void Forget();

    Rng rng_;
    std::vector<Held> keys_, mouse_, pad_;
    std::vector<Finger> fingers_;
    bool padConnected_ = false;
    float stick_[3] = {0, 0, 0};  // LeftX, LeftY, RightY as last sent
    Vec2 mouseAt_;
    std::vector<InputEvent> scratch_;
};

}  // namespace engine
