/*
 * Renders sound recipes into mono float buffers. Render sizes the buffer from the recipe's
 * duration, has RenderLayer mix the layers into it in turn, then applies drive, gain, levelling
 * and an end fade to the sum. Within a layer a sample passes through oscillator or noise, grain,
 * filters, drive and envelope, in that order. Nothing is kept between calls, and the noise is
 * seeded from the recipe.
 */
#include "platform/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/audio/Biquad.h"

namespace engine {
namespace {

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr int kFilterUpdate = 32;  // samples between sweep coefficient updates

struct Noise {
    uint32_t state;
    // Xorshift never leaves a zero state. The multiplier is odd, so a nonzero seed cannot wrap to
    // zero, and seed 0 becomes state 1.
    explicit Noise(uint32_t seed) : state(seed ? seed * 2654435761u : 1u) {}
    float Next() {  // xorshift: same recipe, same sound
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) / 2147483648.0f - 1.0f;
    }
};

float Wave(Waveform w, float phase, float duty) {
    switch (w) {
        case Waveform::Sine: return std::sin(kTwoPi * phase);
        case Waveform::Square: return phase < duty ? 1.0f : -1.0f;
        case Waveform::Saw: return 2.0f * phase - 1.0f;
        case Waveform::Triangle: return 4.0f * std::fabs(phase - 0.5f) - 1.0f;
        case Waveform::Noise: break;
    }
    return 0;
}

// Moves by equal ratios, which the ear hears as even: 8000 to 500 Hz passes 2000 at u = 0.5. A
// target of exactly 0 has no usable ratio, so it falls in a straight line.
float Sweep(float from, float to, float u) {
    if (to < 0 || from <= 0) return from;
    if (to <= 0) return from * (1 - u);
    return from * std::pow(to / from, u);
}

float FrequencyAt(const SynthLayer& l, float t) {
    float f = l.freq;
    if (l.freqEnd >= 0) {
        float span = l.slideTime >= 0 ? l.slideTime : l.length;
        // Clamped to 1, so the target pitch holds through the release; a zero span jumps straight
        // to the target. Halfway from 440 to 110 Hz, the exponential slide gives 220 and the
        // linear one 275.
        float u = span > 0 ? std::min(t / span, 1.0f) : 1.0f;
        if (l.expSlide && l.freq > 0 && l.freqEnd > 0) f = l.freq * std::pow(l.freqEnd / l.freq, u);
        else f = l.freq + (l.freqEnd - l.freq) * u;
    }
    if (l.vibratoDepth > 0 && l.vibratoRate > 0)
        f *= std::exp2(l.vibratoDepth / 12.0f * std::sin(kTwoPi * l.vibratoRate * t));
    return f;
}

}  // namespace

float Synth::EnvelopeAt(const Envelope& e, float held, float t) {
    auto level = [&e](float tt) {
        if (tt < e.attack) return tt / e.attack;
        tt -= e.attack;
        if (tt < e.decay) return e.sustain + (1 - e.sustain) * std::pow(1 - tt / e.decay, e.curve);
        return e.sustain;
    };
    if (t < 0) return 0;
    if (t < held) return level(t);
    if (e.release <= 0) return 0;
    float u = (t - held) / e.release;
    // Release starts from the level reached at `held`, so a note shorter than its attack does not
    // jump: attack 0.1 and held 0.05 release from 0.5.
    return u >= 1 ? 0 : level(held) * std::pow(1 - u, e.curve);
}

void Synth::RenderLayer(const SynthLayer& l, int rate, std::vector<float>& out) {
    const float dt = 1.0f / static_cast<float>(rate);
    size_t first = static_cast<size_t>(l.start * rate);
    size_t count = static_cast<size_t>((l.length + l.env.release) * rate);
    if (first >= out.size()) return;
    count = std::min(count, out.size() - first);
    Noise noise(l.seed), grainNoise(l.seed + 7919);
    Biquad lp, hp;
    float phase = 0, held = 0, prevHeld = 0, grainGain = 1, grainPhase = 0;
    float total = static_cast<float>(count) * dt;
    for (size_t i = 0; i < count; ++i) {
        float t = static_cast<float>(i) * dt;
        // True at i = 0, so the filters have coefficients before their first sample.
        if (i % kFilterUpdate == 0) {
            float u = total > 0 ? t / total : 0;
            if (l.lowpass > 0) lp.Set(Biquad::Kind::LowPass, Sweep(l.lowpass, l.lowpassEnd, u), l.resonance, rate);
            if (l.highpass > 0) hp.Set(Biquad::Kind::HighPass, Sweep(l.highpass, l.highpassEnd, u), l.resonance, rate);
        }
        float f = FrequencyAt(l, t);
        float s;
        if (l.wave == Waveform::Noise) {
            if (f <= 0) {
                s = noise.Next();
            } else {  // random values at rate f, joined by straight lines
                phase += f * dt;
                // A loop, because f above the sample rate can cross several steps in one sample.
                while (phase >= 1) {
                    phase -= 1;
                    prevHeld = held;
                    held = noise.Next();
                }
                s = prevHeld + (held - prevHeld) * phase;
            }
        } else {
            s = Wave(l.wave, phase, l.duty);
            // Phase is accumulated, not computed as f * t, so the wave stays continuous while the
            // pitch slides.
            phase += f * dt;
            phase -= std::floor(phase);
        }
        if (l.grain > 0) {
            grainPhase += l.grain * dt;
            if (grainPhase >= 1) {
                grainPhase -= std::floor(grainPhase);
                float r = 0.5f * (grainNoise.Next() + 1);
                // Squaring favours quiet steps: r = 0.5 gives a gain of 0.25.
                grainGain = r * r;
            }
            s *= grainGain;
        }
        if (l.highpass > 0) s = hp.Process(s);
        if (l.lowpass > 0) s = lp.Process(s);
        // Dividing by tanh(drive) keeps an input of 1 at 1. With drive 2, an input of 0.5 becomes
        // about 0.79.
        if (l.drive > 0) s = std::tanh(l.drive * s) / std::tanh(l.drive);
        out[first + i] += s * l.gain * EnvelopeAt(l.env, l.length, t);
    }
}

std::vector<float> Synth::Render(const SoundRecipe& r) {
    size_t n = static_cast<size_t>(r.Duration() * r.sampleRate);
    std::vector<float> out(n, 0.0f);
    for (const auto& l : r.layers) RenderLayer(l, r.sampleRate, out);
    float peak = 0;
    for (float& s : out) {
        if (r.drive > 0) s = std::tanh(r.drive * s) / std::tanh(r.drive);
        s *= r.gain;
        // Degenerate data (a layer of almost no length) must not poison the clip.
        if (!std::isfinite(s)) s = 0;
        peak = std::max(peak, std::fabs(s));
    }
    // Near-silence is left alone: levelling it to the peak would divide by almost nothing.
    float scale = (r.peak > 0 && peak > 1e-6f) ? r.peak / peak : (peak > 1 ? 1 / peak : 1);
    // A few milliseconds of fade at the end: a cut never clicks.
    size_t fade = std::min(n, static_cast<size_t>(r.sampleRate / 500));
    for (size_t i = 0; i < n; ++i) {
        float g = scale;
        // At 44100 Hz the fade is 88 samples, running from 88/88 down to 1/88 on the last one.
        if (i + fade >= n && fade > 0) g *= static_cast<float>(n - i) / static_cast<float>(fade);
        out[i] *= g;
    }
    return out;
}

std::shared_ptr<const AudioClip> Synth::RenderClip(const std::string& name, const SoundRecipe& r) {
    return std::make_shared<const AudioClip>(name, r.sampleRate, Render(r));
}

}  // namespace engine
