#include "flow/EarlyAdopterManager.h"

#include "common/StoredKeys.h"
#include "platform/core/Object.h"
#include "platform/core/Registry.h"

namespace vorlan {

namespace {
const auto reg = engine::RegisterType<EarlyAdopterManager>("EarlyAdopterManager")
                     .Field("earlyAdopterPanel", &EarlyAdopterManager::earlyAdopterPanel)
                     .Op("Click", &EarlyAdopterManager::Click);
}  // namespace

void EarlyAdopterManager::Awake() {
    if (keys::EarlyAdopter.Present()) return;
    keys::EarlyAdopter.Set(1);
    keys::Credits.Set(keys::Credits.Get() + kGrantCredits);
    // Not committed here: the store is saved when the app is suspended or closed.
    if (earlyAdopterPanel) earlyAdopterPanel->SetActive(true);
}

void EarlyAdopterManager::Click() {
    if (playProgressSound) playProgressSound();
    if (earlyAdopterPanel) earlyAdopterPanel->SetActive(false);
}

}  // namespace vorlan
