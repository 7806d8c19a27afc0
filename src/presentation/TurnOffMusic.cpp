/*
 * An object tagged "Player" entering the trigger sets turnOff on the current MusicManager, once
 * per component.
 */
#include "presentation/TurnOffMusic.h"

#include "platform/core/Registry.h"
#include "platform/physics/Collider2D.h"
#include "presentation/MusicManager.h"

namespace vorlan {

static const auto kTurnOffMusicType =
    engine::RegisterType<TurnOffMusic>("TurnOffMusic").Field("used", &TurnOffMusic::used);

void TurnOffMusic::OnTriggerEnter2D(engine::Collider2D& other) { Enter(other.gameObject()); }

void TurnOffMusic::Enter(engine::Object& other) {
    if (used || !other.CompareTag("Player")) return;
    if (auto* music = MusicManager::_instance.get()) music->turnOff = true;
    // Set even when there was no MusicManager to tell, so that entry still spends the trigger.
    used = true;
}

}  // namespace vorlan
