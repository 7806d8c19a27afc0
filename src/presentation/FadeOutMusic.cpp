/*
 * Turns each OnEnable into a FadeOut call on the current MusicManager, which then lowers the
 * volume frame by frame.
 */
#include "presentation/FadeOutMusic.h"

#include "platform/core/Registry.h"
#include "presentation/MusicManager.h"

namespace vorlan {

static const auto kFadeOutMusicType = engine::RegisterType<FadeOutMusic>("FadeOutMusic");

void FadeOutMusic::OnEnable() {
    if (auto* music = MusicManager::_instance.get()) music->FadeOut();
}

}  // namespace vorlan
