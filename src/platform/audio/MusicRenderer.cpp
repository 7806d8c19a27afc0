/*
 * Mixes a pattern's notes into one buffer exactly one loop long. Each distinct note is synthesised
 * once through NoteRecipe and Synth, kept in a map for the length of the call, and added wherever
 * it occurs. The finished mix is then levelled as a whole.
 */
#include "platform/audio/MusicRenderer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/audio/Synth.h"

namespace engine {
namespace {

using NoteKey = std::tuple<int, float, int>;  // instrument, Hz, held steps

SoundRecipe NoteRecipe(const Instrument& inst, const NoteEvent& n, double stepSeconds) {
    SoundRecipe r = inst.recipe;
    for (auto& l : r.layers) {
        if (inst.pitched) {
            l.freq *= n.freq;
            // A negative end means no slide and must stay as it is.
            if (l.freqEnd >= 0) l.freqEnd *= n.freq;
        }
        if (inst.hold) l.length = static_cast<float>(n.steps * stepSeconds);
    }
    r.peak = 0;  // notes keep their relative loudness
    return r;
}

}  // namespace

float MusicRenderer::Length(const MusicPattern& m) {
    if (m.sampleRate <= 0) return 0;
    const double stepSamples = m.StepSeconds() * m.sampleRate;  // as Render computes it
    size_t loop = static_cast<size_t>(std::llround(m.steps * stepSamples));
    return static_cast<float>(loop) / static_cast<float>(m.sampleRate);
}

std::shared_ptr<const AudioClip> MusicRenderer::Render(const std::string& name,
                                                       const MusicPattern& m) {
    const double stepSeconds = m.StepSeconds();
    const double stepSamples = stepSeconds * m.sampleRate;
    size_t loop = static_cast<size_t>(std::llround(m.steps * stepSamples));
    // An empty loop has to leave here, or the modulo below would divide by zero.
    if (loop == 0) return std::make_shared<const AudioClip>(name, m.sampleRate, std::vector<float>{});
    std::vector<float> mix(loop, 0.0f);
    std::map<NoteKey, std::vector<float>> rendered;
    for (const auto& t : m.tracks) {
        const Instrument& inst = m.instruments[t.instrument];
        for (const auto& n : t.notes) {
            // Ends the whole track, so its notes must be in step order.
            if (n.step >= m.steps) break;
            // Without hold the step count does not affect the sound, so 0 lets all lengths share
            // one rendering.
            NoteKey key{t.instrument, n.freq, inst.hold ? n.steps : 0};
            auto it = rendered.find(key);
            if (it == rendered.end())
                it = rendered.emplace(key, Synth::Render(NoteRecipe(inst, n, stepSeconds))).first;
            // Rounded from the loop start each time, so errors do not add up: with 5512.5 samples
            // per step, step 1 lands at 5513 and step 2 at 11025.
            size_t at = static_cast<size_t>(std::llround(n.step * stepSamples));
            const auto& s = it->second;
            // Wrapping round the loop is what makes the seam vanish.
            for (size_t i = 0; i < s.size(); ++i) mix[(at + i) % loop] += s[i] * t.gain;
        }
    }
    float peak = 0;
    for (float& s : mix) {
        s *= m.gain;
        peak = std::max(peak, std::fabs(s));
    }
    // With a target peak of 0.9 and a measured 1.8 the scale is 0.5. Without a target the mix is
    // only turned down, when it exceeds 1.
    float scale = (m.peak > 0 && peak > 0) ? m.peak / peak : (peak > 1 ? 1 / peak : 1);
    for (float& s : mix) s *= scale;
    return std::make_shared<const AudioClip>(name, m.sampleRate, std::move(mix));
}

}  // namespace engine
