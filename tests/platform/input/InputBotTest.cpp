#include <algorithm>
#include <cmath>
#include <functional>

#include "InputTestSupport.h"
#include "platform/core/Random.h"
#include "platform/input/InputBot.h"

namespace inputtest {
namespace {

using T = InputEventType;

struct Stamped {
    int64_t frame;
    InputEvent event;
    bool operator==(const Stamped&) const = default;
};

// Runs a bot through `frames` frames of a real Input (default bindings) and
// returns what it applied. `check` sees the input as each event arrives.
std::vector<Stamped> Play(uint64_t seed, int frames, const std::vector<BotRect>& rects = {},
                          const std::function<void(const Input&, const InputEvent&)>& check = {}) {
    Input in;
    in.SetBindings(DefaultBindings());
    std::vector<Stamped> seen;
    in.SetEventTap([&](int64_t f, const InputEvent& e) {
        if (check) check(in, e);
        seen.push_back({f, e});
    });
    InputBot bot(seed);
    for (int i = 0; i < frames; ++i) {
        in.BeginFrame();
        bot.Feed(in, rects);
        in.EndEvents(1.0f / 60);
    }
    return seen;
}

TEST(InputBot, SameSeedPlaysTheSameAndOtherSeedsDoNot) {
    auto a = Play(7, 3000);
    ASSERT_GT(a.size(), 500u);
    EXPECT_EQ(a, Play(7, 3000));
    EXPECT_NE(a, Play(8, 3000));
}

TEST(InputBot, LeavesTheGamesRandomAlone) {
    Random::Seed(42);
    uint64_t expected = Random::Next();
    Random::Seed(42);
    Play(3, 500);
    EXPECT_EQ(Random::Next(), expected);
}

// Whatever it does stays what a person could do: inside the screen, one
// frame's worth, no key pressed twice without a release, at most two fingers.
TEST(InputBot, StaysWithinWhatAPlayerCouldDo) {
    const float w = 800, h = 450;
    // Buttons partly off the screen and a broken one must not lead it astray.
    std::vector<BotRect> rects = {{-50, -50, 120, 120}, {700, 400, 300, 300}, {10, 10, 0, 5}};
    int64_t lastFrame = -1;
    size_t inFrame = 0, maxInFrame = 0;
    size_t maxFingers = 0;
    Input in;
    in.SetBindings(DefaultBindings());
    in.Apply(InputEvent::MakeScreenSize(static_cast<int>(w), static_cast<int>(h)));
    in.SetEventTap([&](int64_t f, const InputEvent& e) {
        inFrame = f == lastFrame ? inFrame + 1 : 1;
        lastFrame = f;
        maxInFrame = std::max(maxInFrame, inFrame);
        switch (e.type) {
            case T::KeyDown: EXPECT_FALSE(in.KeyHeld(e.key)) << KeyName(e.key) << " pressed twice"; break;
            case T::KeyUp: EXPECT_TRUE(in.KeyHeld(e.key)) << KeyName(e.key) << " released unheld"; break;
            case T::MouseButtonDown: EXPECT_FALSE(in.MouseHeld(e.mouseButton)); break;
            case T::MouseButtonUp: EXPECT_TRUE(in.MouseHeld(e.mouseButton)); break;
            case T::ControllerAxisMove: EXPECT_LE(std::fabs(e.value), 1.0f); break;
            case T::ScreenSize: ADD_FAILURE() << "the bot resized the screen"; break;
            default: break;
        }
        if (e.type == T::MouseMove || e.type == T::TouchDown || e.type == T::TouchMove) {
            EXPECT_TRUE(e.position.x >= 0 && e.position.x <= w && e.position.y >= 0 && e.position.y <= h)
                << InputEventTypeName(e.type) << " at " << e.position.x << "," << e.position.y;
        }
    });
    InputBot bot(11);
    for (int i = 0; i < 20000; ++i) {
        in.BeginFrame();
        bot.Feed(in, rects);
        in.EndEvents(1.0f / 60);
        size_t down = std::count_if(in.touches().begin(), in.touches().end(), [](const Touch& t) {
            return t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
        });
        maxFingers = std::max(maxFingers, down);
    }
    EXPECT_LE(maxInFrame, InputBot::kMaxEventsPerFrame);
    EXPECT_EQ(maxFingers, static_cast<size_t>(InputBot::kMaxFingers));
}

// A rect covering a small corner of the screen gets most of the taps and
// clicks when given, and only its share by area when not.
TEST(InputBot, TapsTheButtonsItIsGiven) {
    const BotRect button{1000, 100, 128, 72};  // 1% of the default 1280x720
    auto inside = [&](Vec2 p) {
        return p.x >= button.x && p.x <= button.x + button.w && p.y >= button.y && p.y <= button.y + button.h;
    };
    struct Case {
        std::vector<BotRect> rects;
        double atLeast, atMost;
    };
    for (const Case& c : {Case{{button}, 0.6, 1.0}, Case{{}, 0.0, 0.05}}) {
        int presses = 0, hits = 0;
        Play(5, 10000, c.rects, [&](const Input& in, const InputEvent& e) {
            if (e.type == T::TouchDown) ++presses, hits += inside(e.position);
            if (e.type == T::MouseButtonDown) ++presses, hits += inside(in.mouse());
        });
        ASSERT_GT(presses, 300);
        double share = static_cast<double>(hits) / presses;
        EXPECT_GE(share, c.atLeast);
        EXPECT_LE(share, c.atMost);
    }
}

// Over a soak-length run it reaches every control the game reads.
TEST(InputBot, PlaysEveryControl) {
    auto events = Play(9, 20000);
    auto has = [&](auto pred) { return std::any_of(events.begin(), events.end(), [&](const Stamped& s) { return pred(s.event); }); };
    auto key = [&](Key k) { return has([k](const InputEvent& e) { return e.type == T::KeyDown && e.key == k; }); };
    auto type = [&](T t) { return has([t](const InputEvent& e) { return e.type == t; }); };
    for (Key k : {Key::LeftArrow, Key::RightArrow, Key::UpArrow, Key::Space, Key::LeftCtrl, Key::LeftShift,
                  Key::E, Key::Q, Key::X, Key::B, Key::Enter, Key::Escape, Key::Semicolon})
        EXPECT_TRUE(key(k)) << KeyName(k);
    for (T t : {T::MouseMove, T::MouseButtonDown, T::TouchDown, T::TouchMove, T::TouchUp, T::TouchCancel,
                T::ControllerAdded, T::ControllerButtonDown, T::ControllerAxisMove, T::ReleaseAll})
        EXPECT_TRUE(type(t)) << InputEventTypeName(t);
}

// Escape comes as a press and a release, so the game sees each as a pause
// toggle (and a Cancel), many times in a run.
TEST(InputBot, PausesAndUnpauses) {
    Input in;
    in.SetBindings(DefaultBindings());
    InputBot bot(13);
    int toggles = 0, longestHold = 0, hold = 0;
    for (int i = 0; i < 10000; ++i) {
        in.BeginFrame();
        bot.Feed(in, {});
        in.EndEvents(1.0f / 60);
        if (in.KeyPressed(Key::Escape)) {
            ++toggles;
            // (no new Cancel while the controller's B already holds it)
            EXPECT_TRUE(in.ButtonPressed("Cancel") || in.ControllerHeld(ControllerButton::B));
        }
        hold = in.KeyHeld(Key::Escape) ? hold + 1 : 0;
        longestHold = std::max(longestHold, hold);
    }
    EXPECT_GE(toggles, 20);
    EXPECT_LE(longestHold, 5);
}

}  // namespace
}  // namespace inputtest
