/*
 * Recycles routine frames through per-size free lists and connects the wait awaiters to the
 * current world. Calling a routine takes a frame from here and destroying its handle puts it back;
 * in between, awaiters read the clocks and hand their wait over through SetWait. The free lists
 * are plain globals with no lock, so routines must be created and destroyed on one thread.
 */
#include "Routine.h"

#include <cstdlib>
#include <exception>
#include <new>
#include <vector>

#include "Assert.h"
#include "Log.h"
#include "World.h"

namespace engine {

namespace {
// Size classes of 64 bytes up to 4 KiB; larger frames use the heap directly.
constexpr std::size_t kClass = 64;
constexpr std::size_t kClasses = 64;
struct FreeNode {
    FreeNode* next;
};
FreeNode* freeLists[kClasses] = {};
std::size_t ClassOf(std::size_t size) { return (size + kClass - 1) / kClass; }
}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c < kClasses && freeLists[c]) {
        FreeNode* n = freeLists[c];
        freeLists[c] = n->next;
        return n;
    }
    // A pooled block gets its full class size, so a later frame of that class fits: 100 bytes fall
    // in class 2 and take 128.
    return ::operator new(c < kClasses ? c * kClass : size);
}

void Routine::promise_type::operator delete(void* p, std::size_t size) {
    std::size_t c = ClassOf(size);
    if (c < kClasses) {
        auto* n = static_cast<FreeNode*>(p);
        // The link is written into the dead frame itself, so the list needs no memory of its own.
        n->next = freeLists[c];
        freeLists[c] = n;
        return;
    }
    ::operator delete(p);
}

void Routine::promise_type::unhandled_exception() {
    // Game code raises no exceptions; one escaping a routine is a bug worth stopping on.
    log::Error("an exception escaped a routine");
    std::terminate();
}

namespace detail {
void SetWait(RoutineWait wait, std::coroutine_handle<> leaf) {
    World* w = World::Current();
    ENGINE_ASSERT(w, "a routine waited with no world to resume it");
    if (w) w->SetRoutineWait(std::move(wait), leaf);
}
double GameTimeNow() { return World::Current() ? World::Current()->time().time : 0; }
double RealTimeNow() { return World::Current() ? World::Current()->time().unscaledTime : 0; }
int64_t FrameNow() { return World::Current() ? World::Current()->time().frameCount : 0; }
int64_t FixedStepNow() { return World::Current() ? World::Current()->time().fixedStepCount : 0; }
}  // namespace detail

}  // namespace engine
