#pragma once
// Frame and game clocks of the current world (the world updates them).
#include <cstdint>

namespace engine {

struct TimeState {
    float deltaTime = 0;           // scaled; the fixed step inside FixedUpdate
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;  // not scaled
    float maximumDeltaTime = 0.1f; // a stall never feeds physics more than this
    double time = 0;               // scaled seconds since start; frozen while paused
    double unscaledTime = 0;
    double fixedTime = 0;
    float timeScale = 1;
    int64_t frameCount = 0;
    int64_t fixedStepCount = 0;
    int targetFrameRate = 60;
    bool inFixedStep = false;
};

// Reads and writes the current world's clocks.
namespace Time {
const TimeState& State();
inline float deltaTime() { return State().deltaTime; }
inline float unscaledDeltaTime() { return State().unscaledDeltaTime; }
inline float fixedDeltaTime() { return State().fixedDeltaTime; }
inline float time() { return static_cast<float>(State().time); }
inline float unscaledTime() { return static_cast<float>(State().unscaledTime); }
inline float timeScale() { return State().timeScale; }
inline int64_t frameCount() { return State().frameCount; }
inline int targetFrameRate() { return State().targetFrameRate; }
void SetTimeScale(float s);
void SetTargetFrameRate(int fps);
void SetFixedDeltaTime(float s);
}  // namespace Time

}  // namespace engine
