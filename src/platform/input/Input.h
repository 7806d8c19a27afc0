#pragma once
// What the player is pressing, as one frame sees it.
//
// The frame: BeginFrame() ends the last frame's one-frame edges; then the
// frame's events are fed with Apply(); then EndEvents(delta) settles the
// smoothed axes. Every query in between sees the same state. A key pressed and
// released within one frame reads as pressed and released that frame, never
// held. The static accessors read the process-wide current instance (an idle
// one when none is current), so game code can ask Input::GetKey(Key::Space).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "InputBindings.h"
#include "InputEvent.h"
#include "Touch.h"

namespace engine {

// What the player last used; mouse movement and clicks change nothing, as the
// mouse also stands in for a finger on the on-screen controls.
enum class InputDevice : uint8_t { None, Keyboard, Touch, Controller };

class Input {
  public:
    using EventTap = std::function<void(int64_t frame, const InputEvent&)>;

    Input();
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    static Input& Current();
    void MakeCurrent();

    void SetBindings(InputBindings b);
    const InputBindings& bindings() const { return bindings_; }
    // Counts SetBindings calls: what shows the bindings redoes it only when this moves.
    uint64_t bindingsVersion() const { return bindingsVersion_; }
    // What "reset to defaults" on the controls page goes back to: the game's
    // bindings and the player's bindings.json, without the rebinding.
    void SetDefaultBindings(InputBindings b) { defaults_ = std::move(b); }
    const InputBindings& defaultBindings() const { return defaults_; }

    // ---- the frame
    void BeginFrame();
    void Apply(const InputEvent& e);
    void EndEvents(float deltaTime);
    // Frames begun so far, minus one: 0 during the first frame, -1 before it.
    int64_t frame() const { return frame_; }
    // Sees every event applied, with the frame it was applied in (recording).
    void SetEventTap(EventTap tap) { tap_ = std::move(tap); }

    // ---- queries on this instance
    bool KeyHeld(Key k) const { return Has(keys_, static_cast<int>(k), kHeld); }
    bool KeyPressed(Key k) const { return Has(keys_, static_cast<int>(k), kDown); }
    bool KeyReleased(Key k) const { return Has(keys_, static_cast<int>(k), kUp); }
    bool MouseHeld(int b) const { return Has(mouse_, b, kHeld); }
    bool MousePressed(int b) const { return Has(mouse_, b, kDown); }
    bool MouseReleased(int b) const { return Has(mouse_, b, kUp); }
    Vec2 mouse() const { return mousePos_; }
    const std::vector<Touch>& touches() const { return touches_; }
    float Axis(std::string_view name) const;
    float AxisRaw(std::string_view name) const;
    bool ButtonHeld(std::string_view name) const;
    bool ButtonPressed(std::string_view name) const;
    bool ButtonReleased(std::string_view name) const;
    bool ControllerHeld(ControllerButton b) const;  // on any controller
    bool ControllerPressed(ControllerButton b) const { return AnyPad(b, kDown); }
    float ControllerValue(ControllerAxis a) const;  // the largest among controllers
    int controllerCount() const { return static_cast<int>(pads_.size()); }
    // The device of the latest key press, touch, controller button or stick push.
    InputDevice lastDevice() const { return lastDevice_; }
    // The controller the player last used was unplugged this frame.
    bool activeControllerLost() const { return activeLost_; }
    int width() const { return width_; }
    int height() const { return height_; }

    // ---- game code's accessors, on the current instance
    static bool GetKey(Key k) { return Current().KeyHeld(k); }
    static bool GetKeyDown(Key k) { return Current().KeyPressed(k); }
    static bool GetKeyUp(Key k) { return Current().KeyReleased(k); }
    static bool GetMouseButton(int b) { return Current().MouseHeld(b); }
    static bool GetMouseButtonDown(int b) { return Current().MousePressed(b); }
    static bool GetMouseButtonUp(int b) { return Current().MouseReleased(b); }
    static Vec2 mousePosition() { return Current().mouse(); }
    static int touchCount() { return static_cast<int>(Current().touches().size()); }
    static Touch GetTouch(int i);  // a default touch when out of range
    static float GetAxis(std::string_view name) { return Current().Axis(name); }
    static float GetAxisRaw(std::string_view name) { return Current().AxisRaw(name); }
    static bool GetButton(std::string_view name) { return Current().ButtonHeld(name); }
    static bool GetButtonDown(std::string_view name) { return Current().ButtonPressed(name); }
    static bool GetButtonUp(std::string_view name) { return Current().ButtonReleased(name); }
    static int screenWidth() { return Current().width(); }
    static int screenHeight() { return Current().height(); }

  private:
    static constexpr uint8_t kHeld = 1, kDown = 2, kUp = 4;
    static constexpr int kMouseButtons = 3;
    static constexpr size_t kMaxTouches = 32;
    static constexpr size_t kMaxControllers = 16;

    struct Pad {
        int64_t id = 0;
        std::array<uint8_t, kControllerButtonCount> buttons{};
        std::array<float, kControllerAxisCount> axes{};
    };
    struct PendingEnd {
        size_t index;  // into touches_, stable while the frame only appends
        TouchPhase phase;
    };

    template <size_t N>
    static bool Has(const std::array<uint8_t, N>& a, int i, uint8_t bit) {
        return i >= 0 && static_cast<size_t>(i) < N && (a[i] & bit);
    }
    template <size_t N>
    static void Press(std::array<uint8_t, N>& a, int i, bool down);
    static void ReleaseAllIn(uint8_t* flags, size_t n);

    void ApplyTouch(const InputEvent& e);
    int LiveTouch(int64_t finger) const;  // index of the finger's touch still down, or -1
    void ApplyController(const InputEvent& e);
    void ReleaseAll();
    Pad* FindPad(int64_t id);
    int AxisIndex(std::string_view name) const;
    int ButtonIndex(std::string_view name) const;
    float DigitalAxis(const AxisBinding& a) const;
    float StickAxis(const AxisBinding& a) const;
    // flags | kHeld if any source of the button is held, | kDown / kUp for edges
    uint8_t ButtonSources(const ButtonBinding& b) const;
    bool AnyPad(ControllerButton b, uint8_t bit) const;
    void WarnUnknown(const char* what, std::string_view name) const;

    InputBindings bindings_;
    uint64_t bindingsVersion_ = 0;
    InputBindings defaults_;
    std::vector<float> axisValues_;       // smoothed key part, by binding
    std::vector<uint8_t> buttonWasHeld_;  // at the start of this frame, by binding
    std::array<uint8_t, kKeyCount> keys_{};
    std::array<uint8_t, kMouseButtons> mouse_{};
    Vec2 mousePos_;
    std::vector<Touch> touches_;
    std::vector<PendingEnd> pendingEnds_;  // touches that began and ended in one frame
    std::vector<Pad> pads_;
    int width_ = 1280, height_ = 720;
    int64_t frame_ = -1;
    InputDevice lastDevice_ = InputDevice::None;
    int64_t activePad_ = 0;
    bool hasActivePad_ = false, activeLost_ = false;
    EventTap tap_;
    mutable std::vector<std::string> warned_;
};

}  // namespace engine
