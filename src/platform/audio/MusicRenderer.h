#pragma once
// Renders a music pattern once into a clip that loops without a seam: sound
// ringing past the loop end is folded back onto its start.
#include <memory>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/MusicPattern.h"

namespace engine {

class MusicRenderer {
public:
    static std::shared_ptr<const AudioClip> Render(const std::string& name, const MusicPattern& m);
    // Seconds of the loop Render would make, without rendering it.
    static float Length(const MusicPattern& m);
};

}  // namespace engine
