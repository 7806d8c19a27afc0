#pragma once
// Turns recipes into sample buffers.
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/SoundRecipe.h"

namespace engine {

class Synth {
public:
    // Mono samples at the recipe's rate, at most kMaxEffectSeconds long.
    static std::vector<float> Render(const SoundRecipe& recipe);
    static std::shared_ptr<const AudioClip> RenderClip(const std::string& name,
                                                       const SoundRecipe& recipe);
    // Adds one layer into `out` (which must be long enough for it).
    static void RenderLayer(const SynthLayer& layer, int sampleRate, std::vector<float>& out);
    static float EnvelopeAt(const Envelope& e, float held, float t);
};

}  // namespace engine
