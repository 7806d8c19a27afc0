#pragma once
// Plays a list of clips once each, in order, back to back, then falls silent.
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Routine.h"

namespace vorlan {

class AudioCycler : public engine::Component {
public:
    engine::Ref<engine::AudioSource> audioSource;  // own object's, taken when created
    std::vector<std::string> audioClips;           // at least one
    int counter = 0;                               // the clip being played

    void Awake() override;
    engine::Routine Cycle();
};

}  // namespace vorlan
