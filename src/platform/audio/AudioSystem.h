#pragma once
// The world's sound: owns the output device, the clip cache, the clips'
// device buffers and the one-shot voice pool, and hands the sources' volume,
// pitch and loop settings, the listener volume and the low-pass to the device
// once a frame (render phase). Sound runs on real time: time scale does not
// slow or pause it.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioDevice.h"
#include "platform/audio/ClipCache.h"
#include "platform/audio/VoicePool.h"
#include "platform/core/World.h"

namespace engine {

class AudioSource;
class AudioLowPass;

class AudioSystem : public Subsystem {
public:
    static constexpr int kDefaultVoices = 32;
    static constexpr float kOpenCutoff = 22000.0f;

    explicit AudioSystem(World& world);
    ~AudioSystem() override;

    // What the first sound opens when Init was not called: the app picks
    // Device, or Silent when headless. Loopback for tests.
    static void SetDefaultBackend(AudioBackend backend);
    static AudioBackend defaultBackend();
    // Where rendered music is kept between runs (empty: nowhere). The app
    // sets it; tests leave it empty.
    static void SetMusicCacheDir(std::string dir);
    static const std::string& musicCacheDir();
    // Opens (or reopens) the output; playing sounds stop.
    void Init(AudioBackend backend, int voices = kDefaultVoices);
    bool initialized() const { return device_ != nullptr; }

    AudioDevice& device();
    VoicePool& pool();
    ClipCache& clips() { return clips_; }
    std::shared_ptr<const AudioClip> Clip(const std::string& name);
    // The device buffer of a clip, made on first use; 0 when the clip is missing.
    uint32_t Buffer(const std::string& clipName);
    // Readies a clip ahead of its first play without making it here: one
    // the worker is still making is left to it.
    void Prepare(const std::string& clipName);
    // A one-shot not tied to any source.
    void PlayOneShot(const std::string& clipName, float volume = 1);

    // Loopback: mixes the next `frames` stereo frames (interleaved).
    void Render(float* stereo, int frames);
    std::vector<float> RenderSeconds(float seconds);

    int Order() const override { return 900; }
    void RenderPhase(World& world) override;
    // A sound card starts making every effect on a worker as the first scene loads.
    void SceneUnloading(World& world) override;
    // Applies what game code changed this frame (RenderPhase calls it).
    void Sync();

    // Sources and filters make themselves known here.
    void Attach(AudioSource& s);
    void Detach(AudioSource& s);
    void Attach(AudioLowPass& f);
    void Detach(AudioLowPass& f);
    World& world() const { return world_; }

private:
    friend class AudioSource;
    void Shutdown();
    void StartArrivedMusic();
    World& world_;
    std::unique_ptr<AudioDevice> device_;
    std::unique_ptr<VoicePool> pool_;
    ClipCache clips_;
    std::unordered_map<std::string, uint32_t> buffers_;
    std::vector<AudioSource*> sources_;
    std::vector<AudioLowPass*> filters_;
    bool waitingSources_ = false;  // a source waits for its music to arrive
};

}  // namespace engine
