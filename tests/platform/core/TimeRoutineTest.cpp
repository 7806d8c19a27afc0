/*
 * Checks coroutine routines, timed calls by name, the clamping of long frames and the random
 * generator. The host component's coroutines append to a log or count ticks, and the tests compare
 * these after running a known number of 0.02 s frames through Step. Each routine test gets a fresh
 * world with one active host. Starting a routine already runs it up to its first wait, so some
 * effects show before any frame does.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "platform/core/Random.h"

namespace enginetest {
namespace {

// The coroutines are member functions and reach the log, ticks and flag through the host's this
// pointer. Resuming one after its host is freed would touch dead memory, which is why routines
// have to end with their host.
class Host : public Component {
public:
    std::vector<std::string> log;
    int ticks = 0;
    bool flag = false;
    Routine WaitGame(float s) {
        log.push_back("begin");
        co_await WaitSeconds(s);
        log.push_back("game");
    }
    Routine WaitReal(float s) {
        co_await WaitRealSeconds(s);
        log.push_back("real");
    }
    // Never finishes by itself, so it runs until it is stopped or its host goes. The count
    // includes the first pass, made inside StartRoutine.
    Routine Frames() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    Routine Inner() {
        log.push_back("inner-begin");
        co_await WaitSeconds(0.05f);
        log.push_back("inner-end");
    }
    Routine Outer() {
        log.push_back("outer-begin");
        co_await Inner();
        log.push_back("outer-end");
    }
    Routine Until() {
        // The condition captures the host and reads flag afresh at each check, so a test can
        // release the routine by setting the flag later.
        co_await WaitUntil([this] { return flag; });
        log.push_back("until");
    }
    Routine Steps() {
        co_await NextFixedStep();
        log.push_back("step");
    }
    void Tick() { log.push_back("tick"); }
    void Once() { log.push_back("once"); }
};
// Invoke and its relatives find methods by these strings; a name not registered here is reported
// and not scheduled.
const auto hostReg = RegisterType<Host>("Host").Op("Tick", &Host::Tick).Op("Once", &Host::Once);

class Routines : public ::testing::Test, public WorldFixture {
protected:
    Host* host = nullptr;
    void SetUp() override { host = world.CreateObject("h")->AddComponent<Host>(); }
};

TEST_F(Routines, RunsSynchronouslyToTheFirstWaitThenResumesInGameTime) {
    host->StartRoutine(host->WaitGame(0.1f));
    EXPECT_EQ(host->log, (std::vector<std::string>{"begin"}));
    // Four frames make 0.08 s, short of the 0.1 s wait. Two more make 0.12 s, which passes it with
    // a frame to spare for rounding.
    Step(4);
    EXPECT_EQ(host->log.size(), 1u);
    Step(2);
    EXPECT_EQ(host->log.back(), "game");
}

TEST_F(Routines, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    host->StartRoutine(host->Outer());
    // The inner routine starts within the same StartRoutine call and runs to its own wait, so both
    // begin lines are there before any frame.
    EXPECT_EQ(host->log, (std::vector<std::string>{"outer-begin", "inner-begin"}));
    Step(5);
    EXPECT_EQ(host->log, (std::vector<std::string>{"outer-begin", "inner-begin", "inner-end", "outer-end"}));
}

TEST_F(Routines, StopWithTheirHostOnDeactivationAndDestroy) {
    auto h = host->StartRoutine(host->Frames());
    Step(3);
    int before = host->ticks;
    EXPECT_TRUE(host->IsRoutineRunning(h));
    host->gameObject().SetActive(false);
    // Deactivation ends the routine at once, with no frame needed, and the handle then reads as
    // not running.
    EXPECT_FALSE(host->IsRoutineRunning(h));
    host->gameObject().SetActive(true);  // not resumed
    Step(3);
    EXPECT_EQ(host->ticks, before);
    host->StartRoutine(host->Frames());
    // The host pointer is invalid once the object is destroyed, so the outcome is read through a
    // reference.
    ObjectRef ref(&host->gameObject());
    world.Destroy(&host->gameObject());
    Step(3);  // must not resume a routine of a freed host (ASan watches)
    EXPECT_FALSE(ref);
}

TEST_F(Routines, StopOneAndStopAll) {
    auto a = host->StartRoutine(host->Frames());
    host->StartRoutine(host->WaitGame(0.04f));
    host->StopRoutine(a);
    Step(3);
    // The single tick is the pass made inside StartRoutine; stopping it before the first frame
    // allows no other. The 0.04 s wait isn't affected and ends within the three frames.
    EXPECT_EQ(host->ticks, 1);
    EXPECT_EQ(host->log.back(), "game");
    host->StartRoutine(host->Frames());
    host->StartRoutine(host->Until());
    host->StopAllRoutines();
    // Set only after everything was stopped: a surviving Until would now log, and a surviving
    // Frames would raise ticks past 2.
    host->flag = true;
    Step(3);
    EXPECT_EQ(host->ticks, 2);
    EXPECT_NE(host->log.back(), "until");
}

TEST_F(Routines, WaitUntilAndFixedStep) {
    host->StartRoutine(host->Until());
    host->StartRoutine(host->Steps());
    Step(2);
    // The exact comparison also shows that Until stays waiting while the flag is false.
    EXPECT_EQ(host->log, (std::vector<std::string>{"step"}));
    host->flag = true;
    Step();
    EXPECT_EQ(host->log.back(), "until");
}

TEST_F(Routines, TimeScaleZeroFreezesGameTimeButNotRealTimeOrFrames) {
    host->StartRoutine(host->WaitGame(0.05f));
    host->StartRoutine(host->WaitReal(0.05f));
    host->StartRoutine(host->Frames());
    host->Invoke("Once", 0.05f);
    struct Fixed : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* fixed = host->gameObject().AddComponent<Fixed>();
    // Uses up 0.02 s of each 0.05 s wait before time is frozen, so the waits are caught half way.
    Step();
    int stepsBefore = fixed->steps;
    int ticksBefore = host->ticks;
    Time::SetTimeScale(0);
    double gameBefore = world.time().time;
    // Ten frames carry 0.2 s of unscaled time. That ends the real-time wait, while the game-time
    // wait and the timed call get nothing.
    Step(10);
    EXPECT_EQ(world.time().time, gameBefore);
    EXPECT_EQ(world.time().deltaTime, 0.0f);
    EXPECT_EQ(fixed->steps, stepsBefore);
    EXPECT_EQ(host->ticks, ticksBefore + 10);
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "real"), 1);
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "game"), 0);
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "once"), 0);
    Time::SetTimeScale(1);
    // Adds 0.08 s to the 0.02 s already counted, so the game wait and the timed call now pass 0.05
    // s.
    Step(4);
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "game"), 1);
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "once"), 1);
    EXPECT_GT(fixed->steps, stepsBefore);
}

TEST_F(Routines, TimedCallsOnceRepeatingCancelAndPending) {
    host->Invoke("Once", 0.0f);
    EXPECT_TRUE(host->IsInvoking("Once"));
    EXPECT_TRUE(host->log.empty());  // never inside the scheduling call
    Step();
    EXPECT_EQ(host->log, (std::vector<std::string>{"once"}));
    EXPECT_FALSE(host->IsInvoking("Once"));
    host->log.clear();
    host->InvokeRepeating("Tick", 0.1f, 0.1f);
    Step(27);  // 0.54 s: ticks at 0.1 .. 0.5
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "tick"), 5);
    host->CancelInvoke("Tick");
    // Ten more frames reach 0.74 s, past the ticks due at 0.6 and 0.7, so a timer still alive
    // would raise the count.
    Step(10);
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "tick"), 5);
    EXPECT_FALSE(host->IsInvoking());
}

TEST_F(Routines, TimedCallsSurviveDeactivationButNotDestruction) {
    host->Invoke("Once", 0.04f);
    host->gameObject().SetActive(false);
    // Three frames make 0.06 s, past the 0.04 s delay. Unlike routines, timed calls still fire on
    // an inactive object.
    Step(3);
    EXPECT_EQ(host->log, (std::vector<std::string>{"once"}));
    host->Invoke("Once", 0.04f);
    world.Destroy(&host->gameObject());
    Step(5);  // ASan: must not call into the freed host
    // The log went with the host, so getting here without a crash or a sanitizer report is the
    // whole check.
    SUCCEED();
}

TEST_F(Routines, UnknownTimedCallIsReportedNotScheduled) {
    LogCapture cap;
    host->Invoke("NoSuchOp", 0.1f);
    EXPECT_FALSE(host->IsInvoking());
    EXPECT_TRUE(cap.Contains("NoSuchOp"));
}

TEST(Clock, StallIsClampedToMaximumDelta) {
    World w;
    struct Fixed : Component {
        int steps = 0;
        void FixedUpdate() override { ++steps; }
    };
    auto* f = w.CreateObject("f")->AddComponent<Fixed>();
    w.Frame(5.0f);  // a five-second hitch
    // The delta is cut to 0.1 s and fixed steps follow the cut value. The 4 to 6 band leaves room
    // for rounding, while the full 5 s would need about fifty times as many steps.
    EXPECT_FLOAT_EQ(w.time().deltaTime, 0.1f);
    EXPECT_LE(f->steps, 6);
    EXPECT_GE(f->steps, 4);
}

TEST(RandomGen, SeedReproducesTheSameSequenceAndRangesHold) {
    Random::Seed(42);
    std::vector<float> a;
    for (int i = 0; i < 100; ++i) a.push_back(Random::Range(-2.0f, 3.0f));
    Random::Seed(42);
    // Compared exactly, without a tolerance: the same seed must replay the same floats.
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a[static_cast<size_t>(i)], Random::Range(-2.0f, 3.0f));
    bool sawMin = false;
    for (int i = 0; i < 2000; ++i) {
        // The integer range leaves out its upper end, so 2, 3 and 4 can come up. Over 2000 draws
        // the lower end must appear at least once.
        int v = Random::Range(2, 5);
        EXPECT_GE(v, 2);
        EXPECT_LT(v, 5);
        sawMin |= v == 2;
        EXPECT_LE(Random::insideUnitCircle().SqrLength(), 1.0f);
    }
    EXPECT_TRUE(sawMin);
    // An empty range gives back its lower bound.
    EXPECT_EQ(Random::Range(3, 3), 3);
}

}  // namespace
}  // namespace enginetest
