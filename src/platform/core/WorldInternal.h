#pragma once
// Records the world keeps for routines and timed calls (World.cpp only).
#include <string>

#include "Registry.h"
#include "Routine.h"
#include "Value.h"

namespace engine {

struct RoutineEntry {
    uint64_t id = 0;
    HandleId host;
    Routine::Handle top;
    std::coroutine_handle<> leaf;
    RoutineWait wait;
    bool running = false;
    bool stopRequested = false;
    bool finished = false;
};

struct TimedCall {
    HandleId comp;
    const OpInfo* op = nullptr;
    std::string name;
    double due = 0;
    float period = 0;
    bool repeat = false;
    bool dead = false;
    int64_t scheduledFrame = 0;
    Value arg;
};

}  // namespace engine
