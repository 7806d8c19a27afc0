/*
 * Breaks the engine's rules on purpose, one misuse at a time, and checks that the program dies
 * with the matching message. Each table row holds a self-contained action, which a death test runs
 * in a child process, so the crash does not end the test run. The rows cover dead or unset
 * references, routines resumed by hand, a helper without a world and a frame started within a
 * frame.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "TestComponents.h"
#include "platform/core/Assert.h"
#include "platform/core/Routine.h"

namespace enginetest {
namespace {

Routine WaitsAFrame() { co_await NextFrame(); }

class Refresher : public Component {
public:
    World* world = nullptr;
    // Runs while the world is already inside Frame, so this call is the nested one the assert must
    // catch.
    void Update() override { world->Frame(0.02f); }
};

struct Misuse {
    const char* what;
    std::function<void()> act;
    const char* message;
};

// Each contract break stops the program with the place and what was broken.
TEST(EngineAssertDeathTest, EachContractBreakStopsWithWhatWasBroken) {
    // With asserts compiled out nothing would stop the misuse, so the test is skipped, not failed.
    if (!ENGINE_ASSERTS) GTEST_SKIP() << "engine asserts are off in this build";
    // This style starts the test program afresh for each death check instead of only forking,
    // which holds up when other threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const Misuse cases[] = {
        {"dead ObjectRef",
         [] {
             World w;
             ObjectRef r = w.CreateObject("gone");
             w.Destroy(r.get());
             // Destroy only marks the object; it is gone after the frame, and only then does the
             // reference read as none.
             w.Frame(0.02f);
             (void)r->name();
         },
         "dereferenced an ObjectRef that reads as none"},
        {"unset Ref",
         [] {
             Ref<Recorder> r;
             (*r).Ping();
         },
         "dereferenced a Ref that reads as none"},
        {"dead Ref",
         [] {
             World w;
             Ref<Recorder> r = w.CreateObject("host")->AddComponent<Recorder>();
             w.Destroy(r.get());
             w.Frame(0.02f);
             r->Ping();
         },
         "dereferenced a Ref that reads as none"},
        {"wait outside the runner",
         [] {
             World w;
             // A world exists here, unlike in the next case, so the complaint is about the missing
             // runner.
             Routine r = WaitsAFrame();
             r.release().resume();  // resumed by hand, not by StartRoutine
         },
         "a routine waited outside the routine runner"},
        {"wait with no world",
         [] {
             Routine r = WaitsAFrame();
             r.release().resume();
         },
         "a routine waited with no world to resume it"},
        {"helper with no world", [] { (void)engine::Find("anything"); },
         "a world helper .* was called with no world"},
        {"frame inside a frame",
         [] {
             World w;
             w.CreateObject("x")->AddComponent<Refresher>()->world = &w;
             w.Frame(0.02f);
         },
         "World::Frame called from inside a frame"},
    };
    for (const Misuse& c : cases) {
        SCOPED_TRACE(c.what);
        // The pattern wants a source file and line number before the message. Messages are
        // patterns too, so ".*" in one stands for the helper's name.
        EXPECT_DEATH(c.act(), std::string("\\.(h|cpp):[0-9]+: engine assert failed: ") + c.message);
    }
}

}  // namespace
}  // namespace enginetest
