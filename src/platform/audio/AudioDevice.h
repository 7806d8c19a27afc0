#pragma once
// The sound output: OpenAL on a sound card, OpenAL's loopback device rendering
// to memory (tests, offline rendering), or silence. Voices and buffers are
// plain ids (0 = none); silence keeps their play state by the clock so the
// game sees the same isPlaying/time as with sound.
#include <cstdint>
#include <memory>

namespace engine {

class AudioClip;

enum class AudioBackend { Device, Loopback, Silent };
enum class VoiceState { Stopped, Playing, Paused };

class AudioDevice {
public:
    // Falls back to Silent (one log line) when the wanted backend cannot open.
    explicit AudioDevice(AudioBackend wanted, int loopbackRate = 44100);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    AudioBackend backend() const;
    int sampleRate() const;
    bool hasLowPass() const;  // false: cut-off requests do nothing

    uint32_t CreateBuffer(const AudioClip& clip);
    void DeleteBuffer(uint32_t buffer);
    uint32_t CreateVoice();  // 0 if the backend has no voices left
    void DeleteVoice(uint32_t voice);

    // Starts `buffer` from its beginning, cutting what the voice played.
    void Play(uint32_t voice, uint32_t buffer, float gain, float pitch, bool loop);
    void Stop(uint32_t voice);
    void Pause(uint32_t voice);
    void Resume(uint32_t voice);
    void SetGain(uint32_t voice, float gain);
    void SetPitch(uint32_t voice, float pitch);
    void SetLoop(uint32_t voice, bool loop);
    VoiceState State(uint32_t voice) const;
    float Offset(uint32_t voice) const;  // seconds into the buffer

    void SetListenerGain(float gain);
    float listenerGain() const;
    // Everything goes quiet while muted (a minimised window); the listener
    // gain is kept and comes back when unmuted.
    void SetMuted(bool muted);
    bool muted() const;
    // Everything heard goes through this low-pass; >= 20 kHz is open.
    void SetLowPassCutoff(float hz);
    float lowPassCutoff() const;

    // Silence: moves the voices' clocks on by real seconds.
    void Advance(float seconds);
    // Loopback: mixes `frames` stereo float frames into `out` (2 * frames).
    // Other backends write silence.
    void Render(float* out, int frames);

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine
