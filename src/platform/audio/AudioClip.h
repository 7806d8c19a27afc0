#pragma once
// A mono sound held in memory: float samples in -1..1 at one sample rate.
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    AudioClip() = default;
    AudioClip(std::string name, int sampleRate, std::vector<float> samples);
    // A clip that only knows how long it is: what the silent output needs of
    // music, without synthesising a sample of it.
    static AudioClip LengthOnly(std::string name, int sampleRate, float seconds);

    const std::string& name() const { return name_; }
    int sampleRate() const { return sampleRate_; }
    const std::vector<float>& samples() const { return samples_; }
    size_t sampleCount() const { return samples_.size(); }
    float length() const;  // seconds
    bool lengthOnly() const { return lengthOnly_ >= 0; }
    float Peak() const;
    // 16-bit copy for backends without float buffers.
    std::vector<int16_t> ToPcm16() const;

private:
    std::string name_;
    int sampleRate_ = 44100;
    std::vector<float> samples_;
    float lengthOnly_ = -1;
};

}  // namespace engine
