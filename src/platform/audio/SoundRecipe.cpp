/*
 * Builds a SoundRecipe from JSON, both for single effects and for the instruments of a music
 * pattern. ParseRecipe reads the overall settings and hands each list entry to ParseLayer, which
 * in turn uses ParseWaveform and ParseEnvelope. A bad number is replaced and the layer kept, a
 * layer with no usable oscillator is dropped, and a recipe without a layer list comes back empty.
 */
#include "platform/audio/SoundRecipe.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/audio/DataReader.h"
#include "platform/core/Log.h"

namespace engine {
namespace {

constexpr float kMaxHz = 24000;
constexpr int kMaxLayers = 32;

// Fields that are absent keep the defaults of Envelope itself, and a value that is not an object
// gives all of them.
Envelope ParseEnvelope(const Json& j, DataReader& r, const std::string& place) {
    Envelope e;
    if (!j.is_object()) return e;
    e.attack = r.Number(j, "attack", place, e.attack, 0, kMaxEffectSeconds);
    e.decay = r.Number(j, "decay", place, e.decay, 0, kMaxEffectSeconds);
    e.sustain = r.Number(j, "sustain", place, e.sustain, 0, 1);
    e.release = r.Number(j, "release", place, e.release, 0, kMaxEffectSeconds);
    e.curve = r.Number(j, "curve", place, e.curve, 0.1f, 10);
    return e;
}

// With relative set, frequencies are multiples of a note's pitch instead of Hz. On false the
// caller must drop l, which may be partly filled.
bool ParseLayer(const Json& j, DataReader& r, const std::string& place, bool relative,
                SynthLayer& l) {
    if (!j.is_object()) {
        r.Report(place, "a layer must be an object, layer skipped");
        return false;
    }
    std::string osc = r.Text(j, "osc", place, "sine");
    if (!ParseWaveform(osc, l.wave)) {
        r.Report(DataReader::Join(place, "osc"), "unknown oscillator \"" + osc + "\", layer skipped");
        return false;
    }
    // A relative layer defaults to the note's own pitch, factor 1. Otherwise noise defaults to 0
    // and the other waveforms to 440 Hz.
    float defFreq = relative ? 1.0f : (l.wave == Waveform::Noise ? 0.0f : 440.0f);
    float maxFreq = relative ? 64.0f : kMaxHz;
    l.freq = r.Number(j, "freq", place, defFreq, 0, maxFreq);
    // Here and in the other fields with this default, -1 means not given. The range starts at -1
    // because 0 is a value a file may ask for.
    l.freqEnd = r.Number(j, "freqEnd", place, -1, -1, maxFreq);
    l.slideTime = r.Number(j, "slideTime", place, -1, -1, kMaxEffectSeconds);
    // Only "linear" selects the linear slide; any other text gives the exponential one.
    l.expSlide = r.Text(j, "slide", place, "exp") != "linear";
    l.vibratoRate = r.Number(j, "vibratoRate", place, 0, 0, 100);
    l.vibratoDepth = r.Number(j, "vibratoDepth", place, 0, 0, 12);
    l.duty = r.Number(j, "duty", place, 0.5f, 0.01f, 0.99f);
    l.start = r.Number(j, "start", place, 0, 0, kMaxEffectSeconds);
    l.length = r.Number(j, "length", place, l.length, 0, kMaxEffectSeconds);
    // The key must be checked first, since operator[] on a const object requires it to exist.
    if (j.contains("env")) l.env = ParseEnvelope(j["env"], r, DataReader::Join(place, "env"));
    l.lowpass = r.Number(j, "lowpass", place, 0, 0, kMaxHz);
    l.lowpassEnd = r.Number(j, "lowpassEnd", place, -1, -1, kMaxHz);
    l.highpass = r.Number(j, "highpass", place, 0, 0, kMaxHz);
    l.highpassEnd = r.Number(j, "highpassEnd", place, -1, -1, kMaxHz);
    l.resonance = r.Number(j, "resonance", place, 0.707f, 0.1f, 20);
    l.drive = r.Number(j, "drive", place, 0, 0, 100);
    l.grain = r.Number(j, "grain", place, 0, 0, 20000);
    l.gain = r.Number(j, "gain", place, 1, 0, 16);
    // The range starts at 1, so the cast to unsigned cannot wrap, and a seed of 0 is reported and
    // becomes 1.
    l.seed = static_cast<uint32_t>(r.Integer(j, "seed", place, 1, 1, 1 << 30));
    return true;
}

}  // namespace

// Matching is exact, so "Sine" is refused, and out is left unchanged on failure.
bool ParseWaveform(const std::string& name, Waveform& out) {
    static const std::pair<const char*, Waveform> kNames[] = {
        {"sine", Waveform::Sine},         {"square", Waveform::Square},
        {"saw", Waveform::Saw},           {"triangle", Waveform::Triangle},
        {"noise", Waveform::Noise}};
    for (auto& [n, w] : kNames)
        if (name == n) {
            out = w;
            return true;
        }
    return false;
}

// Layers overlap, so the longest one decides: 0.5 s and 1.2 s give 1.2 s. No layers give 0.
float SoundRecipe::Duration() const {
    float d = 0;
    for (auto& l : layers) d = std::max(d, l.Duration());
    return std::min(d, kMaxEffectSeconds);
}

SoundRecipe ParseRecipe(const Json& j, DataReader& r, const std::string& place,
                        bool relativePitch) {
    SoundRecipe rec;
    if (!j.is_object()) {
        r.Report(place.empty() ? "top" : place, "a recipe must be an object, sound is silent");
        return rec;
    }
    rec.sampleRate = r.SampleRate(j, place);
    rec.gain = r.Number(j, "gain", place, 1, 0, 16);
    rec.peak = r.Number(j, "peak", place, 0, 0, 1);
    rec.drive = r.Number(j, "drive", place, 0, 0, 100);
    auto it = j.find("layers");
    if (it == j.end() || !it->is_array()) {
        r.Report(DataReader::Join(place, "layers"), "missing or not a list, sound is silent");
        return rec;
    }
    for (size_t i = 0; i < it->size(); ++i) {
        std::string where = DataReader::Join(place, "layers[" + std::to_string(i) + "]");
        // Counts the layers kept so far, so dropped ones do not use up the limit.
        if (static_cast<int>(rec.layers.size()) >= kMaxLayers) {
            r.Report(where, log::Cat("more than ", kMaxLayers, " layers, the rest skipped"));
            break;
        }
        SynthLayer l;
        if (ParseLayer((*it)[i], r, where, relativePitch, l)) rec.layers.push_back(l);
    }
    // Duration() is already capped, so reaching the cap may mean an exact fit or an overrun. The
    // uncapped maximum below tells them apart, and only an overrun is reported. The layers
    // themselves are not shortened.
    if (rec.layers.size() > 0 && rec.Duration() >= kMaxEffectSeconds) {
        float longest = 0;
        for (auto& l : rec.layers) longest = std::max(longest, l.Duration());
        if (longest > kMaxEffectSeconds)
            r.Report(DataReader::Join(place, "layers"),
                     log::Cat("lasts ", longest, " s, cut to ", kMaxEffectSeconds, " s"));
    }
    return rec;
}

}  // namespace engine
