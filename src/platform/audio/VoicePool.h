#pragma once
// A fixed set of voices for one-shot sounds. Past the cap the oldest voice is
// taken; nothing is allocated per shot.
#include <cstdint>
#include <vector>

#include "platform/core/Handle.h"

namespace engine {

class AudioDevice;

class VoicePool {
public:
    struct Voice {
        uint32_t id = 0;
        HandleId owner;      // the audio source that fired it
        float scale = 1;     // its volume scale (times the owner's volume)
        uint64_t serial = 0; // start order; 0 = free
    };

    VoicePool(AudioDevice& device, int count);
    ~VoicePool();
    VoicePool(const VoicePool&) = delete;
    VoicePool& operator=(const VoicePool&) = delete;

    // Returns the voice used, or null when the pool has no voices at all.
    Voice* Play(uint32_t buffer, float gain, float pitch, HandleId owner, float scale);
    void StopOwner(HandleId owner);
    void StopAll();
    // Frees the voices that have finished.
    void Collect();
    int Busy() const;
    int size() const { return static_cast<int>(voices_.size()); }
    std::vector<Voice>& voices() { return voices_; }
    uint64_t stolen() const { return stolen_; }

private:
    AudioDevice& device_;
    std::vector<Voice> voices_;
    uint64_t nextSerial_ = 1;
    uint64_t stolen_ = 0;
};

}  // namespace engine
