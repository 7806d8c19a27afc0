#pragma once
// Resumable routines on C++20 coroutines. A routine is hosted by a component
// (StartRoutine) and resumed by the world once per frame at the routine point
// of the frame; it ends with its host's deactivation or destruction.
//
//   Routine Blink(float t) {
//       co_await WaitSeconds(t);       // game time: frozen at time scale 0
//       co_await WaitRealSeconds(t);   // unscaled time
//       co_await NextFrame();          // resumes next frame, also when paused
//       co_await NextFixedStep();      // after the next physics step
//       co_await WaitUntil([&] { return done; });
//       co_await Other();              // runs a nested routine to its end
//   }
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class World;
struct RoutineEntry;

enum class WaitKind : uint8_t { None, Seconds, RealSeconds, NextFrame, FixedStep, Until };

struct RoutineWait {
    WaitKind kind = WaitKind::None;
    double until = 0;  // seconds (game or real) for the timed kinds
    int64_t afterFrame = 0;
    int64_t afterStep = 0;
    std::function<bool()> predicate;
};

class Routine {
public:
    struct promise_type {
        std::coroutine_handle<> parent;  // the routine awaiting this one
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
                auto p = h.promise().parent;
                return p ? p : std::noop_coroutine();
            }
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        // Routine frames come from a free list so steady play does not allocate.
        static void* operator new(std::size_t size);
        static void operator delete(void* p, std::size_t size);
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(h_); }
    bool done() const { return !h_ || h_.done(); }
    Handle release() { return std::exchange(h_, {}); }

    // Awaiting a routine runs it nested: the awaiting routine resumes when it ends.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
        h_.promise().parent = awaiting;
        return h_;
    }
    void await_resume() const noexcept {}

private:
    void Reset() {
        if (h_) h_.destroy();
        h_ = {};
    }
    Handle h_;
};

// Identifies one running routine for StopRoutine; reads as stopped once done.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {
// Records the wait on the routine being resumed and suspends it.
void SetWait(RoutineWait wait, std::coroutine_handle<> leaf);
double GameTimeNow();
double RealTimeNow();
int64_t FrameNow();
int64_t FixedStepNow();
}  // namespace detail

struct WaitSeconds {
    float seconds;
    explicit WaitSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::SetWait({WaitKind::Seconds, detail::GameTimeNow() + seconds, detail::FrameNow(), 0, {}}, h);
    }
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    float seconds;
    explicit WaitRealSeconds(float s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::SetWait({WaitKind::RealSeconds, detail::RealTimeNow() + seconds, detail::FrameNow(), 0, {}}, h);
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::SetWait({WaitKind::NextFrame, 0, detail::FrameNow(), 0, {}}, h);
    }
    void await_resume() const noexcept {}
};

struct NextFixedStep {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const {
        detail::SetWait({WaitKind::FixedStep, 0, detail::FrameNow(), detail::FixedStepNow(), {}}, h);
    }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> predicate;
    explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
    bool await_ready() const { return predicate(); }
    void await_suspend(std::coroutine_handle<> h) {
        detail::SetWait({WaitKind::Until, 0, detail::FrameNow(), 0, std::move(predicate)}, h);
    }
    void await_resume() const noexcept {}
};

}  // namespace engine
