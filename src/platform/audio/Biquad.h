#pragma once
// A two-pole filter (low- or high-pass) for the synth.
namespace engine {

class Biquad {
public:
    enum class Kind { LowPass, HighPass };
    void Set(Kind kind, float cutoffHz, float q, int sampleRate);
    float Process(float x) {
        float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
        x2_ = x1_;
        x1_ = x;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

}  // namespace engine
