/*
 * Connects the world's sound components to an output that opens when something first needs it. A
 * clip name becomes a cached clip, then a device buffer, then a voice in the pool. Each render
 * phase starts music that has arrived, advances the device by real time and lets Sync push volume,
 * pitch, loop and filter settings. The source and filter lists hold raw pointers, so Attach and
 * Detach have to follow the components' lifetimes, and the destructor clears the back pointers of
 * those still attached.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioLowPass.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

namespace engine {
namespace {
AudioBackend gDefaultBackend = AudioBackend::Device;
std::string gMusicCacheDir;

template <class T>
void Erase(std::vector<T*>& v, T* p) {
    v.erase(std::remove(v.begin(), v.end(), p), v.end());
}
}  // namespace

AudioSystem::AudioSystem(World& world) : world_(world), clips_(world.assetRoot()) {}

// Voices are released first, while every source still points here. Components that outlive the
// system are then left with a null system_ instead of a dangling one.
AudioSystem::~AudioSystem() {
    Shutdown();
    for (AudioSource* s : sources_) s->system_ = nullptr;
    for (AudioLowPass* f : filters_) f->system_ = nullptr;
}

void AudioSystem::SetDefaultBackend(AudioBackend backend) { gDefaultBackend = backend; }
AudioBackend AudioSystem::defaultBackend() { return gDefaultBackend; }
void AudioSystem::SetMusicCacheDir(std::string dir) { gMusicCacheDir = std::move(dir); }
const std::string& AudioSystem::musicCacheDir() { return gMusicCacheDir; }

// The order matters: sources give up their voices and the pool goes while the device is still
// open, then the buffers are deleted through it, and only then does it close. Clips stay cached,
// so reopening only has to make new buffers.
void AudioSystem::Shutdown() {
    if (!device_) return;
    for (AudioSource* s : sources_) s->ReleaseVoice();
    pool_.reset();
    for (auto& [name, b] : buffers_) device_->DeleteBuffer(b);
    buffers_.clear();
    device_.reset();
}

void AudioSystem::Init(AudioBackend backend, int voices) {
    Shutdown();
    device_ = std::make_unique<AudioDevice>(backend);
    // Silence needs no samples of music; a sound card gets its music from a
    // worker so a scene's load never waits for synthesis. Loopback renders at
    // once: what it mixes must not depend on a thread's timing.
    const AudioBackend live = device_->backend();
    // The modes follow what the opened device reports, not the argument.
    clips_.SetSynthesis(live == AudioBackend::Silent ? ClipCache::Synthesis::LengthOnly
                                                     : ClipCache::Synthesis::Render);
    clips_.SetAsyncMusic(live == AudioBackend::Device);
    clips_.SetAsyncEffects(live == AudioBackend::Device);
    // Read once per Init, so a directory set later takes effect at the next Init.
    clips_.SetDiskCacheDir(gMusicCacheDir);
    pool_ = std::make_unique<VoicePool>(*device_, std::clamp(voices, 1, 200));
    device_->SetListenerGain(AudioListener::volume());
}

AudioDevice& AudioSystem::device() {
    if (!device_) Init(gDefaultBackend);
    return *device_;
}

VoicePool& AudioSystem::pool() {
    if (!device_) Init(gDefaultBackend);
    return *pool_;
}

std::shared_ptr<const AudioClip> AudioSystem::Clip(const std::string& name) {
    if (clips_.root() != world_.assetRoot()) clips_.SetRoot(world_.assetRoot());
    return clips_.Get(name);
}

// A missing clip leaves no entry behind, so a name whose music is still being rendered gives 0 now
// and is tried again on the next call.
uint32_t AudioSystem::Buffer(const std::string& clipName) {
    if (auto it = buffers_.find(clipName); it != buffers_.end()) return it->second;
    auto clip = Clip(clipName);
    if (!clip) return 0;
    uint32_t b = device().CreateBuffer(*clip);
    if (b) buffers_[clipName] = b;
    return b;
}

void AudioSystem::Prepare(const std::string& clipName) {
    if (clips_.root() != world_.assetRoot()) clips_.SetRoot(world_.assetRoot());
    if (!clips_.Pending(clipName)) Buffer(clipName);
}

void AudioSystem::SceneUnloading(World&) {
    if (!device_) return;
    if (clips_.root() != world_.assetRoot()) clips_.SetRoot(world_.assetRoot());
    clips_.PrepareEffects();
}

void AudioSystem::PlayOneShot(const std::string& clipName, float volume) {
    uint32_t b = Buffer(clipName);
    // Sync skips voices whose owner has gen 0, so an ownerless shot keeps the volume given here.
    if (b) pool().Play(b, volume, 1, HandleId{}, volume);
}

void AudioSystem::Render(float* stereo, int frames) {
    Sync();
    device().Render(stereo, frames);
}

std::vector<float> AudioSystem::RenderSeconds(float seconds) {
    // For example, 0.5 s at 48000 Hz is 24000 frames, which is 48000 interleaved floats.
    int frames = static_cast<int>(std::clamp(seconds, 0.0f, 60.0f) * device().sampleRate());
    std::vector<float> out(2 * static_cast<size_t>(frames));
    Render(out.data(), frames);
    return out;
}

void AudioSystem::Sync() {
    // Fetching the device first also creates the pool, which is used directly below.
    AudioDevice& dev = device();
    dev.SetListenerGain(AudioListener::volume());
    // The lowest cutoff among the active filters wins: 5000 and 800 give 800, and with no active
    // filter the value stays at 22000.
    float cutoff = kOpenCutoff;
    for (AudioLowPass* f : filters_)
        if (f->isActiveAndEnabled()) cutoff = std::min(cutoff, f->cutoffFrequency);
    dev.SetLowPassCutoff(cutoff);
    for (AudioSource* s : sources_) s->Sync();
    for (auto& v : pool_->voices()) {
        if (!v.serial || v.owner.gen == 0) continue;
        auto* owner = dynamic_cast<AudioSource*>(world_.ResolveComponent(v.owner));
        // The owner no longer resolves, so its one-shot is stopped and serial 0 marks the voice as
        // free for this loop.
        if (!owner) {
            dev.Stop(v.id);
            v.serial = 0;
            continue;
        }
        dev.SetGain(v.id, owner->ClampedVolume() * v.scale);
        dev.SetPitch(v.id, owner->ClampedPitch());
    }
}

void AudioSystem::StartArrivedMusic() {
    if (clips_.AnyPending()) clips_.Poll();
    if (!waitingSources_) return;
    // Cleared before the loop so that it ends up true only if some source still has to wait.
    waitingSources_ = false;
    for (AudioSource* s : sources_) {
        if (!s->pendingPlay_) continue;
        if (clips_.Pending(s->clip)) {
            waitingSources_ = true;
            continue;
        }
        s->pendingPlay_ = false;
        s->Play();
    }
}

void AudioSystem::RenderPhase(World& world) {
    // Past this point device() would open the output, which a world without sources has no need
    // of.
    if (!device_ && sources_.empty()) return;  // nothing has asked for sound yet
    StartArrivedMusic();
    device().Advance(world.time().unscaledDeltaTime);
    Sync();
}

void AudioSystem::Attach(AudioSource& s) {
    if (std::find(sources_.begin(), sources_.end(), &s) == sources_.end()) sources_.push_back(&s);
}
void AudioSystem::Detach(AudioSource& s) { Erase(sources_, &s); }
void AudioSystem::Attach(AudioLowPass& f) {
    if (std::find(filters_.begin(), filters_.end(), &f) == filters_.end()) filters_.push_back(&f);
}
void AudioSystem::Detach(AudioLowPass& f) { Erase(filters_, &f); }

}  // namespace engine
