/*
 * Holds a clip's samples, or only its length, and derives duration, peak and 16-bit data from
 * them.
 */
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>

namespace engine {

AudioClip::AudioClip(std::string name, int sampleRate, std::vector<float> samples)
    : name_(std::move(name)), sampleRate_(sampleRate), samples_(std::move(samples)) {}

AudioClip AudioClip::LengthOnly(std::string name, int sampleRate, float seconds) {
    AudioClip c(std::move(name), sampleRate, {});
    // A negative value marks a clip with real samples, so a negative length is raised to 0.
    c.lengthOnly_ = std::max(seconds, 0.0f);
    return c;
}

float AudioClip::length() const {
    if (lengthOnly_ >= 0) return lengthOnly_;
    // For example 22050 samples at 44100 Hz last 0.5 seconds.
    return sampleRate_ > 0 ? static_cast<float>(samples_.size()) / static_cast<float>(sampleRate_)
                           : 0.0f;
}

float AudioClip::Peak() const {
    float p = 0;
    for (float s : samples_) p = std::max(p, std::fabs(s));
    return p;
}

std::vector<int16_t> AudioClip::ToPcm16() const {
    std::vector<int16_t> out(samples_.size());
    for (size_t i = 0; i < samples_.size(); ++i) {
        // Without the clamp a sample above 1 would overflow 16 bits; 1.5 becomes 32767.
        float s = std::clamp(samples_[i], -1.0f, 1.0f);
        out[i] = static_cast<int16_t>(std::lround(s * 32767.0f));
    }
    return out;
}

}  // namespace engine
