/*
 * Steps through the clip list with a routine that calls itself again: each run plays the clip at
 * counter, waits, advances counter and stops once the list is used up.
 */
#include "presentation/AudioCycler.h"

#include "platform/core/Object.h"
#include "platform/core/Registry.h"

namespace vorlan {

static const auto kAudioCyclerType = engine::RegisterType<AudioCycler>("AudioCycler")
                                         .Field("audioSource", &AudioCycler::audioSource)
                                         .Field("audioClips", &AudioCycler::audioClips)
                                         .Field("counter", &AudioCycler::counter)
                                         .RoutineOp("Cycle", &AudioCycler::Cycle);

void AudioCycler::Awake() {
    audioSource = gameObject().GetComponent<engine::AudioSource>();
    auto* s = audioSource.get();
    if (!s || audioClips.empty()) return;
    s->clip = audioClips.front();
    Call("Cycle");
}

engine::Routine AudioCycler::Cycle() {
    auto* s = audioSource.get();
    if (!s || counter < 0 || counter >= static_cast<int>(audioClips.size())) co_return;
    s->PlayOneShot(audioClips[static_cast<size_t>(counter)]);
    // The one-shot does not set the source's clip, so the length waited for is right only because
    // Awake or the previous run put the same entry there first.
    co_await engine::WaitSeconds(s->clipLength());
    ++counter;
    if (counter < static_cast<int>(audioClips.size())) {
        // Looked up afresh, since the source may have gone during the wait.
        if (auto* again = audioSource.get()) again->clip = audioClips[static_cast<size_t>(counter)];
        Call("Cycle");
    }
}

}  // namespace vorlan
