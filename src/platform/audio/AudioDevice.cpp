/*
 * Plays sounds through an OpenAL context or, when there is none, by bookkeeping alone. The
 * constructor opens the wanted backend; if a step fails, it closes what was opened and turns
 * silent. From then on live(), a non-null context, decides the path of voice and buffer calls:
 * OpenAL, after making the context current, or a lookup of the id in the silent maps. Silent
 * voices move on only through Advance. Volume, mute and cut-off are remembered in Impl on both
 * paths, so their getters answer the same whatever the backend can do.
 */
#include "platform/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

// From here up the filter is taken off the sources altogether, so the starting cut-off of 22000
// counts as open.
constexpr float kOpenCutoff = 20000.0f;
// OpenAL's low-pass is a shelf whose gain is set at this frequency; a
// first-order cut-off at fc loses this much there.
constexpr float kShelfReference = 5000.0f;

// Gives the shelf's high-frequency gain as 1 / sqrt(1 + ratio * ratio). A cut-off of 5000 has
// ratio 1 and gain 0.707; 1000 has ratio 5 and gain 0.196. The floor of 10 keeps the divisor above
// zero.
float ShelfGainFor(float cutoff) {
    if (cutoff >= kOpenCutoff) return 1.0f;
    float ratio = kShelfReference / std::max(cutoff, 10.0f);
    return std::clamp(1.0f / std::sqrt(1.0f + ratio * ratio), 0.0f, 1.0f);
}

// OpenAL takes only positive pitches, so 0 and below become 0.001; NaN or infinity plays at normal
// speed.
float SafePitch(float p) { return std::isfinite(p) ? std::clamp(p, 0.001f, 100.0f) : 1.0f; }
// A gain that is not finite becomes silence rather than full volume. There is no upper limit here.
float SafeGain(float g) { return std::isfinite(g) ? std::max(g, 0.0f) : 0.0f; }

// The clock of one voice without OpenAL. Offset and length are seconds of the clip, and offset
// runs pitch times as fast as real time.
struct SilentVoice {
    VoiceState state = VoiceState::Stopped;
    double offset = 0, length = 0;
    float pitch = 1;
    bool loop = false;
};

}  // namespace

// The state behind the device. A non-null context is the one sign that OpenAL may be called; the
// silent maps are used only without it.
struct AudioDevice::Impl {
    AudioBackend backend = AudioBackend::Silent;
    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    int rate = 44100;
    bool floatBuffers = false;
    // The extension functions stay null until the loopback or EFX set-up has fetched them.
    LPALCRENDERSAMPLESSOFT render = nullptr;
    LPALGENFILTERS genFilters = nullptr;
    LPALDELETEFILTERS deleteFilters = nullptr;
    LPALFILTERI filteri = nullptr;
    LPALFILTERF filterf = nullptr;
    // 0 means there is no usable low-pass, and then no source is given a filter.
    ALuint filter = 0;
    float cutoff = 22000.0f, listenerGain = 1.0f;
    bool muted = false;
    std::vector<uint32_t> voices;  // every live source, to re-apply the filter
    std::unordered_map<uint32_t, double> silentBuffers;  // id -> seconds
    std::unordered_map<uint32_t, SilentVoice> silentVoices;
    // Silent buffers and voices draw on the same counter. It starts at 1 because 0 means none.
    uint32_t nextSilentId = 1;

    bool live() const { return context != nullptr; }
    // OpenAL calls act on whichever context is current, so this must come before them; another
    // device may have made its own current since.
    void Current() const {
        if (context && alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }
    bool OpenDevice();
    bool OpenLoopback(int wantedRate);
    bool MakeContext(const ALCint* attrs, const char* what);
    void LoadEfx();
    void ApplyFilter(ALuint source) const;
    void Close();
};

// Needs an open device. On failure the context is null again but the device stays open, for the
// constructor to release through Close.
bool AudioDevice::Impl::MakeContext(const ALCint* attrs, const char* what) {
    context = alcCreateContext(device, attrs);
    if (!context || !alcMakeContextCurrent(context)) {
        log::Warn("audio: the ", what, " would not start (ALC error ", alcGetError(device),
                  "); sound is silent");
        if (context) alcDestroyContext(context);
        context = nullptr;
        return false;
    }
    alDistanceModel(AL_NONE);  // a 2D game: nothing fades with distance
    floatBuffers = alIsExtensionPresent("AL_EXT_FLOAT32");
    LoadEfx();
    return true;
}

bool AudioDevice::Impl::OpenDevice() {
    device = alcOpenDevice(nullptr);
    if (!device) {
        log::Warn("audio: no sound device could be opened; sound is silent");
        return false;
    }
    // The list is pairs of key and value ended by 0. The 256 mono sources are a request, not a
    // promise, so CreateVoice still has to check.
    const ALCint attrs[] = {ALC_MONO_SOURCES, 256, 0};
    if (!MakeContext(attrs, "sound device")) return false;
    // The device picks its own mixing rate, so it is read back; if the query yields nothing, rate
    // keeps its default.
    ALCint f = 0;
    alcGetIntegerv(device, ALC_FREQUENCY, 1, &f);
    if (f > 0) rate = f;
    return true;
}

bool AudioDevice::Impl::OpenLoopback(int wantedRate) {
    // No device is open yet, so the extension and its functions are looked up with a null device.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
        log::Warn("audio: OpenAL has no loopback device (ALC_SOFT_loopback); sound is silent");
        return false;
    }
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    device = open ? open(nullptr) : nullptr;
    // The device may have opened while the render function is missing; it is then left in place
    // for Close.
    if (!device || !render) {
        log::Warn("audio: the loopback device would not open; sound is silent");
        return false;
    }
    rate = wantedRate;
    // Plain stereo without head-related filtering: renders are predictable.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT,
                            ALC_FLOAT_SOFT, ALC_FREQUENCY, wantedRate, ALC_HRTF_SOFT, ALC_FALSE,
                            ALC_MONO_SOURCES, 256, 0};
    return MakeContext(attrs, "loopback device");
}

// Fetches the filter functions and makes the one filter shared by all sources. Each failure only
// logs and leaves filter at 0, so sound still plays, unfiltered.
void AudioDevice::Impl::LoadEfx() {
    if (!alcIsExtensionPresent(device, "ALC_EXT_EFX")) {
        log::Warn("audio: OpenAL has no EFX; the low-pass filter does nothing");
        return;
    }
    genFilters = reinterpret_cast<LPALGENFILTERS>(alGetProcAddress("alGenFilters"));
    deleteFilters = reinterpret_cast<LPALDELETEFILTERS>(alGetProcAddress("alDeleteFilters"));
    filteri = reinterpret_cast<LPALFILTERI>(alGetProcAddress("alFilteri"));
    filterf = reinterpret_cast<LPALFILTERF>(alGetProcAddress("alFilterf"));
    if (!genFilters || !deleteFilters || !filteri || !filterf) {
        log::Warn("audio: OpenAL's EFX functions are missing; the low-pass filter does nothing");
        filter = 0;
        return;
    }
    // OpenAL keeps an error until it is read. Reading here drops an older one, so the check below
    // speaks only for the filter calls.
    alGetError();
    genFilters(1, &filter);
    filteri(filter, AL_FILTER_TYPE, AL_FILTER_LOWPASS);
    if (alGetError() != AL_NO_ERROR) {
        log::Warn("audio: OpenAL has no low-pass filter; the low-pass filter does nothing");
        deleteFilters(1, &filter);
        filter = 0;
    }
}

// Attaches the shared filter to a source, or detaches it when the cut-off is open. At 20000 or
// more the source gets the null filter; at 19999 it gets the real one.
void AudioDevice::Impl::ApplyFilter(ALuint source) const {
    if (!filter) return;
    bool open = cutoff >= kOpenCutoff;
    alSourcei(source, AL_DIRECT_FILTER, open ? AL_FILTER_NULL : static_cast<ALint>(filter));
}

// Sources and the filter belong to the context, so they go while it is still current; the context
// is then released and the device closed last. Also copes with a half-finished opening, where
// context or device is null.
void AudioDevice::Impl::Close() {
    if (context) {
        Current();
        for (uint32_t v : voices) alSourceStop(v);
        if (!voices.empty()) alDeleteSources(static_cast<ALsizei>(voices.size()), voices.data());
        if (filter) deleteFilters(1, &filter);
        alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device) alcCloseDevice(device);
    context = nullptr;
    device = nullptr;
    voices.clear();
}

AudioDevice::AudioDevice(AudioBackend wanted, int loopbackRate) : impl_(std::make_unique<Impl>()) {
    bool ok = false;
    if (wanted == AudioBackend::Device) ok = impl_->OpenDevice();
    else if (wanted == AudioBackend::Loopback) ok = impl_->OpenLoopback(loopbackRate);
    if (ok) {
        impl_->backend = wanted;
    } else {
        // Clearing the context here is what sends later calls down the silent path.
        impl_->Close();
        impl_->backend = AudioBackend::Silent;
        // An early failure leaves rate at its default, so the requested rate is set for callers
        // that size their output by sampleRate().
        if (wanted == AudioBackend::Loopback) impl_->rate = loopbackRate;
    }
}

AudioDevice::~AudioDevice() { impl_->Close(); }

AudioBackend AudioDevice::backend() const { return impl_->backend; }
int AudioDevice::sampleRate() const { return impl_->rate; }
bool AudioDevice::hasLowPass() const { return impl_->filter != 0; }

// Copies the clip's samples into a new OpenAL buffer, or notes just its length when silent.
// Returns 0 if loading fails, an id that Play and DeleteBuffer ignore.
uint32_t AudioDevice::CreateBuffer(const AudioClip& clip) {
    if (!impl_->live()) {
        uint32_t id = impl_->nextSilentId++;
        impl_->silentBuffers[id] = clip.length();
        return id;
    }
    impl_->Current();
    alGetError();
    ALuint b = 0;
    alGenBuffers(1, &b);
    // An empty clip is loaded as a single zero sample, so it still gets a valid buffer.
    static const float kSilence[1] = {0};
    const auto& s = clip.samples();
    if (impl_->floatBuffers) {
        const float* data = s.empty() ? kSilence : s.data();
        alBufferData(b, AL_FORMAT_MONO_FLOAT32, data, static_cast<ALsizei>(std::max<size_t>(s.size(), 1) * sizeof(float)),
                     clip.sampleRate());
    } else {
        // Without the float extension the samples go in as 16-bit integers. The size passed is in
        // bytes: 100 samples make 200 here and 400 as floats.
        auto pcm = clip.ToPcm16();
        if (pcm.empty()) pcm.push_back(0);
        alBufferData(b, AL_FORMAT_MONO16, pcm.data(), static_cast<ALsizei>(pcm.size() * sizeof(int16_t)),
                     clip.sampleRate());
    }
    if (ALenum e = alGetError(); e != AL_NO_ERROR) {
        log::Warn("audio: clip \"", clip.name(), "\" could not be loaded (AL error ", e, ")");
        alDeleteBuffers(1, &b);
        return 0;
    }
    return b;
}

void AudioDevice::DeleteBuffer(uint32_t buffer) {
    if (!buffer) return;
    if (!impl_->live()) {
        impl_->silentBuffers.erase(buffer);
        return;
    }
    impl_->Current();
    ALuint b = buffer;
    alDeleteBuffers(1, &b);
}

uint32_t AudioDevice::CreateVoice() {
    if (!impl_->live()) {
        uint32_t id = impl_->nextSilentId++;
        impl_->silentVoices[id] = SilentVoice{};
        return id;
    }
    impl_->Current();
    alGetError();
    ALuint s = 0;
    alGenSources(1, &s);
    if (alGetError() != AL_NO_ERROR) {
        log::Warn("audio: out of OpenAL voices; a sound will not play");
        return 0;
    }
    // The voice sits exactly at the listener and has no rolloff, so it is heard centred and at its
    // own gain.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(s, AL_POSITION, 0, 0, 0);
    alSourcef(s, AL_ROLLOFF_FACTOR, 0);
    // A voice made while a cut-off is in force must be filtered from its first sound.
    impl_->ApplyFilter(s);
    impl_->voices.push_back(s);
    return s;
}

void AudioDevice::DeleteVoice(uint32_t voice) {
    if (!voice) return;
    if (!impl_->live()) {
        impl_->silentVoices.erase(voice);
        return;
    }
    impl_->Current();
    ALuint s = voice;
    alSourceStop(s);
    alDeleteSources(1, &s);
    // The id must leave the list too, or Close and the next cut-off change would touch a deleted
    // source.
    auto& v = impl_->voices;
    v.erase(std::remove(v.begin(), v.end(), voice), v.end());
}

void AudioDevice::Play(uint32_t voice, uint32_t buffer, float gain, float pitch, bool loop) {
    if (!voice || !buffer) return;
    if (!impl_->live()) {
        auto it = impl_->silentVoices.find(voice);
        auto b = impl_->silentBuffers.find(buffer);
        if (it == impl_->silentVoices.end() || b == impl_->silentBuffers.end()) return;
        // The length is copied from the buffer, so the voice's clock no longer depends on the
        // buffer's entry. The gain is dropped, as nothing is heard.
        it->second = SilentVoice{VoiceState::Playing, 0, b->second, SafePitch(pitch), loop};
        return;
    }
    impl_->Current();
    // OpenAL refuses to change the buffer of a playing or paused source, so it is stopped first.
    alSourceStop(voice);
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(voice, AL_GAIN, SafeGain(gain));
    alSourcef(voice, AL_PITCH, SafePitch(pitch));
    alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcePlay(voice);
}

void AudioDevice::Stop(uint32_t voice) {
    if (!voice) return;
    if (!impl_->live()) {
        if (auto it = impl_->silentVoices.find(voice); it != impl_->silentVoices.end())
            it->second.state = VoiceState::Stopped, it->second.offset = 0;
        return;
    }
    impl_->Current();
    alSourceStop(voice);
}

void AudioDevice::Pause(uint32_t voice) {
    if (!voice) return;
    if (!impl_->live()) {
        auto it = impl_->silentVoices.find(voice);
        if (it != impl_->silentVoices.end() && it->second.state == VoiceState::Playing)
            it->second.state = VoiceState::Paused;
        return;
    }
    impl_->Current();
    // Only a playing voice can be paused, on both paths; a stopped one stays stopped.
    if (State(voice) == VoiceState::Playing) alSourcePause(voice);
}

void AudioDevice::Resume(uint32_t voice) {
    if (!voice) return;
    if (!impl_->live()) {
        auto it = impl_->silentVoices.find(voice);
        if (it != impl_->silentVoices.end() && it->second.state == VoiceState::Paused)
            it->second.state = VoiceState::Playing;
        return;
    }
    impl_->Current();
    // Playing a source that is not paused would start it from the beginning, hence the check.
    if (State(voice) == VoiceState::Paused) alSourcePlay(voice);
}

void AudioDevice::SetGain(uint32_t voice, float gain) {
    // Silence keeps no gain, as it has no effect on the clock; pitch and loop do, so their setters
    // update the silent voice.
    if (!voice || !impl_->live()) return;
    impl_->Current();
    alSourcef(voice, AL_GAIN, SafeGain(gain));
}

void AudioDevice::SetPitch(uint32_t voice, float pitch) {
    if (!voice) return;
    if (!impl_->live()) {
        if (auto it = impl_->silentVoices.find(voice); it != impl_->silentVoices.end())
            it->second.pitch = SafePitch(pitch);
        return;
    }
    impl_->Current();
    alSourcef(voice, AL_PITCH, SafePitch(pitch));
}

void AudioDevice::SetLoop(uint32_t voice, bool loop) {
    if (!voice) return;
    if (!impl_->live()) {
        if (auto it = impl_->silentVoices.find(voice); it != impl_->silentVoices.end())
            it->second.loop = loop;
        return;
    }
    impl_->Current();
    alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

VoiceState AudioDevice::State(uint32_t voice) const {
    if (!voice) return VoiceState::Stopped;
    if (!impl_->live()) {
        auto it = impl_->silentVoices.find(voice);
        return it == impl_->silentVoices.end() ? VoiceState::Stopped : it->second.state;
    }
    impl_->Current();
    // A source that has never played is in OpenAL's initial state, which falls through to Stopped
    // below.
    ALint st = AL_STOPPED;
    alGetSourcei(voice, AL_SOURCE_STATE, &st);
    if (st == AL_PLAYING) return VoiceState::Playing;
    if (st == AL_PAUSED) return VoiceState::Paused;
    return VoiceState::Stopped;
}

float AudioDevice::Offset(uint32_t voice) const {
    if (!voice) return 0;
    if (!impl_->live()) {
        auto it = impl_->silentVoices.find(voice);
        return it == impl_->silentVoices.end() ? 0.0f : static_cast<float>(it->second.offset);
    }
    impl_->Current();
    ALfloat s = 0;
    alGetSourcef(voice, AL_SEC_OFFSET, &s);
    return s;
}

void AudioDevice::SetListenerGain(float gain) {
    // A value that is not finite means full volume. While muted the new gain is only stored, and
    // SetMuted applies it on unmuting.
    impl_->listenerGain = std::isfinite(gain) ? std::clamp(gain, 0.0f, 1.0f) : 1.0f;
    if (!impl_->live()) return;
    impl_->Current();
    alListenerf(AL_GAIN, impl_->muted ? 0.0f : impl_->listenerGain);
}

float AudioDevice::listenerGain() const { return impl_->listenerGain; }

void AudioDevice::SetMuted(bool muted) {
    if (muted == impl_->muted) return;
    impl_->muted = muted;
    if (!impl_->live()) return;
    impl_->Current();
    alListenerf(AL_GAIN, muted ? 0.0f : impl_->listenerGain);
    // A real device also stops mixing, so nothing is heard even for a moment.
    if (impl_->backend == AudioBackend::Device && alcIsExtensionPresent(impl_->device, "ALC_SOFT_pause_device")) {
        // Both functions have the same signature, so one pointer serves for pausing and resuming.
        // If it is null, the zero listener gain still keeps things quiet.
        auto fn = reinterpret_cast<void (*)(ALCdevice*)>(
            alcGetProcAddress(impl_->device, muted ? "alcDevicePauseSOFT" : "alcDeviceResumeSOFT"));
        if (fn) fn(impl_->device);
    }
}

bool AudioDevice::muted() const { return impl_->muted; }

// Stores the cut-off even when silent or without a filter. Otherwise it updates the shared filter
// first and then the sources: the gain for low frequencies stays 1 and only the high-frequency
// gain follows the cut-off.
void AudioDevice::SetLowPassCutoff(float hz) {
    if (!std::isfinite(hz)) return;
    hz = std::clamp(hz, 10.0f, 22000.0f);
    if (hz == impl_->cutoff) return;
    impl_->cutoff = hz;
    if (!impl_->live() || !impl_->filter) return;
    impl_->Current();
    impl_->filterf(impl_->filter, AL_LOWPASS_GAIN, 1.0f);
    impl_->filterf(impl_->filter, AL_LOWPASS_GAINHF, ShelfGainFor(hz));
    // A source copies the filter when it is attached: attach it again everywhere.
    for (uint32_t v : impl_->voices) impl_->ApplyFilter(v);
}

float AudioDevice::lowPassCutoff() const { return impl_->cutoff; }

// Does nothing with OpenAL, which keeps its own time. The negated test also turns away NaN.
void AudioDevice::Advance(float seconds) {
    if (impl_->live() || !(seconds > 0)) return;
    for (auto& [id, v] : impl_->silentVoices) {
        if (v.state != VoiceState::Playing) continue;
        v.offset += seconds * v.pitch;
        if (v.offset < v.length) continue;
        // A loop keeps the overshoot: offset 0.9 in a clip of 1 second, moved 0.1 seconds at pitch
        // 2, reaches 1.1 and wraps to 0.1. A loop of zero length stops instead, as fmod by zero
        // gives NaN.
        if (v.loop && v.length > 0) v.offset = std::fmod(v.offset, v.length);
        else v = SilentVoice{VoiceState::Stopped, 0, v.length, v.pitch, v.loop};
    }
}

void AudioDevice::Render(float* out, int frames) {
    // Must come before the size is worked out, since a negative count would turn into a huge
    // size_t.
    if (frames <= 0) return;
    if (impl_->backend != AudioBackend::Loopback || !impl_->render) {
        std::memset(out, 0, sizeof(float) * 2 * static_cast<size_t>(frames));
        return;
    }
    impl_->Current();
    impl_->render(impl_->device, out, frames);
}

}  // namespace engine
