/*
 * Turns a cut-off and a resonance into the five coefficients that Process applies to each sample.
 */
#include "platform/audio/Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

void Biquad::Set(Kind kind, float cutoffHz, float q, int sampleRate) {
    // Keep the cut-off below Nyquist so the coefficients stay stable.
    float nyquist = 0.5f * static_cast<float>(sampleRate);
    // At 44100 Hz the upper limit is 20947.5 Hz, so a request for 24000 lands there.
    float fc = std::clamp(cutoffHz, 10.0f, nyquist * 0.95f);
    double w = 2.0 * std::numbers::pi * fc / sampleRate;
    double cw = std::cos(w), alpha = std::sin(w) / (2.0 * std::max(q, 0.1f));
    double a0 = 1 + alpha;
    double b0, b1, b2;
    if (kind == Kind::LowPass) {
        b0 = (1 - cw) / 2;
        b1 = 1 - cw;
        b2 = (1 - cw) / 2;
    } else {
        b0 = (1 + cw) / 2;
        b1 = -(1 + cw);
        b2 = (1 + cw) / 2;
    }
    // Dividing by a0 here spares Process a division. The sample history is untouched, so Set can
    // be called in mid-sound.
    b0_ = static_cast<float>(b0 / a0);
    b1_ = static_cast<float>(b1 / a0);
    b2_ = static_cast<float>(b2 / a0);
    a1_ = static_cast<float>(-2 * cw / a0);
    a2_ = static_cast<float>((1 - alpha) / a0);
}

}  // namespace engine
